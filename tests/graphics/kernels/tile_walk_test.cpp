// The tile walk through the real table slots: which source pixel lands on
// each rectangle pixel, that every slot holds a kernel of its own, and the
// precondition the kernels assert. The pixel rules of every slot are checked
// against the reference model (reference/). The expected picture comes from the mapping itself,
// source ((start_col + c) mod sw, (start_row + r) mod sh), not from the
// walk's wrap counters.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "graphics/kernels/tables/kernel_tables.h"
#include "graphics/kernels/tile/tile_walk.h"
#include "support/test_graphic.h"

namespace {

constexpr int32_t nokey_column = 1;
using id = kernel_table_id;

// Operands as the dispatcher leaves them for a rectangle and a start.
void set_tile_operands(test_graphic* src, test_graphic* dst, int32_t x0, int32_t y0, int32_t w, int32_t h,
                       int32_t start_col, int32_t start_row)
{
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
    int32_t x0, y0, w, h; // the rectangle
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

std::string case_text(const walk_case& c, int32_t depth)
{
    return "depth " + std::to_string(depth) + ", source " + std::to_string(c.src_w) + "x" + std::to_string(c.src_h) +
           " from (" + std::to_string(c.start_col) + ", " + std::to_string(c.start_row) + "), rectangle (" +
           std::to_string(c.x0) + ", " + std::to_string(c.y0) + ") " + std::to_string(c.w) + "x" + std::to_string(c.h) +
           " in " + std::to_string(c.dst_w) + "x" + std::to_string(c.dst_h);
}

// The no-key copy of each depth (tile8_nokey, tile16_solid_nokey,
// tile32_solid_nokey onto a target without an alpha channel) writes the
// source pixel unchanged, so the picture shows the mapping alone.
TEST(TileWalk, EachRectanglePixelTakesItsMappedSourcePixelAndNothingElseChanges)
{
    const kernel_table_id copies[] = {id::tile_8, id::tile_16, id::tile_32};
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

// Every plain tile slot holds a kernel of its own: none is the placeholder,
// and two slots share a kernel only where one kernel serves both columns
// (fx_orblend, fx_xorblend).
TEST(TileWalk, EveryPlainTileSlotHoldsARealKernel)
{
    const kernel_table_id plain[] = {id::tile_8,   id::tile_16,  id::tile_16a, id::tile_32,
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
TEST(TileWalk, PreconditionAcceptsOnlyRectanglesInsideTheTarget)
{
    test_graphic src(5, 3, 16), dst(10, 6, 16);
    struct bad_case {
        const char* what;
        void (*spoil)(blit_state_record&);
    };
    const bad_case bad[] = {
        // clang-format off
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
        // clang-format on
    };
    set_tile_operands(&src, &dst, 0, 0, 10, 6, 2, 1);
    EXPECT_TRUE(tile_operands_sound(blit_state));
    for (const bad_case& b : bad) {
        set_tile_operands(&src, &dst, 0, 0, 10, 6, 2, 1);
        b.spoil(blit_state);
        EXPECT_FALSE(tile_operands_sound(blit_state)) << b.what;
    }
}

} // namespace
