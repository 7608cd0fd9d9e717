// The 8.24 sine and cosine tables and the sprite sort, against rules written
// here.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <random>
#include <vector>

#include "mode7/mode7_sprites.h"
#include "mode7/mode7_state.h"

namespace {

TEST(Mode7Tables, QuarterPointsAreExactAndTheWaveIsSymmetric)
{
    // build_mode7_tables must run first, since every check below reads the two tables it fills.
    build_mode7_tables();
    const int32_t* s = mode7_sin_table;
    const int32_t* c = mode7_cos_table;
    // One in 8.24 fixed point is 1 << 24, that is 16777216, so the peaks are exactly plus and
    // minus that value.
    const int32_t one = 1 << 24;
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1024], one);
    EXPECT_EQ(s[2048], 0);
    EXPECT_EQ(s[3072], -one);
    EXPECT_EQ(s[4096], 0);
    EXPECT_EQ(c[0], one);
    EXPECT_EQ(c[1024], 0);
    EXPECT_EQ(c[2048], -one);
    EXPECT_EQ(c[3072], 0);
    EXPECT_EQ(c[4096], one);
    // Only the first quarter is compared with sin, within one unit; every other quarter must
    // mirror it exactly, e.g. for i = 1: s[2047] == s[1], s[2049] == -s[1], c[1023] == s[1].
    for (int32_t i = 1; i < 1024; ++i) {
        SCOPED_TRACE(i);
        // The quarter wave steps 1131/737280 of a radian, a hair more than a
        // 4096th of a turn.
        const double want = sin((double)(float)(i * 1131.0 / 737280.0)) * one;
        EXPECT_LE(fabs(s[i] - want), 1.0);
        EXPECT_EQ(s[2048 - i], s[i]);
        EXPECT_EQ(s[2048 + i], -s[i]);
        EXPECT_EQ(s[4096 - i], -s[i]);
        EXPECT_EQ(c[1024 - i], s[i]);
        EXPECT_EQ(c[1024 + i], -s[i]);
        EXPECT_EQ(c[3072 - i], -s[i]);
        EXPECT_EQ(c[3072 + i], s[i]);
    }
    // This pins the rounding: the angle is rounded to float, the sine is taken in double, the
    // product with one is taken in float, and the cast truncates toward zero.
    EXPECT_EQ(s[1], (int32_t)((float)sin((double)(float)(1131.0 / 737280.0)) * (float)one));
}

TEST(Mode7Sort, FarthestFirstThenTheLargerZAndEqualEntriesKeepTheirOrder)
{
    std::mt19937 rng(7);
    for (int32_t round = 0; round < 200; ++round) {
        // Each round sorts between 1 and 40 entries.
        const int32_t count = 1 + (int32_t)(rng() % 40);
        std::vector<mode7_sprite> list;
        for (int32_t i = 0; i < count; ++i) // few distinct keys, so ties are common
            list.push_back({i + 1, (int32_t)(rng() % 5) * 100 - 100, 0, (int32_t)(rng() % 3)});
        std::vector<mode7_sprite> want = list;
        // The reference order: larger depth first, then larger z, and stable_sort keeps equal keys
        // in their insertion order.
        std::stable_sort(want.begin(), want.end(), [](const mode7_sprite& a, const mode7_sprite& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.z > b.z;
        });
        // The second argument is the index of the last entry, count - 1, not the entry count; a
        // single entry passes 0.
        sort_mode7_sprites(list.data(), count - 1);
        for (int32_t i = 0; i < count; ++i)
            ASSERT_EQ(list[i].process_id, want[i].process_id) << "round " << round << " entry " << i;
    }
}

} // namespace
