// Every render-mode-2 slot against the plain slot it stands beside: both run
// on copies of the same random pixels and must leave the same destination
// (border and guard band included). Widths 1 to 19 give every combination of
// groups of eight, the group of four and single pixels; heights 1 to 4; every
// mirroring column; the global alphas that sit on the mix's edges; 32-bit
// destinations with and without an alpha channel.
//
// Where the two forms are meant to differ is told in mmx_differences.h.
#include <gtest/gtest.h>

#include <string.h>

#include "graphics/core/fills.h"
#include "graphics/kernels/mmx/fill_replace_mmx.h"
#include "graphics/kernels/replace/replace_color.h"
#include "kernel_harness.h"
#include "mmx_differences.h"
#include "random_pixels.h"

namespace {

using harness::test_graphic;

const int32_t twin_alphas[] = {0, 1, 127, 128, 254};
const int32_t twin_tints[] = {0, 1, 128, 200, 255};

struct twin_tables {
    kernel_table_id mmx, plain;
};

class MmxPutTwin : public ::testing::TestWithParam<twin_tables> {};

// The plain twin's result where the MMX kernel is meant to differ
// (mmx_differences.h).
void apply_stated_differences(kernel_table_id table, const ref::put_mode& m, const ref::put_rect& r,
                              const test_graphic& src, test_graphic* plain_result)
{
    ref::picture expected = harness::picture_of(*plain_result);
    harness::expect_stated_differences(table, m, r, harness::picture_of(src), &expected);
    for (int32_t y = 0; y < expected.height; ++y)
        for (int32_t x = 0; x < expected.width; ++x)
            plain_result->set(x, y, expected.at(x, y));
}

// Draws one slot pair over every rectangle shape, onto 32-bit destinations
// with and without an alpha channel; returns the first difference, or "".
std::string compare_slot(const twin_tables& t, int32_t row, int32_t column, harness::pixel_source& px)
{
    const harness::table_class tc = harness::class_of(t.mmx);
    const put_kernel mmx = kernel_slot(t.mmx, row, column), plain = kernel_slot(t.plain, row, column);
    if (mmx == nullptr || mmx == plain)
        return "";
    const std::vector<int32_t> alphas = tc.cls == ref::global_alpha
                                            ? std::vector<int32_t>(std::begin(twin_alphas), std::end(twin_alphas))
                                            : std::vector<int32_t>{255};
    const std::vector<bool> dst_flags = tc.depth == 32 ? std::vector<bool>{false, true} : std::vector<bool>{false};
    for (bool dst_flag : dst_flags) {
        for (int32_t w = 1; w <= 19; ++w) {
            for (int32_t h = 1; h <= 4; ++h) {
                for (size_t a = 0; a < alphas.size(); ++a) {
                    ref::put_mode m;
                    m.depth = tc.depth;
                    m.cls = tc.cls;
                    m.row = tc.depth == 8 ? 0 : row;
                    m.column = column;
                    m.alpha = alphas[a];
                    m.dst_alpha_channel = dst_flag;
                    m.tint_intensity = twin_tints[(w + h + a) % 5];
                    m.tint_r = px.below(32);
                    m.tint_g = px.below(64);
                    m.tint_b = px.below(32);
                    m.ghost_table = ref::mean_ghost_table();
                    ref::put_rect r;
                    r.src_x = ref::column_hmirror(column) ? w : 1;
                    r.src_y = ref::column_vmirror(column) ? h : 1;
                    r.dst_x = 2;
                    r.dst_y = 1;
                    r.width = w;
                    r.height = h;
                    test_graphic src(w + 3, h + 2, tc.depth), dst(w + 5, h + 2, tc.depth);
                    px.fill(&src);
                    px.fill(&dst);
                    test_graphic src_twin = src, dst_twin = dst;
                    harness::run_put(plain, m, r, &src_twin, &dst_twin);
                    apply_stated_differences(t.mmx, m, r, src_twin, &dst_twin);
                    harness::run_put(mmx, m, r, &src, &dst);
                    if (dst.bytes != dst_twin.bytes || src.bytes != src_twin.bytes)
                        return harness::kernel_name(mmx) + " differs from " + harness::kernel_name(plain) + ": " +
                               harness::describe(m, r);
                }
            }
        }
    }
    return "";
}

TEST_P(MmxPutTwin, EverySlotDrawsAsItsPlainTwin)
{
    const twin_tables t = GetParam();
    const kernel_table_info& info = kernel_table_describe(t.mmx);
    harness::pixel_source px(0x5EED0000u + static_cast<uint32_t>(t.mmx));
    for (int32_t row = 0; row < info.rows; ++row)
        for (int32_t column = 0; column < info.columns; ++column) {
            const std::string difference = compare_slot(t, row, column, px);
            EXPECT_EQ(difference, "") << "row " << row << " column " << column;
        }
}

INSTANTIATE_TEST_SUITE_P(Tables, MmxPutTwin,
                         ::testing::Values(twin_tables{kernel_table_id::put_mmx_8, kernel_table_id::put_8},
                                           twin_tables{kernel_table_id::put_mmx_16, kernel_table_id::put_16},
                                           twin_tables{kernel_table_id::put_mmx_16a, kernel_table_id::put_16a},
                                           twin_tables{kernel_table_id::put_mmx_32, kernel_table_id::put_32},
                                           twin_tables{kernel_table_id::put_mmx_32a, kernel_table_id::put_32a}),
                         [](const ::testing::TestParamInfo<twin_tables>& info) {
                             return std::string(kernel_table_describe(info.param.mmx).name);
                         });

// The 13-pixel rows walked in column passes: the second and third passes
// address their pixels from a position that steps by the whole row, so a
// fault there shows from the second row on. Stepping the pass cells is
// checked too: they keep the byte steps of the last pass run.
TEST(MmxPutTwin, ColumnPassesOfThirteenPixelsOverSeveralRows)
{
    struct pass_case {
        kernel_table_id table;
        int32_t row, column, bytes;
    } const cases[] = {{kernel_table_id::put_mmx_8, 0, 0, 1},
                       {kernel_table_id::put_mmx_8, 0, 1, 1},
                       {kernel_table_id::put_mmx_16, row_solid, 0, 2},
                       {kernel_table_id::put_mmx_8, 0, 3, 1}};
    harness::pixel_source px(13);
    for (const pass_case& c : cases) {
        const harness::table_class tc = harness::class_of(c.table);
        for (int32_t h = 2; h <= 4; ++h) {
            ref::put_mode m;
            m.depth = tc.depth;
            m.column = c.column;
            ref::put_rect r;
            r.src_x = ref::column_hmirror(c.column) ? 13 : 1;
            r.src_y = ref::column_vmirror(c.column) ? h : 1;
            r.dst_x = 2;
            r.dst_y = 1;
            r.width = 13;
            r.height = h;
            test_graphic src(17, h + 2, tc.depth), dst(19, h + 2, tc.depth);
            px.fill(&src);
            px.fill(&dst);
            test_graphic src_twin = src, dst_twin = dst;
            harness::run_put(kernel_slot(harness::plain_put_table(tc.depth, tc.cls), c.row, c.column), m, r, &src_twin,
                             &dst_twin);
            harness::run_put(kernel_slot(c.table, c.row, c.column), m, r, &src, &dst);
            EXPECT_EQ(dst.bytes, dst_twin.bytes) << harness::describe(m, r);
            const int32_t step = blit_state.src_row_step; // read, never written by these walks
            const int32_t mirror = ref::column_hmirror(c.column) ? -1 : 1;
            EXPECT_EQ(blit_state.pass_src_step, (step + mirror * 13) * c.bytes) << harness::describe(m, r);
            EXPECT_EQ(blit_state.pass_dst_step, (19 - 13 + 13) * c.bytes) << harness::describe(m, r);
        }
    }
}

// The fills write count pixels of the low bits of value and nothing before
// or after them; the plain fill of the same depth is the twin. Pixels are
// aligned to their size, as in every graphic.
TEST(MmxFillTwin, CountsAroundTheGroupsOfEight)
{
    const struct {
        int32_t bytes;
        fill_routine plain, mmx;
    } fills[] = {{1, fill8, fill8_mmx}, {2, fill16, fill16_mmx}, {4, fill32, fill32_mmx}};
    const int32_t values[] = {0, 0x15678, 0x1FF, -1, 0x12345678};
    for (const auto& f : fills)
        for (int32_t count = -1; count <= 19; ++count)
            for (int32_t value : values) {
                std::vector<uint8_t> a(20 * 4 + 8, 0xA7), b = a;
                f.plain(a.data() + 4, value, count);
                f.mmx(b.data() + 4, value, count);
                EXPECT_EQ(a, b) << f.bytes << "-byte pixels, count " << count << ", value " << value;
            }
}

TEST(MmxReplaceTwin, EveryPixelCountAndFrom)
{
    const struct {
        int32_t depth;
        replace_color_kernel plain, mmx;
    } kernels[] = {{8, replace_color8, replace_color8_mmx},
                   {16, replace_color16, replace_color16_mmx},
                   {32, replace_color32, replace_color32_mmx}};
    harness::pixel_source px(99);
    for (const auto& k : kernels)
        for (int32_t n = 1; n <= 19; ++n) {
            test_graphic g(n, 1, k.depth);
            px.fill(&g);
            const int32_t froms[] = {0, static_cast<int32_t>(g.get(n - 1, 0)),
                                     0x10000 | static_cast<int32_t>(g.get(0, 0)), -1, 256};
            for (int32_t from : froms) {
                test_graphic twin = g, mine = g;
                k.plain(&twin.g, mmx_differences::replacement_compares_low_bits_of_from(k.depth, from), 0x5A5A5A5A);
                k.mmx(&mine.g, from, 0x5A5A5A5A);
                EXPECT_EQ(mine.bytes, twin.bytes) << k.depth << "-bit, " << n << " pixels, from " << from;
            }
        }
}

TEST(MmxReplaceTwin, FromComparedByItsLowBitsOnly)
{
    test_graphic g(9, 1, 8);
    g.set(8, 0, 0); // the single-pixel tail
    replace_color8_mmx(&g.g, 256, 7);
    for (int32_t x = 0; x < 9; ++x)
        EXPECT_EQ(g.get(x, 0), 7u) << x;
    test_graphic plain(9, 1, 8);
    replace_color8(&plain.g, 256, 7);
    for (int32_t x = 0; x < 9; ++x)
        EXPECT_EQ(plain.get(x, 0), 0u) << x;
}

} // namespace

