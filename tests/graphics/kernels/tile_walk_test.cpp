// The tile walk through the real table slots: which source pixel lands on
// each rectangle pixel, what the key column skips, and the precondition the
// kernels assert. The expected picture comes from the mapping itself,
// source ((start_col + c) mod sw, (start_row + r) mod sh), not from the
// walk's wrap counters.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "graphics/kernels/tables/kernel_tables.h"
#include "graphics/kernels/tile/tile_walk.h"
#include "support/test_graphic.h"

namespace {

constexpr int32_t key_column = 0;
constexpr int32_t nokey_column = 1;

// Operands as the dispatcher leaves them for a rectangle and a start.
void set_tile_operands(test_graphic* src, test_graphic* dst, int32_t x0, int32_t y0, int32_t w, int32_t h,
                       int32_t start_col, int32_t start_row) {
    blit_state_record& st = blit_state;
    st.src_graphic = &src->g;
    st.dst_graphic = &dst->g;
    st.tile_region_x0 = x0;
    st.tile_region_y0 = y0;
    st.tile_region_width = w;
    st.tile_region_height = h;
    st.tile_src_width = src->g.width;
    st.tile_src_height = src->g.height;
    st.tile_start_col = start_col;
    st.tile_start_row = start_row;
    st.tile_cols_to_wrap = src->g.width - start_col;
    st.tile_rows_to_wrap = src->g.height - start_row;
}

struct walk_case {
    int32_t src_w, src_h, start_col, start_row;
    int32_t x0, y0, w, h;   // the rectangle
    int32_t dst_w, dst_h;
};

// 1x1 sources (both counters run out at every step), a start in the last
// column (the second pixel comes from column 0), one row to the wrap (the
// second row restarts at start_col of row 0), rectangles narrower and lower
// than the target, wider and taller than the source, and one exactly the
// source's size at (0, 0).
const walk_case walk_cases[] = {
    {1, 1, 0, 0, 0, 0, 5, 3, 5, 3},   {1, 1, 0, 0, 2, 1, 3, 2, 7, 4},   {1, 7, 0, 3, 1, 0, 4, 9, 6, 10},
    {1, 7, 0, 6, 0, 2, 1, 5, 3, 8},   {5, 3, 0, 0, 0, 0, 5, 3, 5, 3},   {5, 3, 4, 0, 1, 1, 11, 5, 13, 7},
    {5, 3, 2, 2, 0, 0, 11, 5, 11, 5}, {5, 3, 4, 2, 3, 2, 7, 4, 12, 8},  {5, 3, 2, 1, 2, 0, 1, 1, 4, 2},
    {8, 8, 0, 0, 1, 1, 8, 8, 10, 10}, {8, 8, 7, 7, 0, 0, 11, 5, 12, 6}, {8, 8, 3, 4, 4, 3, 9, 2, 14, 6},
    {8, 8, 0, 7, 0, 0, 3, 17, 3, 17}, {7, 1, 6, 0, 1, 1, 10, 3, 12, 5},
};

std::string case_text(const walk_case& c, int32_t depth) {
    return "depth " + std::to_string(depth) + ", source " + std::to_string(c.src_w) + "x" + std::to_string(c.src_h) +
           " from (" + std::to_string(c.start_col) + ", " + std::to_string(c.start_row) + "), rectangle (" +
           std::to_string(c.x0) + ", " + std::to_string(c.y0) + ") " + std::to_string(c.w) + "x" +
           std::to_string(c.h) + " in " + std::to_string(c.dst_w) + "x" + std::to_string(c.dst_h);
}

// The no-key copy of each depth (tile8_nokey, tile16_solid_nokey,
// tile32_solid_nokey onto a target without an alpha channel) writes the
// source pixel unchanged, so the picture shows the mapping alone.
TEST(TileWalk, EachRectanglePixelTakesItsMappedSourcePixelAndNothingElseChanges) {
    const kernel_table_id copies[] = {kernel_table_id::tile_8, kernel_table_id::tile_16, kernel_table_id::tile_32};
    for (const kernel_table_id table : copies) {
        const int32_t depth = kernel_table_describe(table).depth;
        const tile_kernel kernel = kernel_slot(table, row_solid, nokey_column);
        for (const walk_case& c : walk_cases) {
            SCOPED_TRACE(case_text(c, depth));
            test_graphic src(c.src_w, c.src_h, depth), dst(c.dst_w, c.dst_h, depth);
            src.fill_pattern(11);
            dst.fill_pattern(977);
            const test_graphic src_before = src, dst_before = dst;
            set_tile_operands(&src, &dst, c.x0, c.y0, c.w, c.h, c.start_col, c.start_row);
            const blit_state_record operands = blit_state;
            kernel();

            int32_t wrong = 0;
            for (int32_t y = 0; y < c.dst_h; ++y)
                for (int32_t x = 0; x < c.dst_w; ++x) {
                    const bool inside = x >= c.x0 && x < c.x0 + c.w && y >= c.y0 && y < c.y0 + c.h;
                    const uint32_t want =
                        inside ? src_before.get((c.start_col + x - c.x0) % c.src_w, (c.start_row + y - c.y0) % c.src_h)
                               : dst_before.get(x, y);
                    if (dst.get(x, y) != want && wrong++ == 0)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << dst.get(x, y) << ", expected "
                                      << want;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_TRUE(dst.guards_intact());
            EXPECT_EQ(src.bytes, src_before.bytes);
            // The walk keeps its counters in locals: the operands stay as the
            // dispatcher wrote them.
            EXPECT_EQ(blit_state.tile_cols_to_wrap, operands.tile_cols_to_wrap);
            EXPECT_EQ(blit_state.tile_rows_to_wrap, operands.tile_rows_to_wrap);
            EXPECT_EQ(blit_state.tile_region_height, operands.tile_region_height);
            EXPECT_EQ(blit_state.tile_start_col, operands.tile_start_col);
        }
    }
}

// A 2x1 source {0, v} over a 4x1 rectangle: the key column keeps the target
// under the zero word (alpha byte included at 32 bits), the no-key column
// writes it. At 32 bits a target with an alpha channel gets alpha 255.
struct key_case {
    kernel_table_id table;
    int32_t column;
    bool dst_alpha_channel;
    uint32_t zero_src, other_src;   // the source pixels
    uint32_t target;                // every target pixel before
    uint32_t under_zero, under_other;
};

const key_case key_cases[] = {
    {kernel_table_id::tile_8, key_column, false, 0, 0x42, 0x17, 0x17, 0x42},
    {kernel_table_id::tile_8, nokey_column, false, 0, 0x42, 0x17, 0x00, 0x42},
    {kernel_table_id::tile_16, key_column, false, 0, 0x8410, 0x1234, 0x1234, 0x8410},
    {kernel_table_id::tile_16, nokey_column, false, 0, 0x8410, 0x1234, 0x0000, 0x8410},
    {kernel_table_id::tile_32, key_column, false, 0, 0xFF000000u, 0x11223344u, 0x11223344u, 0xFF000000u},
    {kernel_table_id::tile_32, key_column, true, 0, 0x00ABCDEFu, 0x11223344u, 0x11223344u, 0xFFABCDEFu},
    {kernel_table_id::tile_32, nokey_column, false, 0, 0x7F010203u, 0x11223344u, 0x00000000u, 0x7F010203u},
    {kernel_table_id::tile_32, nokey_column, true, 0, 0x7F010203u, 0x11223344u, 0xFF000000u, 0xFF010203u},
    // The MMX tables hold the same copies until their own kernels land.
    {kernel_table_id::tile_mmx_16, key_column, false, 0, 0x8410, 0x1234, 0x1234, 0x8410},
};

TEST(TileWalk, KeyColumnSkipsTheZeroWordAndNoKeyColumnDrawsIt) {
    for (const key_case& c : key_cases) {
        const int32_t depth = kernel_table_describe(c.table).depth;
        SCOPED_TRACE(std::string(kernel_table_describe(c.table).name) + " column " + std::to_string(c.column) +
                     (c.dst_alpha_channel ? ", target alpha channel" : ""));
        test_graphic src(2, 1, depth), dst(4, 1, depth);
        src.set(0, 0, c.zero_src);
        src.set(1, 0, c.other_src);
        dst.fill(c.target);
        dst.g.alpha_channel = c.dst_alpha_channel;
        set_tile_operands(&src, &dst, 0, 0, 4, 1, 0, 0);
        kernel_slot(c.table, row_solid, c.column)();
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(dst.get(x, 0), x % 2 == 0 ? c.under_zero : c.under_other) << "pixel " << x;
    }
}

TEST(TileWalk, OneZeroPixelSourceThroughAKeyKernelLeavesTheRectangle) {
    for (const int32_t depth : {8, 16, 32}) {
        const kernel_table_id table = depth == 8    ? kernel_table_id::tile_8
                                      : depth == 16 ? kernel_table_id::tile_16
                                                    : kernel_table_id::tile_32;
        test_graphic src(1, 1, depth), dst(6, 4, depth);
        dst.fill_pattern(5);
        const test_graphic before = dst;
        set_tile_operands(&src, &dst, 1, 1, 4, 3, 0, 0);
        // fx_orblend and fx_xorblend test no key, and a source 0 changes nothing.
        for (int32_t row = 0; row < (depth == 8 ? 1 : blend_rows); ++row) {
            kernel_slot(table, row, key_column)();
            EXPECT_EQ(dst.bytes, before.bytes) << "depth " << depth << " row " << row;
        }
    }
}

// One source pixel drawn onto one target pixel through a real slot.
struct pixel_case {
    kernel_table_id table;
    int32_t row, column;
    bool dst_alpha_channel;
    int32_t alpha;                        // blit_alpha, global-alpha tables
    int32_t tint_intensity, tint_r, tint_g, tint_b;
    uint32_t src, dst, want;
};

// The worked results the tile rules of every class are defined by. The walk, not the rule, is what this file is about; these pin
// that each slot holds its row's rule at its depth and class.
using id = kernel_table_id;
const pixel_case pixel_cases[] = {
    {id::tile_16, row_additiveblend, 0, false, 0, 0, 0, 0, 0, 0x8410, 0x8410, 0xFFFF},
    {id::tile_16, row_additiveblend, 0, false, 0, 0, 0, 0, 0, 0x0001, 0x001F, 0x001F},
    {id::tile_16, row_subtractiveblend, 0, false, 0, 0, 0, 0, 0, 0x8410, 0x8410, 0x0000},
    {id::tile_16, row_subtractiveblend, 0, false, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xF7DE},
    {id::tile_32, row_subtractiveblend, 0, false, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FEFEFEu},
    {id::tile_16, row_multiplyblend, 0, false, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0xF7DE},
    {id::tile_32, row_multiplyblend, 0, false, 0, 0, 0, 0, 0, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FEFEFEu},
    {id::tile_16, row_screenblend, 1, false, 0, 0, 0, 0, 0, 0x0000, 0x0000, 0x0821},
    {id::tile_32, row_screenblend, 1, false, 0, 0, 0, 0, 0, 0, 0, 0x00010101u},
    {id::tile_16, row_averageblend, 0, false, 0, 0, 0, 0, 0, 0xFFFF, 0x0000, 0x7BEF},
    {id::tile_32, row_averageblend, 0, true, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0x007F7F7Fu},
    {id::tile_16, row_grayscale, 0, false, 0, 0, 0, 0, 0, 0xFFFF, 0x1234, 0xFFDF},
    {id::tile_16, row_grayscale, 0, false, 0, 0, 0, 0, 0, 0x0001, 0x1234, 0x0000},
    {id::tile_32, row_grayscale, 0, false, 0, 0, 0, 0, 0, 0x00FFFFFFu, 0x12345678u, 0x00FFFFFFu},
    {id::tile_32, row_grayscale, 0, true, 0, 0, 0, 0, 0, 0x00FFFFFFu, 0x12345678u, 0xFFFFFFFFu},
    {id::tile_16, row_gbscale, 0, false, 0, 0, 0, 0, 0, 0xFFFF, 0x1234, 0x07DF},
    {id::tile_32, row_rbscale, 0, false, 0, 0, 0, 0, 0, 0x00FFFFFFu, 0x12345678u, 0x00FF00FFu},
    {id::tile_16, row_tint, 1, false, 0, 255, 31, 63, 31, 0x0000, 0x1234, 0xF7DE},
    {id::tile_16, row_tint, 1, false, 0, 128, 0, 0, 0, 0xFFFF, 0x1234, 0x7BEF},
    {id::tile_32, row_tint, 1, true, 0, 128, 0, 0, 255, 0x00FF8000u, 0x12345678u, 0xFF7F407Fu},
    {id::tile_32, row_tint, 1, false, 0, 0, 9, 9, 9, 0x00ABCDEFu, 0x12345678u, 0x00ABCDEFu},
    {id::tile_16, row_tint, 0, false, 0, 255, 31, 63, 31, 0x0000, 0x1234, 0x1234},
    {id::tile_16, row_invert, 0, false, 0, 0, 0, 0, 0, 0x0000, 0x1234, 0x1234},
    {id::tile_32, row_xorblend, 0, false, 0, 0, 0, 0, 0, 0xC0FFFFFFu, 0x40FFFFFFu, 0x80000000u},
    {id::tile_32, row_xorblend, 1, true, 0, 0, 0, 0, 0, 0xC0FFFFFFu, 0x40FFFFFFu, 0xC0000000u},
    {id::tile_32, row_andblend, 0, true, 0, 0, 0, 0, 0, 0x12345678u, 0xFFFFFFFFu, 0xFF345678u},
    {id::tile_32, row_invert, 0, false, 0, 0, 0, 0, 0, 0xFF000000u, 0x12345678u, 0x00FFFFFFu},
    {id::tile_32, row_invert, 0, true, 0, 0, 0, 0, 0, 0xFF000000u, 0x12345678u, 0xFFFFFFFFu},
    {id::tile_32, row_binvert, 0, true, 0, 0, 0, 0, 0, 0x11223344u, 0x12345678u, 0xFF2233BBu},
    {id::tile_32, row_rblend, 0, false, 0, 0, 0, 0, 0, 0x11223344u, 0x55667788u, 0x00663344u},
    {id::tile_32, row_rblend, 0, true, 0, 0, 0, 0, 0, 0x11223344u, 0x55667788u, 0x55663344u},
    {id::tile_32, row_additiveblend, 0, false, 0, 0, 0, 0, 0, 0x80808080u, 0x80808080u, 0x00FFFFFFu},
    {id::tile_32, row_additiveblend, 0, true, 0, 0, 0, 0, 0, 0x80808080u, 0x7F808080u, 0x7FFFFFFFu},
    // 16 bits with global alpha: alpha 0 keeps the target; a move down by
    // alpha 1 still takes one step; the additive mix runs at 8 bits, so red
    // 20 + 20 at 254 reaches 31 (30 at 5 bits); white moves green towards 62,
    // its luminance 249 narrowed.
    {id::tile_16a, row_screenblend, 1, false, 0, 0, 0, 0, 0, 0x1234, 0xBEEF, 0xBEEF},
    {id::tile_16a, row_subtractiveblend, 0, false, 1, 0, 0, 0, 0, 0x0020, 0xF800, 0xF000},
    {id::tile_16a, row_additiveblend, 0, false, 254, 0, 0, 0, 0, 0xA000, 0xA000, 0xF800},
    {id::tile_16a, row_grayscale, 1, false, 254, 0, 0, 0, 0, 0xFFFF, 0x0000, 0xF7BE},
    // 32 bits with global alpha. Alpha 0: colours kept, the alpha byte
    // cleared without a target alpha channel and kept with one; the filter
    // modes put their colour, alpha 0, onto a transparent target pixel.
    {id::tile_32a, row_screenblend, 1, false, 0, 0, 0, 0, 0, 0x11223344u, 0x55667788u, 0x00667788u},
    {id::tile_32a, row_additiveblend, 1, true, 0, 0, 0, 0, 0, 0x11223344u, 0x55667788u, 0x55667788u},
    {id::tile_32a, row_invert, 1, true, 0, 0, 0, 0, 0, 0x00102030u, 0x00AABBCCu, 0x00EFDFCFu},
    {id::tile_32a, row_solid, 1, true, 0, 0, 0, 0, 0, 0x7F102030u, 0x00AABBCCu, 0x7F102030u},
    {id::tile_32a, row_solid, 1, true, 0, 0, 0, 0, 0, 0x00C83200u, 0x80646464u, 0x80636363u},
    {id::tile_32a, row_solid, 0, true, 128, 0, 0, 0, 0, 0x00C83200u, 0xFF646464u, 0xFF964B32u},
    {id::tile_32a, row_solid, 0, true, 128, 0, 0, 0, 0, 0x00C83200u, 0x80646464u, 0xBFA64221u},
    {id::tile_32a, row_solid, 0, false, 128, 0, 0, 0, 0, 0x00C83200u, 0xFF646464u, 0x00964B32u},
    {id::tile_32a, row_solid, 0, true, 100, 0, 0, 0, 0, 0x7F102030u, 0x00AABBCCu, 0x7F102030u},
    {id::tile_32a, row_invert, 0, true, 100, 0, 0, 0, 0, 0x7F102030u, 0x00AABBCCu, 0x64EFDFCFu},
    {id::tile_32a, row_grayscale, 0, true, 100, 0, 0, 0, 0, 0x00FFFFFFu, 0x00AABBCCu, 0x64FFFFFFu},
    {id::tile_32a, row_solid, 0, false, 128, 0, 0, 0, 0, 0xFF000000u, 0x00646464u, 0x00323232u},
    {id::tile_32a, row_solid, 0, false, 128, 0, 0, 0, 0, 0, 0x00646464u, 0x00646464u},
    {id::tile_32a, row_orblend, 1, false, 128, 0, 0, 0, 0, 0, 0x55667788u, 0x55667788u},
    {id::tile_32a, row_orblend, 1, false, 128, 0, 0, 0, 0, 0x00000001u, 0x55667788u, 0x00667788u},
    // Source alpha: a transparent source pixel is never drawn, an opaque
    // black one is; a plain target takes the mode's opaque word at alpha
    // 255 and the lerp (alpha byte 0) below it.
    {id::tile_32p, row_additiveblend, 0, false, 0, 0, 0, 0, 0, 0x80FFFFFFu, 0x00223344u, 0x009099A1u},
    {id::tile_32p, row_additiveblend, 0, false, 0, 0, 0, 0, 0, 0xFF102030u, 0x00223344u, 0x00325374u},
    {id::tile_32p, row_solid, 0, false, 0, 0, 0, 0, 0, 0x00FFFFFFu, 0x12345678u, 0x12345678u},
    {id::tile_32p, row_solid, 0, true, 0, 0, 0, 0, 0, 0x00FFFFFFu, 0x12345678u, 0x12345678u},
    {id::tile_32p, row_solid, 0, false, 0, 0, 0, 0, 0, 0xFF000000u, 0x12345678u, 0xFF000000u},
    {id::tile_32p, row_orblend, 0, false, 0, 0, 0, 0, 0, 0xFF000001u, 0x12345678u, 0xFF345679u},
    {id::tile_32p, row_andblend, 0, false, 0, 0, 0, 0, 0, 0xFFF0F0F0u, 0x12345678u, 0x12305070u},
    {id::tile_32p, row_xorblend, 0, false, 0, 0, 0, 0, 0, 0xFF0000FFu, 0x12345678u, 0xED345687u},
    {id::tile_32p, row_invert, 0, false, 0, 0, 0, 0, 0, 0xFF102030u, 0x12345678u, 0x00EFDFCFu},
    {id::tile_32p, row_rinvert, 0, false, 0, 0, 0, 0, 0, 0xFF102030u, 0x12345678u, 0xFFEF2030u},
    {id::tile_32p, row_rscale, 0, false, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0x12345678u, 0x00FF0000u},
    // With a target alpha channel: the combining modes lerp under the
    // target's alpha and leave a transparent target pixel; the filter modes
    // compose over it; fx_solid copies the source word where either alpha
    // is 0 or 255 and composes elsewhere.
    {id::tile_32p, row_additiveblend, 0, true, 0, 0, 0, 0, 0, 0xFF000080u, 0x40000000u, 0x4000007Fu},
    {id::tile_32p, row_additiveblend, 0, true, 0, 0, 0, 0, 0, 0xFF000080u, 0x00000000u, 0x00000000u},
    {id::tile_32p, row_grayscale, 0, true, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0x40123456u, 0xFFFFFFFFu},
    {id::tile_32p, row_invert, 0, true, 0, 0, 0, 0, 0, 0x0100FF00u, 0x00000000u, 0x01FF00FFu},
    {id::tile_32p, row_solid, 0, true, 0, 0, 0, 0, 0, 0xFF102030u, 0x80AABBCCu, 0xFF102030u},
    {id::tile_32p, row_solid, 0, true, 0, 0, 0, 0, 0, 0x40102030u, 0x00AABBCCu, 0x40102030u},
    {id::tile_32p, row_solid, 0, true, 0, 0, 0, 0, 0, 0x80C86432u, 0x800A141Eu, 0xBF88492Au},
    // Source alpha scaled by global alpha 0 draws nothing, but fx_solid
    // tests the source alpha byte before it scales it: a transparent target
    // pixel takes the colour at alpha 0, an opaque one is composed at 0.
    {id::tile_32pa, row_additiveblend, 0, true, 0, 0, 0, 0, 0, 0xFF102030u, 0x80112233u, 0x80112233u},
    {id::tile_32pa, row_additiveblend, 0, false, 0, 0, 0, 0, 0, 0xFF102030u, 0x80112233u, 0x80112233u},
    {id::tile_32pa, row_solid, 0, true, 0, 0, 0, 0, 0, 0x7F102030u, 0x00AABBCCu, 0x00102030u},
    {id::tile_32pa, row_solid, 0, true, 0, 0, 0, 0, 0, 0x7F102030u, 0x80646464u, 0x80636363u},
    {id::tile_32pa, row_solid, 0, true, 0, 0, 0, 0, 0, 0x00102030u, 0x80646464u, 0x80646464u},
    // The MMX source-alpha tables hold the same kernels.
    {id::tile_mmx_32pa, row_solid, 0, true, 0, 0, 0, 0, 0, 0x7F102030u, 0x80646464u, 0x80636363u},
};

TEST(TileWalk, SlotsHoldTheirRowsRuleAtTheirDepthAndClass) {
    for (const pixel_case& c : pixel_cases) {
        const int32_t depth = kernel_table_describe(c.table).depth;
        SCOPED_TRACE(std::string(kernel_table_describe(c.table).name) + " row " + std::to_string(c.row) +
                     " column " + std::to_string(c.column) + (c.dst_alpha_channel ? ", target alpha channel" : ""));
        test_graphic src(1, 1, depth), dst(1, 1, depth);
        src.set(0, 0, c.src);
        dst.set(0, 0, c.dst);
        dst.g.alpha_channel = c.dst_alpha_channel;
        set_tile_operands(&src, &dst, 0, 0, 1, 1, 0, 0);
        blit_state.blit_alpha = c.alpha;
        blit_state.tint_intensity = c.tint_intensity;
        blit_state.tint_r = c.tint_r;
        blit_state.tint_g = c.tint_g;
        blit_state.tint_b = c.tint_b;
        kernel_slot(c.table, c.row, c.column)();
        EXPECT_EQ(dst.get(0, 0), c.want) << std::hex << "source 0x" << c.src << " on 0x" << c.dst;
    }
}

// Every plain tile slot holds a kernel of its own: none is the placeholder,
// and two slots share a kernel only where one kernel serves both columns
// (fx_orblend, fx_xorblend).
TEST(TileWalk, EveryPlainTileSlotHoldsARealKernel) {
    const kernel_table_id plain[] = {id::tile_8,  id::tile_16,  id::tile_16a,  id::tile_32,
                                     id::tile_32a, id::tile_32p, id::tile_32pa};
    std::map<tile_kernel, std::string> owner;
    for (const kernel_table_id table : plain) {
        const kernel_table_info& info = kernel_table_describe(table);
        for (int32_t row = 0; row < info.rows; ++row)
            for (int32_t column = 0; column < info.columns; ++column) {
                const tile_kernel k = kernel_slot(table, row, column);
                const bool shared = info.rows > 1 && (row == row_orblend || row == row_xorblend);
                const std::string who = std::string(info.name) + " row " + std::to_string(row) + " column " +
                                        std::to_string(shared ? 0 : column);
                ASSERT_NE(k, nullptr) << who;
                EXPECT_NE(k, &kernel_placeholder) << who;
                const auto [at, fresh] = owner.emplace(k, who);
                EXPECT_TRUE(fresh || at->second == who) << who << " shares its kernel with " << at->second;
            }
    }
}

// What the kernels assert: the dispatcher clips, so a rectangle outside the
// target, an empty one or counters that disagree with the start never reach
// a kernel. The check itself is tested here, in every build.
TEST(TileWalk, PreconditionAcceptsOnlyRectanglesInsideTheTarget) {
    test_graphic src(5, 3, 16), dst(10, 6, 16);
    struct bad_case {
        const char* what;
        void (*spoil)(blit_state_record&);
    };
    const bad_case bad[] = {
        {"undefined region", [](blit_state_record& s) { s.tile_region_x0 = s.tile_region_y0 = -1; }},
        {"zero width", [](blit_state_record& s) { s.tile_region_width = 0; }},
        {"zero height", [](blit_state_record& s) { s.tile_region_height = 0; }},
        {"past the right edge", [](blit_state_record& s) { s.tile_region_x0 = 1; }},
        {"past the bottom edge", [](blit_state_record& s) { s.tile_region_y0 = 1; }},
        {"width that wraps an int32", [](blit_state_record& s) { s.tile_region_width = INT32_MAX; }},
        {"start column past the source", [](blit_state_record& s) { s.tile_start_col = 5; }},
        {"column counter off by one", [](blit_state_record& s) { s.tile_cols_to_wrap -= 1; }},
        {"row counter at zero", [](blit_state_record& s) { s.tile_rows_to_wrap = 0; }},
        {"source larger than its graphic", [](blit_state_record& s) {
             s.tile_src_height = 4;
             s.tile_rows_to_wrap = 3;
         }},
    };
    set_tile_operands(&src, &dst, 0, 0, 10, 6, 2, 1);
    EXPECT_TRUE(tile_operands_sound(blit_state));
    for (const bad_case& b : bad) {
        set_tile_operands(&src, &dst, 0, 0, 10, 6, 2, 1);
        b.spoil(blit_state);
        EXPECT_FALSE(tile_operands_sound(blit_state)) << b.what;
    }
}

}  // namespace
