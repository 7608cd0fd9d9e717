// Every MMX slot of the render-mode-2 tile tables against the plain slot it
// stands beside: both fill copies of the same random pixels and must leave
// the same target (border and guard band included), apart from the
// differences told in mmx_differences.h. Sources 1 to 9 pixels wide, so rows
// wrap inside a group's reach and a run may hold no group at all; start
// columns and rows at 0, the middle and the last; the global alphas on the
// mix's edges; both alpha-channel cases of a 32-bit target.
//
// The row-wrap counter the MMX walk counts down in blit_state is checked
// after every call too.
#include <gtest/gtest.h>

#include "mmx_differences.h"
#include "random_pixels.h"
#include "tile_harness.h"

namespace {

using harness::test_graphic;

const int32_t twin_alphas[] = {0, 1, 127, 128, 254};
const int32_t twin_tints[] = {0, 1, 128, 200, 255};
const uint32_t target_alphas[] = {0, 1, 128, 255};
constexpr int32_t rect_width = 13, rect_height = 5;

struct tile_twin {
    kernel_table_id mmx, plain;
};

// What tile_rows_to_wrap holds after an MMX walk that started with r0 and
// drew h rows: the count a row just below the rectangle would start with.
int32_t rows_to_wrap_after(int32_t r0, int32_t h, int32_t sh)
{
    const int32_t m = ((r0 - h - 1) % sh + sh) % sh;
    return m + 1;
}

// A 32-bit filter kernel onto an alpha channel runs the plain loop, which
// leaves the counter as the dispatcher wrote it.
bool plain_loop_runs(kernel_table_id table, int32_t row, bool dst_alpha_channel)
{
    const bool filter = row >= 15 && (table == kernel_table_id::tile_mmx_32 || table == kernel_table_id::tile_mmx_32a);
    return filter && dst_alpha_channel;
}

std::string compare_tile_slot(const tile_twin& t, int32_t row, int32_t column, harness::pixel_source& px)
{
    const harness::table_class tc = harness::class_of(t.mmx);
    const tile_kernel mmx = kernel_slot(t.mmx, row, column), plain = kernel_slot(t.plain, row, column);
    if (mmx == nullptr || mmx == plain)
        return "";
    const std::vector<int32_t> alphas = tc.cls == ref::global_alpha
                                            ? std::vector<int32_t>(std::begin(twin_alphas), std::end(twin_alphas))
                                            : std::vector<int32_t>{255};
    const int32_t flags = tc.depth == 32 ? 2 : 1;
    int32_t run = 0;
    for (int32_t sw = 1; sw <= 9; ++sw) {
        const int32_t sh = 1 + (sw * 4) % 9; // every height 1..9 once
        const int32_t cols[] = {0, sw / 2, sw - 1}, rows[] = {0, sh / 2, sh - 1};
        for (int32_t start = 0; start < 9; ++start) {
            for (int32_t alpha : alphas) {
                for (int32_t flag = 0; flag < flags; ++flag, ++run) {
                    ref::put_mode m;
                    m.depth = tc.depth;
                    m.cls = tc.cls;
                    m.row = tc.depth == 8 ? 0 : row;
                    m.column = ref::put_column_of_tile(column);
                    m.alpha = alpha;
                    m.dst_alpha_channel = flag == 1;
                    m.tint_intensity = twin_tints[run % 5];
                    m.tint_r = px.below(tc.depth == 16 ? 32 : 256);
                    m.tint_g = px.below(tc.depth == 16 ? 64 : 256);
                    m.tint_b = px.below(tc.depth == 16 ? 32 : 256);
                    const ref::tile_rect r{1 + run % 2, 1, rect_width, rect_height, cols[start % 3], rows[start / 3]};
                    test_graphic src(sw, sh, tc.depth), dst(rect_width + 3, rect_height + 2, tc.depth);
                    px.fill(&src);
                    px.fill(&dst);
                    if (tc.depth == 32)
                        px.force_alpha(&dst, target_alphas);
                    test_graphic src_twin = src, dst_twin = dst;
                    const test_graphic dst_before = dst;
                    harness::run_tile(plain, m, r, &src_twin, &dst_twin);
                    harness::run_tile(mmx, m, r, &src, &dst);
                    const int32_t counter = blit_state.tile_rows_to_wrap;
                    for (int32_t y = 0; y < rect_height; ++y)
                        for (int32_t x = 0; x < rect_width; ++x) {
                            const uint32_t s = src.get((r.start_col + x) % sw, (r.start_row + y) % sh);
                            const int32_t dx = r.x0 + x, dy = r.y0 + y;
                            dst_twin.set(
                                dx, dy,
                                mmx_differences::tile_pixel_of_mmx_slot(t.mmx, row, column, flag == 1, alpha, s,
                                                                        dst_before.get(dx, dy), dst_twin.get(dx, dy)));
                        }
                    const std::string what = harness::describe_tile(m, r, sw, sh);
                    if (dst.bytes != dst_twin.bytes || src.bytes != src_twin.bytes)
                        return harness::kernel_name(mmx) + " differs from " + harness::kernel_name(plain) + ": " + what;
                    const int32_t r0 = sh - r.start_row;
                    const int32_t expected =
                        plain_loop_runs(t.mmx, row, flag == 1) ? r0 : rows_to_wrap_after(r0, rect_height, sh);
                    if (counter != expected)
                        return harness::kernel_name(mmx) + " leaves tile_rows_to_wrap " + std::to_string(counter) +
                               ", not " + std::to_string(expected) + ": " + what;
                }
            }
        }
    }
    return "";
}

class MmxTileTwin : public ::testing::TestWithParam<tile_twin> {};

TEST_P(MmxTileTwin, EveryMmxSlotDrawsAsItsPlainTwin)
{
    const tile_twin t = GetParam();
    const kernel_table_info& info = kernel_table_describe(t.mmx);
    harness::pixel_source px(0x711E5EEDu + static_cast<uint32_t>(t.mmx));
    int32_t compared = 0;
    for (int32_t row = 0; row < info.rows; ++row)
        for (int32_t column = 0; column < info.columns; ++column) {
            compared += kernel_slot(t.mmx, row, column) != kernel_slot(t.plain, row, column);
            EXPECT_EQ(compare_tile_slot(t, row, column, px), "") << "row " << row << " column " << column;
        }
    EXPECT_GT(compared, 0) << info.name << " holds no MMX kernel";
}

INSTANTIATE_TEST_SUITE_P(Tables, MmxTileTwin,
                         ::testing::Values(tile_twin{kernel_table_id::tile_mmx_8, kernel_table_id::tile_8},
                                           tile_twin{kernel_table_id::tile_mmx_16, kernel_table_id::tile_16},
                                           tile_twin{kernel_table_id::tile_mmx_16a, kernel_table_id::tile_16a},
                                           tile_twin{kernel_table_id::tile_mmx_32, kernel_table_id::tile_32},
                                           tile_twin{kernel_table_id::tile_mmx_32a, kernel_table_id::tile_32a}),
                         [](const ::testing::TestParamInfo<tile_twin>& info) {
                             return std::string(kernel_table_describe(info.param.mmx).name);
                         });

// The counter left after a call, on the figures of a tall rectangle: three
// rows to the wrap at entry, a source four rows high and ten rows drawn
// leave 1, the count of the row below.
TEST(MmxTileTwin, RowWrapCounterLeftForTheRowBelow)
{
    EXPECT_EQ(rows_to_wrap_after(3, 10, 4), 1);
    test_graphic src(6, 4, 16), dst(8, 10, 16);
    harness::pixel_source px(3);
    px.fill(&src);
    ref::put_mode m;
    m.depth = 16;
    m.column = ref::put_column_of_tile(1);
    const ref::tile_rect r{1, 0, 7, 10, 3, 1}; // tile_rows_to_wrap 3 at entry
    test_graphic twin = dst;
    const test_graphic src_twin = src;
    harness::run_tile(kernel_slot(kernel_table_id::tile_mmx_16, 0, 1), m, r, &src, &dst);
    EXPECT_EQ(blit_state.tile_rows_to_wrap, 1);
    test_graphic plain_src = src_twin;
    harness::run_tile(kernel_slot(kernel_table_id::tile_16, 0, 1), m, r, &plain_src, &twin);
    EXPECT_EQ(dst.bytes, twin.bytes);
}

// One pixel through the no-key slot of a row of a 16- or 32-bit tile table
// (tint 128 towards (10, 20, 30)); the lane cells stay as the kernel leaves
// them.
uint32_t one_pixel(kernel_table_id table, int32_t row, int32_t alpha, bool dst_alpha_channel, uint32_t s, uint32_t d)
{
    const int32_t depth = harness::class_of(table).depth;
    ref::put_mode m;
    m.depth = depth;
    m.cls = harness::class_of(table).cls;
    m.tint_intensity = 128;
    m.tint_r = 10;
    m.tint_g = 20;
    m.tint_b = 30;
    m.row = row;
    m.column = ref::put_column_of_tile(1);
    m.alpha = alpha;
    m.dst_alpha_channel = dst_alpha_channel;
    test_graphic src(1, 1, depth), dst(1, 1, depth);
    src.set(0, 0, s);
    dst.set(0, 0, d);
    harness::run_tile(kernel_slot(table, row, 1), m, ref::tile_rect{0, 0, 1, 1, 0, 0}, &src, &dst);
    return dst.get(0, 0);
}

// The two stated differences, each on the figures that show it: the MMX
// slot's pixel, the plain slot's, and the difference function mapping one
// to the other.
TEST(MmxTileDifferences, LuminanceTileKeepsTheTargetAlphaByte)
{
    EXPECT_EQ(one_pixel(kernel_table_id::tile_mmx_32a, 22, 254, false, 0x00FFFFFFu, 0x7F000000u), 0x7FFDFDFDu);
    EXPECT_EQ(one_pixel(kernel_table_id::tile_32a, 22, 254, false, 0x00FFFFFFu, 0x7F000000u), 0x00FDFDFDu);
    EXPECT_EQ(mmx_differences::luminance_tile_keeps_target_alpha_byte(0x00FDFDFDu, 0x7F000000u), 0x7FFDFDFDu);
    // Onto an alpha channel both run the plain composite.
    EXPECT_EQ(mmx_differences::tile_pixel_of_mmx_slot(kernel_table_id::tile_mmx_32a, 22, 1, true, 254, 0x00FFFFFFu,
                                                      0x7F000000u, 0xFFFDFDFDu),
              0xFFFDFDFDu);
}

TEST(MmxTileDifferences, SolidTileMixesKeepingTheTargetAlphaByte)
{
    EXPECT_EQ(one_pixel(kernel_table_id::tile_mmx_32a, 0, 128, true, 0xFF102030u, 0x80FFFFFFu), 0x80878F97u);
    EXPECT_EQ(one_pixel(kernel_table_id::tile_32a, 0, 128, true, 0xFF102030u, 0x80FFFFFFu), 0xBF5E6974u);
    EXPECT_EQ(mmx_differences::solid_tile_mixes_keeping_target_alpha_byte(0xFF102030u, 0x80FFFFFFu, 128), 0x80878F97u);
    // A target alpha byte of 0 is no case of its own: the color is mixed.
    EXPECT_EQ(mmx_differences::solid_tile_mixes_keeping_target_alpha_byte(0x00FFFFFFu, 0x00000000u, 128), 0x007F7F7Fu);
}

// blit_alpha is left in both lanes of mmx_alpha by an MMX loop; a filter
// kernel onto an alpha channel runs the plain loop and leaves the cell as
// the caller left it.
TEST(MmxTileTwin, AlphaCellLeftByTheMmxLoopOnly)
{
    const struct {
        int32_t row;
        bool dst_alpha_channel;
        uint64_t mmx_alpha;
    } cases[] = {{row_tint, false, 0x0000005A0000005Aull},
                 {row_additiveblend, true, 0x0000005A0000005Aull},
                 {row_tint, true, 0xA5A5A5A5A5A5A5A5ull},
                 {row_grayscale, true, 0xA5A5A5A5A5A5A5A5ull}};
    for (const auto& c : cases) {
        one_pixel(kernel_table_id::tile_mmx_32a, c.row, 0x5A, c.dst_alpha_channel, 0x00123456u, 0x80FFFFFFu);
        EXPECT_EQ(blit_state.mmx_alpha, c.mmx_alpha) << "row " << c.row << " flag " << c.dst_alpha_channel;
    }
}

// The byte masks and biases a 32-bit kernel leaves in its lane cells, one
// value in both 32-bit lanes.
TEST(MmxTileTwin, LaneCellsLeftByThe32BitKernels)
{
    using cell = uint64_t blit_state_record::*;
    const struct {
        kernel_table_id table;
        int32_t row;
        bool dst_alpha_channel;
        cell where;
        uint32_t lane;
    } cases[] = {
        {kernel_table_id::tile_mmx_32, row_rinvert, false, &blit_state_record::mmx_mask_red, 0x00FF0000u},
        {kernel_table_id::tile_mmx_32, row_rinvert, false, &blit_state_record::mmx_mask_gb, 0x0000FFFFu},
        {kernel_table_id::tile_mmx_32, row_rbinvert, false, &blit_state_record::mmx_mask_5bit, 0x00FF00FFu},
        {kernel_table_id::tile_mmx_32, row_invert, false, &blit_state_record::mmx_round, 0xFFFFFFFFu},
        {kernel_table_id::tile_mmx_32, row_additiveblend, true, &blit_state_record::mmx_mask_alpha, 0xFF000000u},
        {kernel_table_id::tile_mmx_32, row_screenblend, false, &blit_state_record::mmx_round, 0x000000FFu},
        {kernel_table_id::tile_mmx_32, row_tint, false, &blit_state_record::mmx_tint_g, 20},
        {kernel_table_id::tile_mmx_32a, row_subtractiveblend, false, &blit_state_record::mmx_round, 0x00000100u},
        {kernel_table_id::tile_mmx_32a, row_subtractiveblend, true, &blit_state_record::mmx_mask_6bit, 0x000000FFu},
        {kernel_table_id::tile_mmx_32a, row_invert, false, &blit_state_record::mmx_mask_byte, 0x00FFFFFFu},
        {kernel_table_id::tile_mmx_32a, row_grayscale, false, &blit_state_record::mmx_weight_g, 150},
        {kernel_table_id::tile_mmx_32a, row_grayscale, false, &blit_state_record::mmx_round, 1},
        {kernel_table_id::tile_mmx_32a, row_grayscale, false, &blit_state_record::mmx_mask_alpha, 0xFF000000u},
        {kernel_table_id::tile_mmx_32a, row_multiplyblend, true, &blit_state_record::mmx_round, 0x000000FFu},
    };
    for (const auto& c : cases) {
        one_pixel(c.table, c.row, 100, c.dst_alpha_channel, 0x00123456u, 0x80FFFFFFu);
        EXPECT_EQ(blit_state.*c.where, uint64_t{c.lane} << 32 | c.lane)
            << kernel_table_describe(c.table).name << " row " << c.row << " flag " << c.dst_alpha_channel;
    }
}

// The constants a 16-bit kernel leaves, one value in every 16-bit lane:
// the field masks where the mode takes the words apart (every global-alpha
// kernel), the channel masks of the opaque selects and inverts, the
// complement of fx_invert; the bitwise modes and the masks an opaque select
// or invert does not use keep what was there (the harness fills blit_state
// with 0xA5 bytes).
TEST(MmxTileTwin, LaneCellsLeftByThe16BitKernels)
{
    using cell = uint64_t blit_state_record::*;
    constexpr uint64_t l4 = 0x0001000100010001ull, untouched = 0xA5A5A5A5A5A5A5A5ull;
    const struct {
        kernel_table_id table;
        int32_t row;
        cell where;
        uint64_t value;
    } cases[] = {
        {kernel_table_id::tile_mmx_16, row_andblend, &blit_state_record::mmx_mask_5bit, untouched},
        {kernel_table_id::tile_mmx_16, row_xorblend, &blit_state_record::mmx_mask_6bit, untouched},
        {kernel_table_id::tile_mmx_16, row_rblend, &blit_state_record::mmx_mask_red, 0xF800 * l4},
        {kernel_table_id::tile_mmx_16, row_gbblend, &blit_state_record::mmx_mask_6bit, 0x07E0 * l4},
        {kernel_table_id::tile_mmx_16, row_bblend, &blit_state_record::mmx_mask_5bit, untouched},
        {kernel_table_id::tile_mmx_16, row_invert, &blit_state_record::mmx_round, 0xFFFF * l4},
        {kernel_table_id::tile_mmx_16, row_invert, &blit_state_record::mmx_mask_6bit, untouched},
        {kernel_table_id::tile_mmx_16, row_ginvert, &blit_state_record::mmx_mask_5bit, 0xF81F * l4},
        {kernel_table_id::tile_mmx_16, row_gbinvert, &blit_state_record::mmx_mask_gb, 0x07FF * l4},
        {kernel_table_id::tile_mmx_16, row_gbinvert, &blit_state_record::mmx_mask_red, 0xF800 * l4},
        {kernel_table_id::tile_mmx_16, row_subtractiveblend, &blit_state_record::mmx_mask_6bit, 0x003F * l4},
        {kernel_table_id::tile_mmx_16, row_subtractiveblend, &blit_state_record::mmx_round, 0x0040 * l4},
        {kernel_table_id::tile_mmx_16, row_screenblend, &blit_state_record::mmx_mask_5bit, 0x001F * l4},
        {kernel_table_id::tile_mmx_16a, row_invert, &blit_state_record::mmx_round, 0xFFFF * l4},
        {kernel_table_id::tile_mmx_16a, row_invert, &blit_state_record::mmx_mask_5bit, 0x001F * l4},
        {kernel_table_id::tile_mmx_16a, row_rblend, &blit_state_record::mmx_mask_6bit, 0x003F * l4},
        {kernel_table_id::tile_mmx_16a, row_xorblend, &blit_state_record::mmx_mask_5bit, 0x001F * l4},
        {kernel_table_id::tile_mmx_16a, row_subtractiveblend, &blit_state_record::mmx_weight_g, 0x0040 * l4},
    };
    for (const auto& c : cases) {
        one_pixel(c.table, c.row, 100, false, 0x1234u, 0xABCDu);
        EXPECT_EQ(blit_state.*c.where, c.value) << kernel_table_describe(c.table).name << " row " << c.row;
    }
}

} // namespace
