// The put rows drawn in 128-bit lanes (x86-64) against the reference model:
// rows of 12 to 40 pixels from odd columns, so whole lanes, the two-lane
// step and the scalar tail all draw, at every global alpha where the
// arithmetic turns, onto destinations with and without an alpha channel.
// The 32-bit pixels carry the alpha bytes the weighted rules turn on, at
// random or the same across a row (a lane then takes its shortcuts: a
// source wholly opaque or transparent, a destination wholly opaque or
// transparent). On i386 the same slots draw in the value form, checked the
// same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_harness.h"
#include "random_pixels.h"

namespace {

using harness::test_graphic;

struct lane_slot {
    kernel_table_id table;
    int32_t row;
};

// clang-format off
const lane_slot lane_slots[] = {
    {kernel_table_id::put_32a, row_solid},             {kernel_table_id::put_32p, row_solid},
    {kernel_table_id::put_32pa, row_solid},            {kernel_table_id::put_mmx_32a, row_solid},
    {kernel_table_id::put_32a, row_additiveblend},     {kernel_table_id::put_32a, row_subtractiveblend},
    {kernel_table_id::put_32a, row_multiplyblend},     {kernel_table_id::put_32a, row_screenblend},
    {kernel_table_id::put_32a, row_averageblend},      {kernel_table_id::put_32a, row_gbblend},
    {kernel_table_id::put_32a, row_orblend},           {kernel_table_id::put_32a, row_rinvert},
    {kernel_table_id::put_32p, row_additiveblend},     {kernel_table_id::put_32p, row_invert},
    {kernel_table_id::put_32pa, row_subtractiveblend}, {kernel_table_id::put_32pa, row_rbinvert},
    {kernel_table_id::put_16a, row_subtractiveblend},  {kernel_table_id::put_16a, row_multiplyblend},
    {kernel_table_id::put_16a, row_screenblend},       {kernel_table_id::put_16a, row_averageblend},
    {kernel_table_id::put_16a, row_andblend},          {kernel_table_id::put_16a, row_xorblend},
    {kernel_table_id::put_16a, row_rbblend},           {kernel_table_id::put_16a, row_ginvert},
};
// clang-format on

const int32_t widths[] = {12, 15, 17, 24, 31, 33, 40};
const int32_t global_alphas[] = {0, 1, 127, 128, 254};
const uint32_t source_alphas[] = {0, 1, 127, 128, 254, 255};
const uint32_t destination_alphas[] = {0, 1, 2, 64, 127, 128, 254, 255};

// How a row's alpha bytes are laid: from the lists at random, or one value
// for the whole graphic.
enum class alpha_fill { mixed, opaque, transparent };

void lay_alpha(test_graphic* g, alpha_fill fill, const uint32_t* list, size_t n, harness::pixel_source& px)
{
    for (int32_t y = 0; y < g->g.height; ++y)
        for (int32_t x = 0; x < g->g.width; ++x) {
            const uint32_t a = fill == alpha_fill::opaque        ? 255u
                               : fill == alpha_fill::transparent ? 0u
                                                                 : list[px.below((int32_t)n)];
            g->set(x, y, (g->get(x, y) & 0x00FFFFFFu) | a << 24);
        }
}

std::string check_slot(const lane_slot& slot, int32_t column, harness::pixel_source& px, int32_t* runs)
{
    const harness::table_class tc = harness::class_of(slot.table);
    const put_kernel kernel = kernel_slot(slot.table, slot.row, column);
    if (kernel == nullptr || kernel == kernel_placeholder)
        return "";
    const alpha_fill fills[] = {alpha_fill::mixed, alpha_fill::opaque, alpha_fill::transparent};
    std::string first;
    int32_t failures = 0;
    for (const int32_t alpha : global_alphas) {
        for (const int32_t w : widths) {
            for (int32_t flag = 0; flag < 2; ++flag) {
                ++*runs;
                ref::put_mode m;
                m.depth = tc.depth;
                m.cls = tc.cls;
                m.row = slot.row;
                m.column = column;
                m.alpha = alpha;
                m.dst_alpha_channel = flag == 1;
                test_graphic src, dst;
                src.make(w + 3 + px.below(4), 3, tc.depth);
                dst.make(w + 7, 4, tc.depth);
                px.fill(&src);
                px.fill(&dst);
                if (tc.depth == 32) {
                    // Sources wholly opaque or transparent, and destinations
                    // likewise, each in turn with the mixed rows.
                    lay_alpha(&src, fills[(w / 3 + alpha) % 3], source_alphas, std::size(source_alphas), px);
                    lay_alpha(&dst, fills[(w + flag) % 3], destination_alphas, std::size(destination_alphas), px);
                }
                ref::put_rect r;
                r.width = w;
                r.height = 2;
                const int32_t sx = 1 + 2 * px.below((src.g.width - w) / 2);
                r.src_x = ref::column_hmirror(column) ? sx + w - 1 : sx;
                r.src_y = ref::column_vmirror(column) ? 2 : 0;
                r.dst_x = 1 + 2 * px.below(3);
                r.dst_y = 1;
                const std::string what = harness::check_put(kernel, m, r, &src, &dst, slot.table);
                if (!what.empty() && failures++ == 0)
                    first = harness::describe(m, r) + ": " + what;
            }
        }
    }
    return first.empty() ? "" : first + " [" + std::to_string(failures) + " runs differ]";
}

TEST(LaneRows, WideRowsAtEveryTurningAlphaMatchTheModel)
{
    harness::pixel_source px(0x1A4E5000u);
    std::vector<std::string> mismatches;
    int32_t runs = 0;
    for (const lane_slot& slot : lane_slots) {
        // The key and no-key columns, forward and mirrored.
        for (const int32_t column : {0, 1, 8, 9}) {
            const std::string what = check_slot(slot, column, px, &runs);
            if (!what.empty())
                mismatches.push_back(std::string(kernel_table_describe(slot.table).name) + " row " +
                                     std::to_string(slot.row) + " column " + std::to_string(column) + ": " + what);
        }
    }
    std::string report;
    for (const std::string& m : mismatches)
        report += "\n  " + m;
    EXPECT_TRUE(mismatches.empty()) << report;
    EXPECT_GT(runs, 0);
}

} // namespace
