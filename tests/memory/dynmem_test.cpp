// The dynamic memory module through the host: blocks, the table it
// publishes, encode, and the memory figures.
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "script_memory.h"
#include "support/python_model.h"
#include "sort/hex_text.h"

namespace {

// A block's ints live outside data memory; their address is formed the way
// the script machine forms it.
int32_t* script_int(int32_t offset)
{
    return (int32_t*)script_address(host_ctx(), offset);
}

class DynmemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_start({"dynmem"})); }
    void TearDown() override { host_stop(); }

    static void expect_one_error(int32_t code, const char* function, int32_t position, int32_t value)
    {
        ASSERT_EQ(host_errors().size(), 1u);
        const host_error& e = host_errors()[0];
        EXPECT_EQ(e.code, code);
        EXPECT_EQ(e.function, function);
        EXPECT_EQ(e.is_file_name, 0);
        EXPECT_EQ(e.position, position);
        EXPECT_EQ(e.value, value);
        host_errors().clear();
    }

    static int live_blocks()
    {
        int live = 0;
        for (int k = 0; k < DYNAMIC_BLOCK_COUNT; ++k)
            live += host_ctx()->dynamic_blocks[k].allocation != nullptr;
        return live;
    }
};

TEST_F(DynmemTest, BlocksAreOddZeroedAndListedInThePublishedTable)
{
    ASSERT_NE(host_ctx()->dynamic_blocks, nullptr);
    EXPECT_EQ(live_blocks(), 0);
    int32_t all_free = -1;
    ASSERT_TRUE(host_constant("all_free", &all_free));
    EXPECT_EQ(all_free, 0);

    // Many sizes, so the heap hands out addresses of both parities.
    std::vector<int32_t> sizes;
    for (int32_t n = 1; n <= 40; ++n)
        sizes.push_back(n);
    sizes.push_back(100000);
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (size_t k = 0; k < sizes.size(); ++k) {
        int32_t n = sizes[k];
        int32_t block = host_call("malloc", {n});
        ASSERT_NE(block, MIN_INT);
        EXPECT_EQ(block & 1, 1) << "size " << n;
        const dynamic_block& entry = host_ctx()->dynamic_blocks[k];
        EXPECT_EQ(entry.first, block);
        EXPECT_EQ(entry.last, block + n);
        // Every int the pointer checks accept, the one at last included,
        // reads zero and can be written (the sanitizer build checks the bounds).
        for (int32_t i = 0; i <= n; ++i) {
            ASSERT_EQ(*script_int(block + i), 0) << "size " << n << " int " << i;
            *script_int(block + i) = -1;
        }
        spans.push_back({block, block + n});
    }
    std::sort(spans.begin(), spans.end());
    for (size_t k = 1; k < spans.size(); ++k)
        EXPECT_LT(spans[k - 1].second, spans[k].first);
    EXPECT_TRUE(host_errors().empty());
}

TEST_F(DynmemTest, FreeReleasesOnceAndAllFreeCounts)
{
    int32_t a = host_call("malloc", {4}), b = host_call("malloc", {5}), c = host_call("malloc", {6});
    EXPECT_EQ(host_call("free", {b}), 1);
    EXPECT_EQ(live_blocks(), 2);
    EXPECT_EQ(host_call("free", {b}), MIN_INT);
    expect_one_error(180, "FREE", 1, b);
    EXPECT_EQ(host_call("free", {a + 2}), MIN_INT); // inside a block is not a block
    expect_one_error(180, "FREE", 1, a + 2);
    EXPECT_EQ(host_call("free", {12345}), MIN_INT);
    expect_one_error(180, "FREE", 1, 12345);

    host_call("malloc", {1});
    EXPECT_EQ(host_call("free", {0}), 3);
    EXPECT_EQ(live_blocks(), 0);
    for (int k = 0; k < DYNAMIC_BLOCK_COUNT; ++k) {
        const dynamic_block& e = host_ctx()->dynamic_blocks[k];
        ASSERT_TRUE(e.allocation == nullptr && e.first == 0 && e.last == 0) << k;
    }
    EXPECT_EQ(host_call("free", {0}), 0);
    EXPECT_EQ(host_call("free", {c}), MIN_INT);
    expect_one_error(180, "FREE", 1, c);
}

TEST_F(DynmemTest, TheTableHolds1024BlocksAndReusesAFreedEntry)
{
    std::vector<int32_t> blocks;
    for (int k = 0; k < DYNAMIC_BLOCK_COUNT; ++k) {
        blocks.push_back(host_call("malloc", {1}));
        ASSERT_NE(blocks.back(), MIN_INT) << k;
    }
    EXPECT_EQ(host_call("malloc", {1}), MIN_INT);
    expect_one_error(179, "MALLOC", 0, 0);

    EXPECT_EQ(host_call("free", {blocks[500]}), 1);
    int32_t again = host_call("malloc", {3});
    ASSERT_NE(again, MIN_INT);
    EXPECT_EQ(host_ctx()->dynamic_blocks[500].first, again);
    EXPECT_EQ(host_call("free", {0}), DYNAMIC_BLOCK_COUNT);
}

TEST_F(DynmemTest, SizesThatCannotBeBlocksAreRefused)
{
    struct {
        int32_t n;
        int32_t code, position, value;
    } cases[] = {
        {0, 181, 1, 0},
        {-1, 181, 1, -1},
        {INT32_MIN, 181, 1, INT32_MIN},
        // 4n + 8 bytes no longer fit the address space: a wrapped size would
        // give a tiny allocation that claims gigabytes of offsets.
        {INT32_MAX, 100, 0, 0},
        {0x40000000, 100, 0, 0},
        // Fits in 32 bits, but no heap gives a 32-bit process 4 GB, and the
        // block region of a 64-bit one is smaller.
        {0x3FFFFFFD, 100, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host_call("malloc", {c.n}), MIN_INT) << c.n;
        expect_one_error(c.code, "MALLOC", c.position, c.value);
        EXPECT_EQ(live_blocks(), 0) << c.n;
    }
}

