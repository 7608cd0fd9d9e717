// The put rows drawn in lanes (x86-64) against the reference model, at
// every register width the processor has (put/lane_rows.h): rows of 12 to
// 141 pixels from odd source columns onto destinations at every alignment,
// so that every width of vector, the pixels drawn apart before aligned
// vectors and the scalar tail all draw, at every global alpha and tint
// where the arithmetic turns, onto destinations with and without an alpha
// channel. The 32-bit pixels carry the alpha bytes the weighted rules turn
// on, at random or the same across a row (a lane then takes its shortcuts:
// a source wholly opaque or transparent, a destination wholly opaque or
// transparent). On i386 the same slots draw in the value form, checked the
// same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/kernels/put/lane_rows.h"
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
    {kernel_table_id::put_16a, row_solid},             {kernel_table_id::put_16a, row_additiveblend},
    {kernel_table_id::put_16a, row_subtractiveblend},  {kernel_table_id::put_16a, row_multiplyblend},
    {kernel_table_id::put_16a, row_screenblend},       {kernel_table_id::put_16a, row_averageblend},
    {kernel_table_id::put_16a, row_andblend},          {kernel_table_id::put_16a, row_xorblend},
    {kernel_table_id::put_16a, row_rbblend},           {kernel_table_id::put_16a, row_ginvert},
    {kernel_table_id::put_16, row_additiveblend},      {kernel_table_id::put_16, row_screenblend},
    {kernel_table_id::put_16, row_orblend},            {kernel_table_id::put_16, row_invert},
    {kernel_table_id::put_32, row_additiveblend},      {kernel_table_id::put_32, row_subtractiveblend},
    {kernel_table_id::put_32, row_multiplyblend},      {kernel_table_id::put_32, row_averageblend},
    {kernel_table_id::put_32, row_xorblend},           {kernel_table_id::put_32, row_invert},
    {kernel_table_id::put_32, row_rginvert},           {kernel_table_id::put_32, row_bblend},
    // The one-operand modes, luminance and tint, in every class.
    {kernel_table_id::put_16, row_grayscale},          {kernel_table_id::put_16, row_rscale},
    {kernel_table_id::put_16, row_gbscale},            {kernel_table_id::put_16, row_tint},
    {kernel_table_id::put_16a, row_grayscale},         {kernel_table_id::put_16a, row_bscale},
    {kernel_table_id::put_16a, row_rgscale},           {kernel_table_id::put_16a, row_tint},
    {kernel_table_id::put_32, row_grayscale},          {kernel_table_id::put_32, row_gscale},
    {kernel_table_id::put_32, row_rbscale},            {kernel_table_id::put_32, row_tint},
    {kernel_table_id::put_32a, row_grayscale},         {kernel_table_id::put_32a, row_rscale},
    {kernel_table_id::put_32a, row_tint},              {kernel_table_id::put_32p, row_grayscale},
    {kernel_table_id::put_32p, row_gbscale},           {kernel_table_id::put_32p, row_tint},
    {kernel_table_id::put_32pa, row_bscale},           {kernel_table_id::put_32pa, row_tint},
};
// clang-format on

// Up to the widest vector (32 pixels of 16 bits), a half and a quarter of
// one and a tail; and rows long enough for the first pixels to be drawn
// apart, so the wide vectors meet the destination aligned.
const int32_t widths[] = {12, 15, 17, 24, 31, 33, 40, 47, 56, 63, 71, 100, 141};
const int32_t global_alphas[] = {0, 1, 127, 128, 254};
const uint32_t source_alphas[] = {0, 1, 127, 128, 254, 255};
const uint32_t destination_alphas[] = {0, 1, 2, 64, 127, 128, 254, 255};
// Tint intensities where the step turns, with tint colors at the ends of
// their channels or anywhere within them.
const int32_t tint_intensities[] = {0, 1, 127, 128, 255};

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
                const int32_t top = tc.depth == 16 ? 31 : 255, top_g = tc.depth == 16 ? 63 : 255;
                m.tint_intensity = tint_intensities[(w + flag) % std::size(tint_intensities)];
                m.tint_r = w % 3 == 0 ? top : px.below(top + 1);
                m.tint_g = w % 3 == 1 ? 0 : px.below(top_g + 1);
                m.tint_b = w % 3 == 2 ? top : px.below(top + 1);
                test_graphic src, dst;
                src.make(w + 3 + px.below(4), 3, tc.depth);
                dst.make(w + 40, 4, tc.depth);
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
                // Every destination alignment up to 64 bytes.
                r.dst_x = px.below(33);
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
    const int32_t saved = lane_row_level;
    std::vector<std::string> mismatches;
    int32_t runs = 0;
    for (int32_t level = lane_rows_sse2; level <= keyed_row_level_supported(); ++level) {
        lane_row_level = level;
        harness::pixel_source px(0x1A4E5000u + static_cast<uint32_t>(level));
        for (const lane_slot& slot : lane_slots) {
            // The key and no-key columns, forward and mirrored.
            for (const int32_t column : {0, 1, 8, 9}) {
                const std::string what = check_slot(slot, column, px, &runs);
                if (!what.empty())
                    mismatches.push_back("level " + std::to_string(level) + ", " +
                                         kernel_table_describe(slot.table).name + " row " + std::to_string(slot.row) +
                                         " column " + std::to_string(column) + ": " + what);
            }
        }
    }
    lane_row_level = saved;
    std::string report;
    for (const std::string& m : mismatches)
        report += "\n  " + m;
    EXPECT_TRUE(mismatches.empty()) << report;
    EXPECT_GT(runs, 0);
}

} // namespace
