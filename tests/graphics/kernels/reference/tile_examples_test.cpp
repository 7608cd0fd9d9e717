// Every tile worked example through the real tile slots of render modes 1
// and 2, and the block of render-mode-2 examples through the model too.
#include <gtest/gtest.h>

#include "tile_examples.h"
#include "tile_harness.h"
#include "worked_examples.h"

namespace {

using examples::tile_example;

void fill(harness::test_graphic* g, int32_t width, const std::vector<uint32_t>& px, int32_t depth)
{
    g->make(width, (int32_t)px.size() / width, depth);
    for (size_t i = 0; i < px.size(); ++i)
        g->set((int32_t)i % width, (int32_t)i / width, px[i]);
}

// The render-mode-2 table of a plain tile table.
kernel_table_id tile_mmx_twin(kernel_table_id plain)
{
    switch (plain) {
    case kernel_table_id::tile_8: return kernel_table_id::tile_mmx_8;
    case kernel_table_id::tile_16: return kernel_table_id::tile_mmx_16;
    case kernel_table_id::tile_16a: return kernel_table_id::tile_mmx_16a;
    case kernel_table_id::tile_32: return kernel_table_id::tile_mmx_32;
    case kernel_table_id::tile_32a: return kernel_table_id::tile_mmx_32a;
    case kernel_table_id::tile_32p: return kernel_table_id::tile_mmx_32p;
    default: return kernel_table_id::tile_mmx_32pa;
    }
}

// Runs one example through the slot of render mode 1 or 2; "" when the
// target comes out as expected with its guard band intact.
std::string run_example(const tile_example& e, bool mmx)
{
    const ref::put_mode m = examples::tile_example_mode(e);
    const kernel_table_id plain = harness::plain_tile_table(m.depth, m.cls);
    const tile_kernel kernel = kernel_slot(mmx ? tile_mmx_twin(plain) : plain, m.row, e.tile_column);
    if (kernel == nullptr || kernel == kernel_placeholder)
        return std::string(e.name) + ": no kernel in the slot";
    harness::test_graphic src, dst;
    fill(&src, e.src_width, e.src, e.depth);
    fill(&dst, e.dst_width, e.dst, e.depth);
    dst.g.alpha_channel = e.dst_flag;
    harness::run_tile(kernel, m, e.rect, &src, &dst);
    std::vector<uint32_t> got;
    for (int32_t y = 0; y < dst.g.height; ++y)
        for (int32_t x = 0; x < dst.g.width; ++x)
            got.push_back(dst.get(x, y));
    if (got != e.expected)
        return std::string(e.name) + " through " + harness::kernel_name(kernel) + ": got" + examples::hex_row(got) +
               ", expected" + examples::hex_row(e.expected);
    if (!dst.guards_intact())
        return std::string(e.name) + ": the guard band changed";
    return "";
}

class TileExample : public ::testing::TestWithParam<size_t> {};

TEST_P(TileExample, RealSlot)
{
    EXPECT_EQ(run_example(examples::tile_examples()[GetParam()], false), "");
}

INSTANTIATE_TEST_SUITE_P(Examples, TileExample, ::testing::Range<size_t>(0, examples::tile_examples().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return examples::tile_example_test_name(info.param);
                         });

// In one test each, so the emulated suite does not start a process per
// example: every example through the render-mode-2 slots, and the
// render-mode-2 block through the plain slots and the model where no
// difference is stated.
TEST(TileExamples, EveryExampleThroughRenderModeTwo)
{
    for (const auto* list : {&examples::tile_examples(), &examples::mmx_tile_examples()})
        for (const tile_example& e : *list)
            EXPECT_EQ(run_example(e, true), "");
}

TEST(TileExamples, RenderModeTwoBlockHoldsForThePlainSlotsAndTheModel)
{
    int32_t checked = 0;
    for (const tile_example& e : examples::mmx_tile_examples()) {
        if (e.mmx_stated_difference)
            continue;
        ++checked;
        EXPECT_EQ(run_example(e, false), "");
        ref::picture dst = examples::example_picture(e.dst_width, e.dst);
        ref::tile_run(examples::tile_example_mode(e), e.rect, examples::example_picture(e.src_width, e.src), &dst);
        EXPECT_EQ(dst.px, e.expected) << e.name << ": model gave" << examples::hex_row(dst.px) << ", expected"
                                      << examples::hex_row(e.expected);
    }
    EXPECT_GT(checked, 0);
}

} // namespace
