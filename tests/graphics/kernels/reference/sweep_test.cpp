// Every filled slot of every kernel table against the reference model:
// seeded random pixels with edge values, every width 1..9 and 11 (both
// passes, every remainder), heights 1..5, several global alphas, both
// destination alpha-channel cases, and blits of a graphic onto itself with
// overlapping rectangles. Slots still holding the shared placeholder are
// skipped, so the sweep grows as kernel families land; a landed span or tile
// kernel fails here until the model covers its kind.
#include <gtest/gtest.h>

#include <span>

#include "kernel_harness.h"
#include "mmx_differences.h"
#include "random_pixels.h"

namespace {

using harness::test_graphic;

const int32_t sweep_widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
const int32_t sweep_alphas[] = {0, 1, 127, 128, 254, -1};   // -1: a random alpha
const int32_t tint_intensities[] = {0, 1, 128, 255, -1};

struct overlap_case {
    int32_t width, height, dx, dy;
};
const overlap_case overlap_cases[] = {
    {3, 1, 1, 0}, {5, 3, -1, 0}, {6, 3, 0, 1}, {9, 3, 0, -1}, {5, 1, 2, 1}, {9, 3, -3, -1}, {6, 3, 1, 1},
    // Destination up and right: the second pass reads pixels the first pass
    // wrote in later rows, so only the two-pass order gives these results.
    {6, 3, 1, -1}, {9, 2, 2, -1},
};

// Mode of a run: alpha, tint and flag drawn from the lists by the run number.
ref::put_mode sweep_mode(harness::table_class tc, int32_t row, int32_t column, int32_t run, bool flag,
                         harness::pixel_source& px) {
    ref::put_mode m;
    m.depth = tc.depth;
    m.cls = tc.cls;
    m.row = tc.depth == 8 ? 0 : row;
    m.column = column;
    const int32_t a = sweep_alphas[run % 6];
    m.alpha = a < 0 ? px.below(255) : a;
    const int32_t t = tint_intensities[run % 5];
    m.tint_intensity = t < 0 ? px.below(256) : t;
    const int32_t top = tc.depth == 16 ? 31 : 255;
    const int32_t top_g = tc.depth == 16 ? 63 : 255;
    m.tint_r = run % 7 == 0 ? top : px.below(top + 1);
    m.tint_g = run % 7 == 1 ? 0 : px.below(top_g + 1);
    m.tint_b = run % 7 == 2 ? top : px.below(top + 1);
    m.dst_alpha_channel = flag;
    m.ghost_table = ref::mean_ghost_table();
    return m;
}

// The rectangle's first source pixel for a column's mirroring.
ref::put_rect rect_at(int32_t column, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
    ref::put_rect r;
    r.src_x = ref::column_hmirror(column) ? sx + w - 1 : sx;
    r.src_y = ref::column_vmirror(column) ? sy + h - 1 : sy;
    r.dst_x = dx;
    r.dst_y = dy;
    r.width = w;
    r.height = h;
    return r;
}

// Every run of one slot; "" when all agree, else the first mismatch.
std::string sweep_slot(put_kernel kernel, kernel_table_id table, int32_t row, int32_t column) {
    const harness::table_class tc = harness::class_of(table);
    harness::pixel_source px(0x5EED0000u + (uint32_t)table * 4096u + (uint32_t)row * 16u + (uint32_t)column);
    const int32_t flag_cases = tc.depth == 32 ? 2 : 1;
    int32_t run = 0;
    int32_t failures = 0;
    std::string first;
    auto note = [&](const std::string& what, const ref::put_mode& m, const ref::put_rect& r) {
        if (what.empty()) return;
        if (failures++ == 0) first = harness::describe(m, r) + ": " + what;
    };
    for (int32_t w : sweep_widths) {
        for (int32_t h = 1; h <= 5; ++h) {
            for (int32_t f = 0; f < flag_cases; ++f, ++run) {
                const ref::put_mode m = sweep_mode(tc, row, column, run, f == 1, px);
                test_graphic src, dst;
                src.make(w + 1 + px.below(3), h + 1 + px.below(3), tc.depth);
                dst.make(w + 3, h + 2, tc.depth);
                px.fill(&src);
                px.fill(&dst);
                const ref::put_rect r = rect_at(column, px.below(src.g.width - w + 1),
                                                px.below(src.g.height - h + 1), 1 + px.below(2), 1, w, h);
                note(harness::check_put(kernel, m, r, &src, &dst), m, r);
            }
        }
    }
    const kernel_table_id twin = harness::plain_put_table(tc.depth, tc.cls);
    const bool plain_order = table == twin || !mmx_differences::overlap_follows_the_vector_order(table, twin, row, column);
    for (const overlap_case& oc : plain_order ? overlap_cases : std::span<const overlap_case>{}) {
        for (int32_t f = 0; f < flag_cases; ++f, ++run) {
            const ref::put_mode m = sweep_mode(tc, row, column, run, f == 1, px);
            test_graphic one;
            one.make(oc.width + 8, oc.height + 4, tc.depth);
            px.fill(&one);
            const ref::put_rect r = rect_at(column, 4, 2, 4 + oc.dx, 2 + oc.dy, oc.width, oc.height);
            note(harness::check_put(kernel, m, r, &one, &one), m, r);
        }
    }
    if (failures == 0) return "";
    return first + " [" + std::to_string(failures) + " of " + std::to_string(run) + " runs differ]";
}

class KernelSweep : public ::testing::TestWithParam<kernel_table_id> {};

TEST_P(KernelSweep, FilledSlotsMatchTheModel) {
    const kernel_table_id table = GetParam();
    const kernel_table_info& info = kernel_table_describe(table);
    const harness::table_class tc = harness::class_of(table);
    int32_t checked = 0, placeholders = 0;
    std::vector<std::string> unmodelled, unmodelled_kinds, mismatches;
    for (int32_t row = 0; row < info.rows; ++row) {
        for (int32_t column = 0; column < info.columns; ++column) {
            const put_kernel kernel = kernel_slot(table, row, column);
            if (kernel == nullptr) continue;   // an empty ghost slot no dispatcher reads
            if (kernel == kernel_placeholder) {
                ++placeholders;
                continue;
            }
            const std::string name = harness::kernel_name(kernel);
            const std::string where = name + " (" + info.name + " row " + std::to_string(row) + " column " +
                                      std::to_string(column) + ")";
            if (info.kind != kernel_kind::put) {
                unmodelled_kinds.push_back(where);
                continue;
            }
            if (!ref::put_supported(tc.depth, tc.cls, tc.depth == 8 ? 0 : row, column)) {
                unmodelled.push_back(where);
                continue;
            }
            ++checked;
            const std::string outcome = sweep_slot(kernel, table, row, column);
            if (!outcome.empty()) mismatches.push_back(where + ": " + outcome);
        }
    }
    std::string report;
    for (const std::string& m : mismatches) report += "\n  " + m;
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " of " << checked << " slots differ from the model:"
                                    << report;
    EXPECT_TRUE(unmodelled_kinds.empty()) << unmodelled_kinds.size() << " landed kernels of " << info.name
                                          << " have no reference model for their kind, first "
                                          << unmodelled_kinds.front();
    std::cout << info.name << ": " << checked << " slots checked, " << placeholders << " placeholders\n";
    if (!unmodelled.empty())
        std::cout << info.name << ": " << unmodelled.size() << " filled slots have no model yet, first "
                  << unmodelled.front() << "\n";
    if (checked == 0) GTEST_SKIP() << info.name << ": no slot checked (" << placeholders << " placeholders)";
}

std::string table_param_name(const ::testing::TestParamInfo<kernel_table_id>& info) {
    return kernel_table_describe(info.param).name;
}

std::vector<kernel_table_id> every_table() {
    std::vector<kernel_table_id> ids;
    for (int32_t t = 0; t < static_cast<int32_t>(kernel_table_id::count); ++t)
        ids.push_back(static_cast<kernel_table_id>(t));
    return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryTable, KernelSweep, ::testing::ValuesIn(every_table()), table_param_name);

}  // namespace
