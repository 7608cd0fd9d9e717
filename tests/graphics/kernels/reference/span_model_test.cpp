// The span model on its own against the worked examples of the span
// formulas: the independent check of the model before any kernel exists.
#include <gtest/gtest.h>

#include "reference_span_geometry.h"
#include "span_examples.h"

namespace {

TEST(SpanModel, WorkedExamples)
{
    for (const examples::span_example& e : examples::span_examples()) {
        const ref::put_mode m = examples::span_example_mode(e);
        ref::picture src{(int32_t)e.src.size(), 1, e.src};
        ref::picture dst{(int32_t)e.dst.size(), 1, e.dst};
        ref::span_run(m, examples::span_example_row(e), &src, &dst);
        EXPECT_EQ(dst.px, e.expected) << e.name;
        EXPECT_TRUE(ref::span_supported(m.depth, m.cls, m.row, m.column)) << e.name;
    }
}

// The slots that hold a kernel: ghost kernels only in the fx_solid row of
// span_table_16, _32 and _32p, every other slot of the 30 x 12 tables, and
// all 12 of span_table_8.
TEST(SpanModel, SlotsThatExist)
{
    struct slot_case {
        int32_t depth;
        ref::alpha_class cls;
        int32_t row, column;
        bool exists;
    };
    const slot_case cases[] = {
        // clang-format off
        {8, ref::opaque, 0, 5, true},         {16, ref::opaque, ref::row_solid, 4, true},
        {16, ref::global_alpha, ref::row_solid, 4, false}, {16, ref::opaque, ref::row_additive, 6, false},
        {32, ref::source_alpha, ref::row_solid, 7, true},  {32, ref::source_alpha_global, ref::row_solid, 4, false},
        {32, ref::global_alpha, ref::row_solid, 5, false}, {32, ref::source_alpha_global, ref::row_tint, 11, true},
        {16, ref::source_alpha, ref::row_solid, 0, false}, {32, ref::opaque, ref::row_tint, 12, false},
        // clang-format on
    };
    for (const slot_case& c : cases)
        EXPECT_EQ(ref::span_supported(c.depth, c.cls, c.row, c.column), c.exists)
            << c.depth << " class " << c.cls << " row " << c.row << " column " << c.column;
}

// The rules the span32pa kernels share with the source-alpha puts hold on
// every source alpha: weight 0 (from (a_s + 1) * alpha < 256) never
// writes onto a destination without alpha channel, and a weighted write
// keeps each channel between the destination's and the result's.
TEST(SpanModel, WeightedWritesStayBetweenTheirEnds)
{
    ref::put_mode m;
    m.depth = 32;
    m.cls = ref::source_alpha_global;
    m.row = ref::row_solid;
    for (int32_t alpha : {0, 1, 127, 128, 254}) {
        m.alpha = alpha;
        for (int32_t as = 0; as < 256; as += 17) {
            const uint32_t s = ((uint32_t)as << 24) | 0x00F01008u, d = 0x40206080u;
            uint32_t out = 0;
            const bool wrote = ref::span_pixel(m, s, d, &out);
            EXPECT_EQ(wrote, (as + 1) * alpha >= 256) << alpha << " " << as;
            if (!wrote)
                continue;
            for (int32_t shift : {0, 8, 16}) {
                const int32_t o = (int32_t)(out >> shift) & 255, a = (int32_t)(s >> shift) & 255,
                              b = (int32_t)(d >> shift) & 255;
                EXPECT_TRUE(o >= (a < b ? a : b) && o <= (a > b ? a : b)) << alpha << " " << as << " " << shift;
            }
        }
    }
}

// The model on its own for the first landing case: 200 % steps half a
// source pixel, from a quarter pixel in.
TEST(SpanGeometryModel, ScaledTwoHundredPercent)
{
    ref::transform_entry t;
    t.width = 10, t.height = 10, t.x = 100, t.y = 100, t.size_x = 200, t.size_y = 200;
    const ref::span_geometry g = ref::span_geometry_of(ref::renderer_kind::scaled, t, {0, 199, 0, 199});
    EXPECT_EQ(g.box.x0, 90);
    EXPECT_EQ(g.box.x1, 109);
    EXPECT_EQ(g.box.y0, 90);
    EXPECT_EQ(g.box.y1, 109);
    ASSERT_EQ(g.rows.size(), 20u);
    EXPECT_EQ(g.rows[0].src_x_step, 32768);
    EXPECT_EQ(g.rows[0].src_x, 16384);
    EXPECT_EQ(g.rows[0].src_y, 16384);
    EXPECT_EQ(g.rows[1].src_y, 16384 + 32768);
    EXPECT_EQ(g.rows[0].width, 20);
    EXPECT_EQ(ref::span_sample_x(g.rows[0], 19), 9);
    // size_x 1 on 40 pixels: box only.
    t.width = 40, t.size_x = 1, t.size_y = 100;
    const ref::span_geometry small = ref::span_geometry_of(ref::renderer_kind::scaled, t, {0, 199, 0, 199});
    EXPECT_FALSE(small.drawn_at_all);
    EXPECT_TRUE(small.rows.empty());
}

// A half turn with the horizontal mirror shows the graphic upside down and
// in its own left-to-right order.
TEST(SpanGeometryModel, HalfTurnMirrored)
{
    ref::transform_entry t;
    t.width = 5, t.height = 3, t.x = 50, t.y = 50, t.angle = 180000, t.flags = 1;
    const ref::span_geometry g = ref::span_geometry_of(ref::renderer_kind::rotated, t, {0, 99, 0, 99});
    ASSERT_FALSE(g.rows.empty());
    for (const ref::span_row& r : g.rows) {
        if (r.width < 5)
            continue;
        for (int32_t i = 0; i + 1 < r.width; ++i)
            EXPECT_LE(ref::span_sample_x(r, i), ref::span_sample_x(r, i + 1));
    }
    EXPECT_GT(ref::span_sample_y(g.rows.front(), 0), ref::span_sample_y(g.rows.back(), 0));
}

} // namespace
