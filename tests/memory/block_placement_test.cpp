// Where dynamic blocks are placed: with data memory at an address above
// 4 GB (on a 64-bit machine), a block's offsets still reach it through the
// shared pointer checks, and a block that cannot be placed within reach is
// refused with the no-memory error, leaving the table as it was.
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

#include "memory/block_poison.h"
#include "memory/block_region.h"
#include "memory/dynmem.h"
#include "script_memory.h"
#include "trv/script_errors.h"
#include "trv/script_stack.h"

namespace {

const int32_t kDataSize = 4096;
const size_t kDataBytes = 4 * (kDataSize + 1);

std::vector<int32_t> error_codes;

void record_error(int32_t code, const char*, int32_t, int32_t)
{
    error_codes.push_back(code);
}

struct BlockPlacement : ::testing::Test {
    void* data = nullptr;
    int32_t stack[64] = {};
    int32_t stack_index = 0;
    host_context hc = {};

    void SetUp() override
    {
        error_codes.clear();
        // Data memory at a fixed high address where the machine has one,
        // else wherever the kernel puts it.
        void* want = sizeof(void*) > 4 ? (void*)(uintptr_t)0x6A0000000000ull : nullptr;
        data = mmap(want, kDataBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(data, MAP_FAILED);
        if (sizeof(void*) > 4)
            ASSERT_GT((uint64_t)(uintptr_t)data, (uint64_t)UINT32_MAX);
        hc.mem = (int32_t*)data;
        hc.mem_bytes = (uint8_t*)data;
        hc.data_size = kDataSize;
        hc.stack = stack;
        hc.stack_index = &stack_index;
        hc.runtime_error = record_error;
        dynmem_clear_blocks();
        hc.dynamic_blocks = dynamic_blocks;
    }

    void TearDown() override
    {
        dynmem_free_all();
        block_region_close();
        munmap(data, kDataBytes);
    }

    int32_t call(void (*handler)(host_context*), int32_t argument)
    {
        script_push(&hc, argument);
        handler(&hc);
        EXPECT_EQ(stack_index, 1);
        return script_pop(&hc);
    }

    int live_blocks()
    {
        int live = 0;
        for (const dynamic_block& b : dynamic_blocks)
            live += b.allocation != nullptr;
        return live;
    }
};

TEST_F(BlockPlacement, OffsetsRoundTripThroughThePointerChecks)
{
    for (int32_t n : {1, 7, 1000, 300000}) {
        int32_t first = call(script_malloc, n);
        ASSERT_NE(first, MIN_INT) << n;
        int32_t last = first + n;
        EXPECT_EQ(check_script_pointer(first, 0, &hc), first);
        EXPECT_EQ(check_script_pointer(last, 0, &hc), last);
        int32_t* ints = script_ints(&hc, first, (int64_t)n + 1);
        ASSERT_NE(ints, nullptr);
        // The address the offset names lies inside the allocation, exactly
        // mem + 4 * offset in 64-bit arithmetic.
        const dynamic_block* b = nullptr;
        for (const dynamic_block& e : dynamic_blocks)
            if (e.first == first)
                b = &e;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ((intptr_t)ints, (intptr_t)((int64_t)(intptr_t)hc.mem + 4 * (int64_t)first));
        EXPECT_GE((uint8_t*)ints, (uint8_t*)b->allocation);
        EXPECT_LE((uint8_t*)(ints + n + 1), (uint8_t*)b->allocation + dynamic_block_bytes(n));
        ints[0] = 0x1234567;
        ints[n] = -5;
        EXPECT_EQ(*script_ints(&hc, first, 1), 0x1234567);
        EXPECT_EQ(*script_ints(&hc, last, 1), -5);
        // Just outside the block is outside every region.
        EXPECT_EQ(script_ints(&hc, first, (int64_t)n + 2), nullptr);
    }
    EXPECT_TRUE(error_codes.empty());
    EXPECT_EQ(call(script_free, 0), 4);
}

TEST_F(BlockPlacement, ABlockThatCannotBePlacedIsRefused)
{
    // A small region for this data memory: the module places its blocks in
    // it, and refuses what no longer fits rather than going elsewhere.
    ASSERT_TRUE(block_region_open(hc.mem, kDataBytes, 64 * 1024));
    int32_t kept = call(script_malloc, 1000);
    ASSERT_NE(kept, MIN_INT);
    EXPECT_EQ(call(script_malloc, 60 * 1024 / 4), MIN_INT);
    EXPECT_EQ(error_codes, std::vector<int32_t>{ERR_NO_MEMORY});
    EXPECT_EQ(live_blocks(), 1);
    EXPECT_EQ(*script_ints(&hc, kept, 1), 0);

    // Freed room is used again, and reads zero.
    *script_ints(&hc, kept, 1) = 99;
    EXPECT_EQ(call(script_free, kept), 1);
    int32_t again = call(script_malloc, 60 * 1024 / 4);
    ASSERT_NE(again, MIN_INT);
    EXPECT_EQ(*script_ints(&hc, again, 1), 0);
    EXPECT_EQ(error_codes.size(), 1u);
}

// In the sanitizer build every byte after a block's int at last, up to the
// end of its pages, is poisoned wherever the block ends in its page, and a
// block made where a freed one was is whole again.
TEST_F(BlockPlacement, AWriteOneIntPastABlockIsReportedInTheSanitizerBuild)
{
#if !TRV_ADDRESS_SANITIZER
    GTEST_SKIP() << "overruns inside a block's pages are seen only in the address-sanitizer build "
                    "(./run test --sanitize)";
#else
    const uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE);
    auto expect_block_exact = [&](int32_t first, int32_t n) {
        const int32_t* ints = script_ints(&hc, first, (int64_t)n + 1);
        ASSERT_NE(ints, nullptr);
        EXPECT_EQ(__asan_region_is_poisoned((void*)ints, 4 * ((size_t)n + 1)), nullptr) << n;
        const uint8_t* past = (const uint8_t*)(ints + n + 1);
        EXPECT_TRUE(__asan_address_is_poisoned(past)) << n;
        // Blocks carved from pages (the 64-bit machine's region) are
        // poisoned to the end of their last page.
        if (sizeof(void*) > 4) {
            const uint8_t* page_end = (const uint8_t*)(((uintptr_t)past + page - 1) / page * page);
            int open = 0;
            for (const uint8_t* b = past; b < page_end; ++b)
                open += !__asan_address_is_poisoned(b);
            EXPECT_EQ(open, 0) << n;
        }
    };
    // Blocks that end early in a page, at or about its end, and across pages.
    for (int32_t n : {1, 2, 1019, 1020, 1021, 1022, 5000}) {
        const int32_t first = call(script_malloc, n);
        ASSERT_NE(first, MIN_INT) << n;
        expect_block_exact(first, n);
    }
    int32_t* ints = script_ints(&hc, call(script_malloc, 3), 4);
    ASSERT_NE(ints, nullptr);
    ints[3] = 1; // the int at last belongs to the block
    volatile int32_t* past = ints + 4;
    // The death test runs in a fresh process of its own: forked from this one
    // after other tests, the sanitizer's report could abort as a nested bug.
    // Under the user-mode emulator a program cannot start itself again (the
    // kernel refuses the i386 program), so there the child is a plain fork.
#if TRV_TEST_EMULATED
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    EXPECT_DEATH(*past = 7, "use-after-poison");

