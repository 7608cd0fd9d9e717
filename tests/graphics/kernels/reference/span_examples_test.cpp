// Every worked example of the span kernels through its real slot; a slot
// still holding the placeholder skips with its kernel name.
#include <gtest/gtest.h>

#include "span_examples.h"
#include "span_harness.h"

namespace {

using examples::span_example;

// Parameterised by the index into examples::span_examples(), so each example is its own test.
class SpanExample : public ::testing::TestWithParam<size_t> {};

TEST_P(SpanExample, RealSlot)
{
    const span_example& e = examples::span_examples()[GetParam()];
    const ref::put_mode m = examples::span_example_mode(e);
    // Picks the real kernel from the table that depth and class select, at the example's row and
    // column.
    const span_kernel kernel = kernel_slot(harness::span_table(m.depth, m.cls), m.row, m.column);
    ASSERT_NE(kernel, nullptr) << e.name << ": empty slot";
    // An unimplemented slot counts as a skip, not a failure, and its example name is reported.
    if (kernel == kernel_placeholder)
        GTEST_SKIP() << e.name << ": the slot still holds kernel_placeholder";
    harness::test_graphic src, dst;
    // Both graphics are one row tall and as wide as their word lists, so a single-pixel case uses
    // 1×1 graphics.
    src.make((int32_t)e.src.size(), 1, e.depth);
    dst.make((int32_t)e.dst.size(), 1, e.depth);
    for (size_t i = 0; i < e.src.size(); ++i)
        src.set((int32_t)i, 0, e.src[i]);
    for (size_t i = 0; i < e.dst.size(); ++i)
        dst.set((int32_t)i, 0, e.dst[i]);
    dst.g.alpha_channel = e.dst_flag; // the byte itself: any non-zero value counts
    // Runs the kernel alone; the whole destination row is compared below rather than against the
    // model.
    harness::run_span(kernel, m, examples::span_example_row(e), &src, &dst);
    std::vector<uint32_t> got;
    for (int32_t x = 0; x < dst.g.width; ++x)
        got.push_back(dst.get(x, 0));
    EXPECT_EQ(got, e.expected) << e.name << " through " << harness::kernel_name(kernel);
    // Catches writes outside the row even when every in-bounds pixel matches.
    EXPECT_TRUE(dst.guards_intact()) << e.name;
}

// The index prefix keeps names unique when two examples sanitise to the same text; other
// characters become '_' because gtest accepts only alphanumerics and underscores in parameter
// names.
std::string span_example_name(const ::testing::TestParamInfo<size_t>& info)
{
    std::string name = std::to_string(info.param) + "_";
    for (const char* p = examples::span_examples()[info.param].name; *p != '\0'; ++p)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

// The table size is read once at registration, which builds the table before any test runs.
INSTANTIATE_TEST_SUITE_P(Examples, SpanExample, ::testing::Range<size_t>(0, examples::span_examples().size()),
                         span_example_name);

} // namespace
