// Checks of the reference model itself against facts stated with the pixel
// formulas; the kernels are not involved.
#include <gtest/gtest.h>

#include "reference_channels.h"
#include "reference_model.h"
#include "tile_examples.h"
#include "worked_examples.h"

namespace {

using examples::worked_example;

class WorkedExampleModel : public ::testing::TestWithParam<size_t> {};

TEST_P(WorkedExampleModel, GivesTheExpectedRow)
{
    const worked_example& e = examples::worked_examples()[GetParam()];
    ref::picture dst;
    dst.width = (int32_t)e.dst.size();
    dst.height = 1;
    dst.px = e.dst;
    ref::picture src;
    src.width = (int32_t)e.src.size();
    src.height = 1;
    src.px = e.src;
    ref::put_run(examples::example_mode(e), examples::example_rect(e), e.width > 0 ? &dst : &src, &dst);
    EXPECT_EQ(dst.px, e.expected) << e.name << ": model gave" << examples::hex_row(dst.px) << ", expected"
                                  << examples::hex_row(e.expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleModel, ::testing::Range<size_t>(0, examples::worked_examples().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return examples::example_test_name(info.param);
                         });

TEST(ReferenceArithmetic, FloorDivisionRoundsTowardsMinusInfinity)
{
    EXPECT_EQ(ref::floor_div(-640, 256), -3);
    EXPECT_EQ(ref::floor_div(-256, 256), -1);
    EXPECT_EQ(ref::floor_div(-1, 256), -1);
    EXPECT_EQ(ref::floor_div(255, 256), 0);
    EXPECT_EQ(ref::weigh(31, 0, 1), 30); // a falling channel moves at every weight from 1
    EXPECT_EQ(ref::weigh(0, 31, 8), 0);  // a rising one only once the product reaches 256
}

// 39 non-zero RGB565 words have a luminance below 8 (drawn as 0 by the red
// scale), 10 below 4 (drawn as 0 by the red-green scale too).
TEST(ReferenceLuminance, DarkWordsThatVanishAt16Bits)
{
    ref::put_mode rscale, rgscale;
    rscale.row = ref::row_rscale;
    rgscale.row = ref::row_rgscale;
    int32_t vanish_r = 0, vanish_rg = 0;
    for (uint32_t s = 1; s <= 0xFFFF; ++s) {
        uint32_t out = 1;
        ASSERT_TRUE(ref::put_pixel(rscale, s, 0x1234, &out));
        vanish_r += out == 0;
        ASSERT_TRUE(ref::put_pixel(rgscale, s, 0x1234, &out));
        vanish_rg += out == 0;
    }
    EXPECT_EQ(vanish_r, 39);
    EXPECT_EQ(vanish_rg, 10);
}

// The two-pass order: with W = 6 and H = 2 the pixels are visited
// (0,0)..(3,0), (0,1)..(3,1), (4,0), (5,0), (4,1), (5,1). A blit of a
// graphic onto itself, one row up and one column right, shows it: each
// pixel copies whatever its source holds when it is visited.
TEST(ReferenceWalk, TwoPassOrderShowsInOverlappingBlits)
{
    ref::picture pic;
    pic.width = 7;
    pic.height = 3;
    for (int32_t i = 0; i < 21; ++i)
        pic.px.push_back((uint32_t)(i + 1));
    ref::put_mode m;
    m.column = 8; // no key: a plain copy
    ref::put_rect r;
    r.src_y = 1;
    r.dst_x = 1;
    r.width = 6;
    r.height = 2;
    ref::put_run(m, r, &pic, &pic);
    // Column 5 of row 0 is drawn in the second pass, after the first pass
    // has already overwritten its source pixel (4, 1) with 18.
    const std::vector<uint32_t> expected = {1,  8,  9,  10, 11, 18, 13, //
                                            8,  15, 16, 17, 18, 19, 20, //
                                            15, 16, 17, 18, 19, 20, 21};
    EXPECT_EQ(pic.px, expected);
}

// Raw buffers: rows a pitch apart, the padding after each row untouched,
// and one buffer as both source and destination.
TEST(ReferenceBuffers, RowsAPitchApartAndPaddingKept)
{
    uint16_t rows[2][4] = {{0x1111, 0x2222, 0x3333, 0xDEAD}, {0x4444, 0x5555, 0x6666, 0xBEEF}};
    ref::put_mode m;
    m.depth = 16;
    m.column = 1; // mirrored, keyed
    ref::put_rect r;
    r.src_x = 2;
    r.dst_x = 0;
    r.width = 3;
    r.height = 2;
    const ref::pixel_buffer buf{rows, 3, 2, 8};
    ref::put_buffers(m, r, buf, buf);
    // Row 0: (0) takes (2), then (1) takes (1), then (2) takes the new (0).
    EXPECT_EQ(rows[0][0], 0x3333);
    EXPECT_EQ(rows[0][1], 0x2222);
    EXPECT_EQ(rows[0][2], 0x3333);
    EXPECT_EQ(rows[1][0], 0x6666);
    EXPECT_EQ(rows[1][2], 0x6666);
    EXPECT_EQ(rows[0][3], 0xDEAD);
    EXPECT_EQ(rows[1][3], 0xBEEF);
}

} // namespace

namespace {

using examples::tile_example;

class TileExampleModel : public ::testing::TestWithParam<size_t> {};

TEST_P(TileExampleModel, GivesTheExpectedPicture)
{
    const tile_example& e = examples::tile_examples()[GetParam()];
    ref::picture dst = examples::example_picture(e.dst_width, e.dst);
    ref::tile_run(examples::tile_example_mode(e), e.rect, examples::example_picture(e.src_width, e.src), &dst);
    EXPECT_EQ(dst.px, e.expected) << e.name << ": model gave" << examples::hex_row(dst.px) << ", expected"
                                  << examples::hex_row(e.expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, TileExampleModel, ::testing::Range<size_t>(0, examples::tile_examples().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return examples::tile_example_test_name(info.param);
                         });

} // namespace

namespace {

// The weighting by a global or source alpha is computed by the kernels on
// two lanes of a word at once (red with blue, green alone) in wrapping
// 32-bit arithmetic; the model weighs channel by channel. The two forms must
// agree for every pair of channels.
TEST(ReferenceArithmetic, LaneWeightingEqualsChannelWeighting)
{
    for (int32_t a : {1, 127, 128, 254, 255}) {
        for (uint32_t f = 0; f < 256; ++f) {
            for (uint32_t d = 0; d < 256; ++d) {
                // f and d in red and blue (the neighbour lane moving the other way) and in green.
                const uint32_t f_rb = f << 16 | (255 - f), d_rb = d << 16 | (255 - d);
                const uint32_t rb = ((uint32_t)((int32_t)((f_rb - d_rb) * (uint32_t)a) >> 8) + d_rb) & 0x00FF00FFu;
                const uint32_t g =
                    ((uint32_t)((int32_t)(((f << 8) - (d << 8)) * (uint32_t)a) >> 8) + (d << 8)) & 0x0000FF00u;
                const int32_t want = ref::weigh((int32_t)d, (int32_t)f, a);
                const int32_t want_b = ref::weigh(255 - (int32_t)d, 255 - (int32_t)f, a);
                ASSERT_EQ((int32_t)(rb >> 16), want) << "a " << a << " f " << f << " d " << d;
                ASSERT_EQ((int32_t)(rb & 255u), want_b) << "a " << a << " f " << f << " d " << d;
                ASSERT_EQ((int32_t)(g >> 8), want) << "a " << a << " f " << f << " d " << d;
            }
        }
    }
}

} // namespace