TEST_F(DynmemTest, EncodeTwiceRestoresDataAndBlocks)
{
    int32_t data = host_alloc(64);
    int32_t block = host_call("malloc", {64});
    for (int32_t i = 0; i < 64; ++i) {
        *host_mem(data + i) = i * 0x01020304;
        *script_int(block + i) = i * 0x01020304;
    }
    for (int32_t where : {data, block}) {
        EXPECT_EQ(host_call("encode", {where, 64, "a key"}), 1);
        int changed = 0;
        for (int32_t i = 0; i < 64; ++i)
            changed += *script_int(where + i) != i * 0x01020304;
        EXPECT_GT(changed, 56);
        EXPECT_EQ(host_call("encode", {where, 64, "a key"}), 1);
        for (int32_t i = 0; i < 64; ++i)
            ASSERT_EQ(*script_int(where + i), i * 0x01020304) << i;
    }
    // Another key does not undo it.
    host_call("encode", {data, 64, "a key"});
    host_call("encode", {data, 64, "another"});
    EXPECT_NE(*host_mem(data + 10), 10 * 0x01020304);
    EXPECT_TRUE(host_errors().empty());
}

// Over zeros, encode leaves the keyed generator stream itself, seeded with
// length + the module's fixed addend; the shared generator model derives
// the same bytes.
TEST_F(DynmemTest, EncodeStreamMatchesTheModel)
{
    const uint32_t seed_addend = 0x4D454D31u;
    struct {
        int32_t length;
        std::string key;
    } cases[] = {
        {3, "secret"},
        {9, "a key longer than the pool: " + std::string(150, 'k')},
    };
    for (const auto& c : cases) {
        int32_t data = host_alloc(c.length);
        ASSERT_EQ(host_call("encode", {data, c.length, c.key.c_str()}), 1);
        std::string got;
        for (int32_t i = 0; i < 4 * c.length; ++i)
            got += (i ? " " : "") + std::to_string(((const uint8_t*)host_mem(data))[i]);
        int32_t seed = (int32_t)((uint32_t)c.length + seed_addend);
        std::vector<std::string> expected =
            python_model_lines("tests/common/byte_generator_model.py",
                               std::to_string(seed) + " " + hex_of(c.key) + " " + std::to_string(4 * c.length));
        EXPECT_EQ(std::vector<std::string>{got}, expected) << c.key;
    }
}

TEST_F(DynmemTest, EncodeRefusesBadKeysAndRanges)
{
    int32_t data_size = host_ctx()->data_size;
    int32_t data = host_alloc(8);
    int32_t block = host_call("malloc", {8});
    int32_t empty = host_new_string("");
    for (int32_t i = 0; i < 8; ++i)
        *host_mem(data + i) = *script_int(block + i) = 1000 + i;

    // Keys that name no usable text leave everything as it was, unreported.
    struct {
        const char* what;
        host_arg key;
    } bad_keys[] = {
        {"character code", 65},
        {"code 0", 0},
        {"code 255", 255},
        {"empty text", empty},
        {"offset outside memory", -7},
        {"offset far past data memory", data_size + HOST_RESERVED_INTS + 9},
    };
    for (const auto& k : bad_keys) {
        EXPECT_EQ(host_call("encode", {data, 8, k.key}), MIN_INT) << k.what;
        EXPECT_TRUE(host_errors().empty()) << k.what;
    }

    // Ranges must lie in data memory or in one block.
    struct {
        const char* what;
        int32_t offset, length;
    } bad_ranges[] = {
        // clang-format off
        {"offset 0", 0, 4},
        {"past data memory", data_size - 3, 8},
        {"past the block's last int", block + 1, 9},
        {"before the block", block - 1, 2},
        {"outside everything", -99, 1},
        {"length wraps the offset", data, INT32_MAX},
        {"negative length reaching below memory", 3, -10},
        // clang-format on
    };
    for (const auto& r : bad_ranges) {
        EXPECT_EQ(host_call("encode", {r.offset, r.length, "key"}), MIN_INT) << r.what;
        expect_one_error(182, "ENCODE", 1, r.offset);
    }

    // Empty and negative lengths change nothing; a block's last int is in range.
    EXPECT_EQ(host_call("encode", {data, 0, "key"}), 1);
    EXPECT_EQ(host_call("encode", {data + 5, -5, "key"}), 1);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(*host_mem(data + i), 1000 + i);
        EXPECT_EQ(*script_int(block + i), 1000 + i);
    }
    EXPECT_EQ(host_call("encode", {block, 9, "key"}), 1);
    EXPECT_TRUE(host_errors().empty());
}

// MemTotal does not change while the machine runs, so it is compared exactly.
TEST_F(DynmemTest, MemoryFiguresComeFromTheMachine)
{
    std::vector<std::string> total = python_model_lines("tests/memory/meminfo_model.py", "");
    int32_t system = host_call("memory_system");
    EXPECT_EQ(std::vector<std::string>{std::to_string(system)}, total);
    int32_t free_kb = host_call("memory_free");
    EXPECT_GT(free_kb, 0);
    EXPECT_LE(free_kb, system);
}

} // namespace