namespace {

// The stated difference of overlapping blits: the 8-bit copy moves four
// pixels one place right as one vector (reading all four first), then the
// fifth pixel reads the column the vector has just written. The plain kernel
// copies one pixel at a time and smears the first pixel along.
TEST(MmxOverlapTwin, OneGraphicOntoItselfOneColumnRight)
{
    const struct {
        kernel_table_id table;
        std::vector<uint32_t> expected;
    } cases[] = {{kernel_table_id::put_mmx_8, {1, 1, 2, 3, 4, 4, 7}}, {kernel_table_id::put_8, {1, 1, 1, 1, 1, 1, 7}}};
    for (const auto& c : cases) {
        test_graphic one(7, 1, 8);
        for (int32_t x = 0; x < 7; ++x)
            one.set(x, 0, static_cast<uint32_t>(x + 1));
        ref::put_mode m;
        m.depth = 8;
        m.column = column_nokey;
        ref::put_rect r;
        r.dst_x = 1;
        r.width = 5;
        harness::run_put(kernel_slot(c.table, 0, column_nokey), m, r, &one, &one);
        EXPECT_EQ(harness::picture_of(one).px, c.expected) << kernel_table_describe(c.table).name;
        EXPECT_TRUE(mmx_differences::overlap_follows_the_vector_order(kernel_table_id::put_mmx_8,
                                                                      kernel_table_id::put_8, 0, column_nokey));
    }
}

} // namespace

