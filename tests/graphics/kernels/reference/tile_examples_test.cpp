// Every tile worked example through the real tile slots of render modes 1 and 2.
#include <gtest/gtest.h>

#include "tile_examples.h"
#include "tile_harness.h"
#include "worked_examples.h"

namespace {

using examples::tile_example;

void fill(harness::test_graphic* g, int32_t width, const std::vector<uint32_t>& px, int32_t depth) {
    g->make(width, (int32_t)px.size() / width, depth);
    for (size_t i = 0; i < px.size(); ++i) g->set((int32_t)i % width, (int32_t)i / width, px[i]);
}

class TileExample : public ::testing::TestWithParam<size_t> {};

// The render-mode-2 table of a plain tile table.
kernel_table_id mmx_twin(kernel_table_id plain) {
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

void run_example(const tile_example& e, bool mmx) {
    if (!mmx && e.mmx_stated_difference) GTEST_SKIP() << e.name << ": a render-mode-2 result only";
    const ref::put_mode m = examples::tile_example_mode(e);
    const kernel_table_id plain = harness::plain_tile_table(m.depth, m.cls);
    const tile_kernel kernel = kernel_slot(mmx ? mmx_twin(plain) : plain, m.row, e.tile_column);
    ASSERT_NE(kernel, nullptr) << e.name << ": empty slot";
    if (kernel == kernel_placeholder) GTEST_SKIP() << e.name << ": the slot still holds kernel_placeholder";
    harness::test_graphic src, dst;
    fill(&src, e.src_width, e.src, e.depth);
    fill(&dst, e.dst_width, e.dst, e.depth);
    dst.g.alpha_channel = e.dst_flag;
    harness::run_tile(kernel, m, e.rect, &src, &dst);
    std::vector<uint32_t> got;
    for (int32_t y = 0; y < dst.g.height; ++y)
        for (int32_t x = 0; x < dst.g.width; ++x) got.push_back(dst.get(x, y));
    EXPECT_EQ(got, e.expected) << e.name << " through " << harness::kernel_name(kernel) << ": got"
                               << examples::hex_row(got) << ", expected" << examples::hex_row(e.expected);
    EXPECT_TRUE(dst.guards_intact()) << e.name;
}

TEST_P(TileExample, RealSlot) { run_example(examples::tile_examples()[GetParam()], false); }

TEST_P(TileExample, RenderModeTwoSlot) { run_example(examples::tile_examples()[GetParam()], true); }

INSTANTIATE_TEST_SUITE_P(Examples, TileExample, ::testing::Range<size_t>(0, examples::tile_examples().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return examples::tile_example_test_name(info.param);
                         });

}  // namespace
