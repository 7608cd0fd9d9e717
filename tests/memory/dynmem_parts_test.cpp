// The dynamic memory module's arithmetic, linked directly: block offsets,
// block sizes, and the memory figures from the kernel's text.
#include <stdint.h>

#include <gtest/gtest.h>

#include "memory/dynmem.h"
#include "memory/memory_status.h"

// The refused allocation sizes reach the heap; it must answer null rather
// than stop the sanitizer build.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif

namespace {

TEST(DynmemParts, BlockSpansAreOddAndFitScriptValues)
{
    struct {
        int64_t delta;
        int32_t n;
        bool ok;
        int32_t first, last;
    } cases[] = {
        // clang-format off
        {0, 1, true, 1, 2},              // offset 0 is even: one int on
        {4, 10, true, 1, 11},
        {8, 10, true, 3, 13},
        {-4, 2, true, -1, 1},
        {-8, 2, true, -1, 1},
        {-16, 2, true, -3, -1},
        {6, 1, true, 3, 4},              // a partial int rounds up
        {4LL * 0x3FFFFFFF, 0x40000000, true, 0x3FFFFFFF, 0x7FFFFFFF},
        {4LL * 0x3FFFFFFF, 0x40000001, false, 0, 0},   // last would wrap
        {4LL * 0x7FFFFFFF, 1, false, 0, 0},
        {-4LL * 0x7FFFFFFF, 1, true, -0x7FFFFFFF, -0x7FFFFFFE},
        {-4LL * 0x80000001LL, 1, false, 0, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        int32_t first = 0, last = 0;
        EXPECT_EQ(dynamic_block_span(c.delta, c.n, &first, &last), c.ok) << c.delta << " " << c.n;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.delta;
            EXPECT_EQ(last, c.last) << c.delta;
        }
    }
}

TEST(DynmemParts, BlockBytesFitTheAddressSpace)
{
    EXPECT_EQ(dynamic_block_bytes(1), 12u);
    EXPECT_EQ(dynamic_block_bytes(1000), 4008u);
    EXPECT_EQ(dynamic_block_bytes(0x3FFFFFFD), 0xFFFFFFFCu);
    EXPECT_EQ(dynamic_block_bytes(0x3FFFFFFE), 0u);
    EXPECT_EQ(dynamic_block_bytes(INT32_MAX), 0u);
    EXPECT_EQ(dynamic_block_bytes(0), 0u);
    EXPECT_EQ(dynamic_block_bytes(-5), 0u);
}

TEST(DynmemParts, MeminfoTextGivesBothFigures)
{
    struct memory_status s = {};
    ASSERT_TRUE(
        parse_meminfo("MemTotal:       24576000 kB\nMemFree:         1000 kB\n"
                      "MemAvailable:   20000000 kB\nBuffers: 5 kB\n",
                      &s));
    EXPECT_EQ(s.total_bytes, 24576000ull * 1024);
    EXPECT_EQ(s.available_bytes, 20000000ull * 1024);

    // Old kernels have no MemAvailable.
    ASSERT_TRUE(parse_meminfo("MemTotal: 2048 kB\nMemFree: 512 kB\n", &s));
    EXPECT_EQ(s.available_bytes, 512ull * 1024);

    EXPECT_FALSE(parse_meminfo("MemFree: 512 kB\n", &s));
    EXPECT_FALSE(parse_meminfo("MemTotal: 2048 kB\n", &s));
    EXPECT_FALSE(parse_meminfo("MemTotalX: 2048 kB\nMemFree: 1 kB\n", &s));
    EXPECT_FALSE(parse_meminfo("", &s));
}

TEST(DynmemParts, KilobytesClampToTheScriptRange)
{
    struct {
        uint64_t bytes;
        int32_t kb;
    } cases[] = {
        // clang-format off
        {0, 0}, {1023, 0}, {1024, 1}, {4096ull << 20, 4 << 20},   // 4 GB no longer wraps to 0
        {24ull << 30, 24 << 20}, {(uint64_t)INT32_MAX * 1024, INT32_MAX},
        {(uint64_t)INT32_MAX * 1024 + 1024, INT32_MAX}, {UINT64_MAX, INT32_MAX},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(memory_kilobytes(c.bytes), c.kb) << c.bytes;
}

} // namespace