    // Freed and made again at the same place, larger: whole, poisoned after.
    EXPECT_EQ(call(script_free, 0), 8);
    const int32_t small = call(script_malloc, 1);
    const void* at = dynamic_blocks[0].allocation;
    EXPECT_EQ(call(script_free, small), 1);
    const int32_t large = call(script_malloc, 900);
    ASSERT_NE(large, MIN_INT);
    if (sizeof(void*) > 4)
        EXPECT_EQ(dynamic_blocks[0].allocation, at);
    expect_block_exact(large, 900);
    EXPECT_TRUE(error_codes.empty());
#endif
}

TEST_F(BlockPlacement, RegionCarvesFirstFitAndRefusesWhenFull)
{
    ASSERT_TRUE(block_region_open(hc.mem, kDataBytes, 4 * 4096));
    uint8_t* a = (uint8_t*)block_region_alloc(1);
    uint8_t* b = (uint8_t*)block_region_alloc(4096 + 1); // two pages
    uint8_t* c = (uint8_t*)block_region_alloc(4096);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b, a + 4096);
    EXPECT_EQ(c, b + 2 * 4096);
    EXPECT_EQ(block_region_alloc(1), nullptr);
    b[0] = 1;
    EXPECT_TRUE(block_region_free(b));
    EXPECT_FALSE(block_region_free(b));
    EXPECT_EQ(block_region_alloc(3 * 4096), nullptr);
    uint8_t* d = (uint8_t*)block_region_alloc(2 * 4096);
    EXPECT_EQ(d, b);
    EXPECT_EQ(d[0], 0);
    // Every byte of the region has an int32 offset from data memory.
    for (uint8_t* p : {a, d + 2 * 4096 - 1}) {
        int64_t offset = ((int64_t)(intptr_t)p - (int64_t)(intptr_t)hc.mem) / 4;
        EXPECT_GT(offset, INT32_MIN);
        EXPECT_LT(offset, INT32_MAX);
    }
}

} // namespace