namespace {

// The stated difference of the keyed 32-bit MMX additive kernels: a row of
// fifteen source words 0 (a group of eight, one of four, three single
// pixels) over 0xAB102030. Without an alpha channel the groups write
// 0x00102030 and the single pixels are skipped; with one every word stays.
// The plain kernels skip every pixel.
TEST(MmxPutTwin, KeyedAdditive32AddsAZeroSourceInItsVectors)
{
    const struct {
        kernel_table_id table, plain;
        int32_t alpha;
    } tables[] = {{kernel_table_id::put_mmx_32, kernel_table_id::put_32, 255},
                  {kernel_table_id::put_mmx_32a, kernel_table_id::put_32a, 128}};
    constexpr int32_t width = 15;
    for (const auto& t : tables)
        for (int32_t column : {0, 1, 2, 3})
            for (bool flag : {false, true}) {
                ref::put_mode m;
                m.depth = 32;
                m.cls = t.alpha == 255 ? ref::opaque : ref::global_alpha;
                m.row = row_additiveblend;
                m.column = column;
                m.alpha = t.alpha;
                m.dst_alpha_channel = flag;
                ref::put_rect r;
                r.src_x = ref::column_hmirror(column) ? width - 1 : 0;
                r.width = width;
                test_graphic src(width, 1, 32), dst(width, 1, 32);
                for (int32_t x = 0; x < width; ++x)
                    dst.set(x, 0, 0xAB102030u);
                test_graphic plain = dst;
                harness::run_put(kernel_slot(t.table, row_additiveblend, column), m, r, &src, &dst);
                harness::run_put(kernel_slot(t.plain, row_additiveblend, column), m, r, &src, &plain);
                for (int32_t x = 0; x < width; ++x) {
                    const uint32_t expected = !flag && x < 12 ? 0x00102030u : 0xAB102030u;
                    EXPECT_EQ(dst.get(x, 0), expected) << harness::describe(m, r) << " x " << x;
                    EXPECT_EQ(plain.get(x, 0), 0xAB102030u) << harness::describe(m, r) << " x " << x;
                    EXPECT_EQ(mmx_differences::keyed_additive32_adds_a_zero_source_in_vectors(
                                  t.table, row_additiveblend, column, flag, x, width, 0, plain.get(x, 0)),
                              expected)
                        << harness::describe(m, r) << " x " << x;
                }
            }
}

} // namespace
