// Every worked example through the real table slots of render modes 1 and 2.
#include <gtest/gtest.h>

#include "kernel_harness.h"
#include "mmx_differences.h"
#include "worked_examples.h"

namespace {

using examples::worked_example;

// The parameter is an index into examples::worked_examples(). The range below covers every
// example, so each one runs twice: once through its plain slot and once through its render-mode-2
// slot.
class WorkedExample : public ::testing::TestWithParam<size_t> {
protected:
    const worked_example& ex() const { return examples::worked_examples()[GetParam()]; }
};

// The render-mode-2 table of a plain put table.
kernel_table_id mmx_twin(kernel_table_id plain)
{
    // The source-alpha put tables fall to the default and come back unchanged, so both modes run
    // the same slot for them.
    switch (plain) {
    case kernel_table_id::put_8: return kernel_table_id::put_mmx_8;
    case kernel_table_id::put_16: return kernel_table_id::put_mmx_16;
    case kernel_table_id::put_16a: return kernel_table_id::put_mmx_16a;
    case kernel_table_id::put_32: return kernel_table_id::put_mmx_32;
    case kernel_table_id::put_32a: return kernel_table_id::put_mmx_32a;
    default: return plain; // the source-alpha tables serve both modes
    }
}

// Builds a one-row destination from e.dst and, when width is 0, a separate one-row source from
// e.src. It then runs the slot that the example's depth, class, row and column pick, and compares
// the whole row with e.expected.
void run_example(const worked_example& e, bool mmx)
{
    const ref::put_mode m = examples::example_mode(e);
    const kernel_table_id plain = harness::plain_put_table(m.depth, m.cls);
    // The ghost columns of every table are read from row 0 of the opaque one.
    const kernel_table_id table = mmx ? mmx_twin(plain) : plain;
    const put_kernel kernel = kernel_slot(table, m.row, m.column);
    // This overlap check runs before the null and placeholder checks. A self-blit through an MMX
    // slot that draws in its own vector order is skipped whether or not that slot is filled.
    if (e.width > 0 && mmx && mmx_differences::overlap_follows_the_vector_order(table, plain, m.row, m.column))
        GTEST_SKIP() << e.name << ": one graphic onto itself, drawn in the MMX kernel's own order";
    ASSERT_NE(kernel, nullptr) << e.name << ": empty slot";
    if (kernel == kernel_placeholder)
        GTEST_SKIP() << e.name << ": the slot still holds kernel_placeholder";
    const ref::put_rect r = examples::example_rect(e);
    harness::test_graphic src, dst;
    dst.make((int32_t)e.dst.size(), 1, e.depth);
    for (size_t i = 0; i < e.dst.size(); ++i)
        dst.set((int32_t)i, 0, e.dst[i]);
    harness::test_graphic* source = &dst;
    if (e.width == 0) {
        src.make((int32_t)e.src.size(), 1, e.depth);
        for (size_t i = 0; i < e.src.size(); ++i)
            src.set((int32_t)i, 0, e.src[i]);
        src.g.alpha_channel = e.src_alpha_channel ? 1 : 0;
        source = &src;
    }
    // When width > 0, the source is dst itself, so the flag read for the source is dst_flag and
    // src_alpha_channel plays no part.
    dst.g.alpha_channel = e.dst_flag; // the byte itself: any non-zero value counts
    harness::run_put(kernel, m, r, source, &dst);
    std::vector<uint32_t> got;
    // The full row is read back, not only the blitted span, so a write outside the rectangle shows
    // up as a mismatch.
    for (int32_t x = 0; x < dst.g.width; ++x)
        got.push_back(dst.get(x, 0));
    EXPECT_EQ(got, e.expected) << e.name << " through " << harness::kernel_name(kernel) << ": got"
                               << examples::hex_row(got) << ", expected" << examples::hex_row(e.expected);
    EXPECT_TRUE(dst.guards_intact()) << e.name;
}

TEST_P(WorkedExample, RealSlot)
{
    run_example(ex(), false);
}

TEST_P(WorkedExample, RenderModeTwoSlot)
{
    run_example(ex(), true);
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExample, ::testing::Range<size_t>(0, examples::worked_examples().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return examples::example_test_name(info.param);
                         });

} // namespace
