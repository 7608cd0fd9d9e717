// Color replacement: the per-depth kernels and the routine that walks a
// graphic at its own depth, against the model and the stated results.
#include <gtest/gtest.h>

#include "kernel_harness.h"
#include "graphics/kernels/mmx/fill_replace_mmx.h"
#include "graphics/kernels/replace/replace_color.h"

namespace {

// One row of pixels at a depth, the from and to passed to the replacement, and the row expected
// after it.
struct replace_case {
    const char* name;
    int32_t depth;
    std::vector<uint32_t> pixels;
    int32_t from, to;
    std::vector<uint32_t> expected;
};

// The cases cover a from outside the depth's range, a to wider than the depth (cut to its mask)
// and the 32-bit alpha byte. The model runs with low_bits_only false, so from 0x105 is compared
// whole and no 8-bit pixel equals it.
const replace_case replace_cases[] = {
    // clang-format off
    {"8-bit: matching indexes", 8, {0, 5, 255, 5}, 5, 9, {0, 9, 255, 9}},
    {"8-bit: from 256 matches nothing", 8, {0, 5, 255}, 256, 9, {0, 5, 255}},
    {"8-bit: from -1 matches nothing", 8, {0, 5, 255}, -1, 9, {0, 5, 255}},
    {"8-bit: from 0x105 matches nothing", 8, {5, 1}, 0x105, 9, {5, 1}},
    {"8-bit: to 0x1FF writes 0xFF", 8, {3, 7}, 3, 0x1FF, {255, 7}},
    {"16-bit: to cut to its low 16 bits", 16, {0xFFFF, 0x1234}, 0x1234, 0x12345678, {0xFFFF, 0x5678}},
    {"16-bit: from above 0xFFFF matches nothing", 16, {0x1234, 0x0000}, 0x11234, 7, {0x1234, 0x0000}},
    {"16-bit: from -1 matches nothing", 16, {0xFFFF}, -1, 7, {0xFFFF}},
    {"32-bit: the alpha byte takes part", 32, {0x00FF0000, 0xFFFF0000}, 0x00FF0000, 0x11111111,
     {0x11111111, 0xFFFF0000}},
    {"32-bit: a negative from is a whole word", 32, {0xFFFFFFFF, 0x7FFFFFFF}, -1, 0, {0, 0x7FFFFFFF}},
    {"32-bit: from equal to to", 32, {0x12345678, 0}, 0x12345678, 0x12345678, {0x12345678, 0}},
    // clang-format on
};

// The parameter indexes replace_cases.
class ReplaceColorCases : public ::testing::TestWithParam<size_t> {
protected:
    const replace_case& rc() const { return replace_cases[GetParam()]; }

    // The graphic is pixels.size() wide and one row tall.
    void make(harness::test_graphic* g) const
    {
        g->make((int32_t)rc().pixels.size(), 1, rc().depth);
        for (size_t i = 0; i < rc().pixels.size(); ++i)
            g->set((int32_t)i, 0, rc().pixels[i]);
    }

    void expect_result(const harness::test_graphic& g, const char* through) const
    {
        EXPECT_EQ(harness::picture_of(g).px, rc().expected) << rc().name << " through " << through;
        // Besides the pixels, each path must leave g.guards_intact() true.
        EXPECT_TRUE(g.guards_intact()) << rc().name << " through " << through;
    }
};

// Checks the model alone against the stated rows, comparing from in full.
TEST_P(ReplaceColorCases, ModelGivesTheStatedResult)
{
    ref::picture p;
    p.width = (int32_t)rc().pixels.size();
    p.height = 1;
    p.px = rc().pixels;
    ref::replace_color(rc().depth, &p, rc().from, rc().to, false);
    EXPECT_EQ(p.px, rc().expected) << rc().name;
}

TEST_P(ReplaceColorCases, KernelOfTheDepth)
{
    harness::test_graphic g;
    make(&g);
    // Any depth other than 8 or 16 takes the 32-bit kernel.
    const replace_color_kernel kernel = rc().depth == 8    ? replace_color8
                                        : rc().depth == 16 ? replace_color16
                                                           : replace_color32;
    kernel(&g.g, rc().from, rc().to);
    expect_result(g, "the kernel of its depth");
}

// The routine the replace_color slot holds walks a graphic at the graphic's
// own depth, whatever the screen's depth is.
TEST_P(ReplaceColorCases, RoutineByTheGraphicsDepth)
{
    harness::test_graphic g;
    make(&g);
    replace_color_by_depth(&g.g, rc().from, rc().to);
    expect_result(g, "replace_color_by_depth");
}

// There is one instance per case, since Range excludes its upper bound.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceColorCases, ::testing::Range<size_t>(0, std::size(replace_cases)));

// The render-mode-2 forms compare only the low 8 or 16 bits of from.
TEST(ReplaceColorMmx, ComparesTheLowBitsOfFrom)
{
    // Both from values have low bits 5, so with low_bits_only the model replaces pixels 0 and 2
    // and keeps pixel 1 (6).
    const struct {
        int32_t depth;
        replace_color_kernel kernel;
        int32_t from;
    } cases[] = {{8, replace_color8_mmx, 0x105}, {16, replace_color16_mmx, 0x10005}};
    for (const auto& c : cases) {
        harness::test_graphic g;
        g.make(3, 1, c.depth);
        g.set(0, 0, 5);
        g.set(1, 0, 6);
        g.set(2, 0, 5);
        // The expected picture is taken before the kernel runs and then replaced by the model.
        ref::picture expected = harness::picture_of(g);
        ref::replace_color(c.depth, &expected, c.from, 9, true);
        c.kernel(&g.g, c.from, 9);
        EXPECT_EQ(harness::picture_of(g).px, expected.px) << "depth " << c.depth;
        // This direct check stops the test from passing when the model and the kernel both change
        // nothing.
        EXPECT_EQ(g.get(0, 0), 9u) << "depth " << c.depth;
    }
}

} // namespace
