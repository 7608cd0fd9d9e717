// Level span rows, and sloped 32-bit ones, fetch their samples by one path
// per instruction level (graphics/kernels/span/span_row_level.h), and the
// sweep reaches only the highest this processor has: every lower level
// here, over every modelled slot of each span table.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "graphics/kernels/span/span_row_level.h"
#include "kernel_harness.h"
#include "span_harness.h"

namespace {

class SpanRowLevels : public ::testing::TestWithParam<kernel_table_id> {};

TEST_P(SpanRowLevels, LowerLevelsMatchTheModel)
{
    const kernel_table_id table = GetParam();
    const kernel_table_info& info = kernel_table_describe(table);
    const harness::table_class tc = harness::class_of(table);
    // The sweep and other tests read the global span_row_level, so it is saved here and put back
    // after the loop.
    const int32_t saved = span_row_level;
    std::vector<std::string> mismatches;
    // Only levels below the supported one are run, because the main sweep already covers the
    // highest level. When only the gather level is supported, this loop does nothing.
    for (int32_t level = span_rows_gather; level < span_row_level_supported(); ++level) {
        span_row_level = level;
        for (int32_t row = 0; row < info.rows; ++row)
            for (int32_t column = 0; column < info.columns; ++column) {
                const span_kernel kernel = kernel_slot(table, row, column);
                // Empty slots, placeholders and slots the model lacks are skipped. 8-bit tables
                // are modelled as row 0.
                if (kernel == nullptr || kernel == kernel_placeholder ||
                    !ref::span_supported(tc.depth, tc.cls, tc.depth == 8 ? 0 : row, column))
                    continue;
                const std::string outcome = harness::sweep_span_slot(kernel, table, row, column);
                if (!outcome.empty())
                    mismatches.push_back("level " + std::to_string(level) + ", " + harness::kernel_name(kernel) +
                                         " (row " + std::to_string(row) + " column " + std::to_string(column) +
                                         "): " + outcome);
            }
    }
    span_row_level = saved;
    // The streamed message is only evaluated when the expectation fails, so front() is only
    // reached when mismatches is non-empty.
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " slots differ, first: " << mismatches.front();
    if (span_row_level_supported() == span_rows_gather)
        std::cout << "only the gather level runs here\n";
}

std::vector<kernel_table_id> span_tables()
{
    std::vector<kernel_table_id> ids;
    // Walks every table id below count and keeps only those describing span tables, so each span
    // table becomes one test instance.
    for (int32_t t = 0; t < static_cast<int32_t>(kernel_table_id::count); ++t)
        if (kernel_table_describe(static_cast<kernel_table_id>(t)).kind == kernel_kind::span)
            ids.push_back(static_cast<kernel_table_id>(t));
    return ids;
}

std::string table_name(const ::testing::TestParamInfo<kernel_table_id>& info)
{
    // The table's name becomes the test-name suffix.
    return kernel_table_describe(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(SpanTables, SpanRowLevels, ::testing::ValuesIn(span_tables()), table_name);

} // namespace
