// Checked script memory against a hand-made host context: data memory in the
// middle of an arena, so dynamic blocks can sit below it (negative offsets),
// right after it, and in a separate allocation far away.
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

#include <string>
#include <vector>

#include "script_memory.h"

namespace {

const size_t kFarBytes = 4096;
const size_t kArenaInts = 20000;

// The arena that holds data memory. With 64-bit pointers it is mapped at a
// high address with free space around it (a sanitizer's heap reserves
// terabytes, where nothing else could be mapped nearby); else the heap.
int32_t* map_arena()
{
    void* want = sizeof(void*) > 4 ? (void*)(uintptr_t)0x6C0000000000ull : nullptr;
    void* p = mmap(want, kArenaInts * 4, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : (int32_t*)p;
}

// A block far from data memory but within int32 offsets of it. With 64-bit
// pointers it is mapped gigabytes away, so 4 * offset does not fit 32 bits
// and the address only comes out right when computed in 64; with 32-bit
// pointers the heap serves, wherever it lands (every address is in reach).
int32_t* place_far_block(const int32_t* mem)
{
    if (sizeof(void*) <= 4)
        return (int32_t*)calloc(1, kFarBytes);
    const uint64_t gib = (uint64_t)1 << 30;
    for (uint64_t k = 6; k >= 1; --k) {
        for (int side : {1, -1}) {
            uint64_t at = ((uint64_t)(uintptr_t)mem & ~(uint64_t)0xFFF) + (uint64_t)side * k * gib;
            void* p = mmap((void*)(uintptr_t)at, kFarBytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
            if (p == (void*)(uintptr_t)at)
                return (int32_t*)p;
            if (p != MAP_FAILED)
                munmap(p, kFarBytes);
        }
    }
    return nullptr;
}

void release_far_block(int32_t* block)
{
    if (sizeof(void*) <= 4)
        free(block);
    else if (block)
        munmap(block, kFarBytes);
}

const int32_t kDataSize = 100;
const int32_t kMemStart = 8000; // mem = arena + kMemStart
const int32_t kSlotBase = 200;  // temporary slots: 200 + 256k
const int32_t kInvalidString = 164;

struct Memory : ::testing::Test {
    int32_t* arena = nullptr;
    int32_t* heap_block = nullptr;
    dynamic_block blocks[DYNAMIC_BLOCK_COUNT] = {};
    int32_t slots[TEMP_STRING_SLOTS];
    int32_t slot_index = 0;
    host_context hc = {};
    int32_t heap_first = 0;

    void SetUp() override
    {
        arena = map_arena();
        ASSERT_NE(arena, nullptr);
        hc.mem = arena + kMemStart;
        hc.mem_bytes = (uint8_t*)hc.mem;
        hc.data_size = kDataSize;
        hc.dynamic_blocks = blocks;
        for (int k = 0; k < TEMP_STRING_SLOTS; ++k)
            slots[k] = kSlotBase + 256 * k;
        hc.temp_string_slots = slots;
        hc.temp_string_index = &slot_index;
        // Below data memory, at an odd negative offset: ints -4001..-3991.
        add_block(0, -4001, -3991);
        // A stale entry: not live, so its range must not count.
        blocks[1] = {nullptr, 7001, 7010};
        // Right after data memory: ints 101..105.
        add_block(2, 101, 105);
        // A separate allocation: its offset may be huge or negative and the
        // address must still come out right.
        heap_block = place_far_block(hc.mem);
        ASSERT_NE(heap_block, nullptr);
        int64_t delta = (int64_t)(uintptr_t)heap_block - (int64_t)(uintptr_t)hc.mem;
        ASSERT_EQ(delta % 4, 0);
        heap_first = (int32_t)(delta / 4);
        blocks[3] = {heap_block, heap_first, heap_first + 8};
    }

    void TearDown() override
    {
        release_far_block(heap_block);
        if (arena)
            munmap(arena, kArenaInts * 4);
    }

    void add_block(int k, int32_t first, int32_t last) { blocks[k] = {hc.mem + first, first, last}; }

    uint8_t* byte_at(int32_t offset) { return (uint8_t*)(hc.mem + offset); }
};

TEST_F(Memory, CheckScriptPointerAcceptsDataMemoryAndLiveBlocks)
{
    struct Case {
        int32_t offset, extra, expected;
    };
    const Case cases[] = {
        // clang-format off
        {0, 0, 0},            {1, 0, 1},          {kDataSize, 0, kDataSize},
        {kDataSize + 1, 0, kDataSize + 1},        // inside the block after data memory
        {106, 0, 0},          {106, 6, 106},      {107, 6, 0},
        {5, -1, 0},           {-1, 0, 0},
        {-4001, 0, -4001},    {-3991, 0, -3991},  {-3990, 0, 0},  {-4002, 0, 0},
        {7005, 0, 0},         // stale entry
        {INT32_MAX, INT32_MAX, INT32_MAX},        // the sum needs 64 bits
        {INT32_MAX, 0, 0},    {INT32_MIN, 0, 0},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(check_script_pointer(c.offset, c.extra, &hc), c.expected)
            << "offset " << c.offset << " extra " << c.extra;
    EXPECT_EQ(check_script_pointer(heap_first + 8, 0, &hc), heap_first + 8);
}

TEST_F(Memory, CheckScriptPointerWithoutTableOrContext)
{
    hc.dynamic_blocks = nullptr;
    EXPECT_EQ(check_script_pointer(-4001, 0, &hc), 0);
    EXPECT_EQ(check_script_pointer(kDataSize, 0, &hc), kDataSize);
    EXPECT_EQ(check_script_pointer(1, 0, nullptr), 0);
}

TEST_F(Memory, RangesMustLieInOneRegion)
{
    struct Case {
        int32_t offset;
        int64_t count;
        bool ok;
    };
    const Case cases[] = {
        // clang-format off
        {1, kDataSize, true},  {1, kDataSize + 1, false},   // would run into the next block
        {kDataSize, 1, true},  {99, 3, false},              // data memory then block: two regions
        {50, 0, true},         {0, 0, false},  {106, 0, false},
        {5, -1, false},        {1, INT64_MAX, false},  {INT32_MAX, 2, false},
        {-4001, 11, true},     {-4001, 12, false}, {-3995, 5, true}, {-3991, 1, true},
        {101, 5, true},        {101, 6, false},    {7001, 1, false},
        // clang-format on
    };
    for (const Case& c : cases) {
        int32_t* p = script_ints(&hc, c.offset, c.count);
        EXPECT_EQ(p != nullptr, c.ok) << "offset " << c.offset << " count " << c.count;
        if (p != nullptr) {
            EXPECT_EQ(p, hc.mem + c.offset);
        }
    }
}

TEST_F(Memory, ByteRangesRoundUpToWholeInts)
{
    struct Case {
        int32_t offset;
        int64_t bytes;
        bool ok;
        int64_t available;
    };
    const Case cases[] = {
        // clang-format off
        {kDataSize, 4, true, 4},  {kDataSize, 5, false, 4}, {1, 400, true, 400}, {1, 401, false, 400},
        {-4001, 44, true, 44},    {-4001, 45, false, 44},   {-3991, 4, true, 4},  {3, -1, false, 392},
        {0, 0, false, 0},         {-3990, 1, false, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(script_bytes(&hc, c.offset, c.bytes) != nullptr, c.ok) << c.offset << " " << c.bytes;
        EXPECT_EQ(script_bytes_available(&hc, c.offset), c.available) << c.offset;
    }
}

TEST_F(Memory, HeapBlockAddressComesOutRight)
{
    int32_t* p = script_ints(&hc, heap_first, 9);
    ASSERT_EQ(p, heap_block);
    p[8] = 77;
    EXPECT_EQ(heap_block[8], 77);
    EXPECT_EQ(script_ints(&hc, heap_first, 10), nullptr);
}

TEST_F(Memory, StringReads)
{
    char buf[2];
    strcpy((char*)byte_at(65), "hi");
    struct Case {
        int32_t value;
        int allow;
        const char* expected;
    };
    const Case cases[] = {
        // clang-format off
        {65, 1, "A"},  {0, 1, ""},  {255, 1, "\xff"},
        {65, 0, "hi"},               // not a code here: an offset
        {-1, 1, nullptr},           // compared unsigned, so not a code; no such offset
        {0, 0, nullptr},
        // clang-format on
    };
    for (const Case& c : cases) {
        const char* s = script_string(&hc, c.value, c.allow, buf);
        if (c.expected == nullptr)
            EXPECT_EQ(s, nullptr) << c.value;
        else
            EXPECT_STREQ(s, c.expected) << c.value;
    }
}

TEST_F(Memory, StringReadStopsAtTheEndOfItsRegion)
{
    char buf[2];
    // The last int of data memory holds "abc" + NUL: readable.
    memcpy(byte_at(kDataSize), "abc", 4);
    EXPECT_STREQ(script_string(&hc, kDataSize, 0, buf), "abc");
    // Without the NUL the read would run on into the next region.
    memcpy(byte_at(kDataSize), "abcd", 4);
    memcpy(byte_at(kDataSize + 1), "e\0\0", 4);
    EXPECT_EQ(script_string(&hc, kDataSize, 0, buf), nullptr);
    // The same at the end of a block.
    memcpy(byte_at(-3992), "stuv", 4);
    memcpy(byte_at(-3991), "wxyz", 4);
    EXPECT_EQ(script_string(&hc, -3992, 0, buf), nullptr);
    memcpy(byte_at(-3991), "wxy", 4);
    EXPECT_STREQ(script_string(&hc, -3991, 0, buf), "wxy");
}

TEST_F(Memory, StringVariablesNeedTheirHeader)
{
    hc.mem[9] = STRING_HEADER_MAKE(32);
    hc.mem[89] = STRING_HEADER_MAKE(200);    // claims more than data memory holds
    hc.mem[-4001] = STRING_HEADER_MAKE(100); // in a block, claims more than the block
    hc.mem[49] = 0x12345678;                 // no tag
    struct Case {
        int32_t offset;
        int32_t result;
        uint32_t capacity;
    };
    const Case cases[] = {
        // clang-format off
        {10, 0, 32}, {90, 0, 4 * (kDataSize - 90 + 1)}, {-4000, 0, 40},
        {50, kInvalidString, 0}, {1, kInvalidString, 0},   // header at 0 is outside data memory
        {INT32_MIN, kInvalidString, 0}, {-4001, kInvalidString, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        string_variable v = {nullptr, 0};
        EXPECT_EQ(script_string_variable(&hc, c.offset, &v), c.result) << c.offset;
        if (c.result == 0) {
            EXPECT_EQ(v.text, (char*)byte_at(c.offset));
            EXPECT_EQ(v.capacity, c.capacity) << c.offset;
        }
    }
}

TEST_F(Memory, TemporaryStringsCycleThroughTheRing)
{
    int32_t first = write_temp_cstring(&hc, "zero");
    EXPECT_EQ(first, slots[0]);
    EXPECT_STREQ((char*)byte_at(first), "zero");
    for (int k = 1; k < TEMP_STRING_SLOTS; ++k)
        EXPECT_EQ(write_temp_cstring(&hc, "x"), slots[k]);
    EXPECT_EQ(slot_index, 0);
    // The 17th write reuses slot 0.
    EXPECT_EQ(write_temp_string(&hc, "again!", 5), slots[0]);
    EXPECT_STREQ((char*)byte_at(slots[0]), "again");
    EXPECT_EQ(slot_index, 1);
}

TEST_F(Memory, TemporaryStringIsCutToItsSlot)
{
    std::string long_text(3000, 'q');
    memset(byte_at(slots[1]), 0x55, 4); // the next slot must stay untouched
    int32_t slot = write_temp_string(&hc, long_text.c_str(), long_text.size());
    EXPECT_EQ(strlen((char*)byte_at(slot)), (size_t)TEMP_STRING_SLOT_BYTES - 1);
    EXPECT_EQ(*byte_at(slots[1]), 0x55);
}

} // namespace
