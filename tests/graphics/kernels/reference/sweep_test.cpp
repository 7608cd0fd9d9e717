// Every filled slot of every kernel table against the reference model:
// seeded random pixels with edge values, every width 1..11 (both
// passes, every remainder), heights 1..5, wider rows on each side of the
// 4- and 8-pixel vector boundaries up to 40 from odd start columns, several global alphas, both
// destination alpha-channel cases, and blits of a graphic onto itself with
// overlapping rectangles; tile slots over several source sizes and start
// positions, wide rectangles over narrow and wide sources, and graphics
// tiled onto themselves. Slots holding the shared placeholder (those of a
// table defined before its kernels land; no table has any now) are skipped;
// span slots go through the span sweep (span_sweep.cpp).
#include <gtest/gtest.h>

#include <iterator>
#include <span>

#include "graphics/kernels/put/keyed_rows.h"
#include "kernel_harness.h"
#include "mmx_differences.h"
#include "random_pixels.h"
#include "span_harness.h"
#include "tile_harness.h"

namespace {

using harness::test_graphic;

const int32_t sweep_widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Rows of separate graphics are drawn in vector lanes of four 32-bit or
// eight 16-bit pixels, two lanes a step, then a tail: widths one below, at
// and one above those multiples.
const int32_t wide_widths[] = {12, 15, 16, 17, 23, 24, 25, 31, 32, 33, 39, 40};
const int32_t sweep_alphas[] = {0, 1, 127, 128, 254, -1}; // -1: a random alpha
const int32_t tint_intensities[] = {0, 1, 128, 255, -1};

// Alpha bytes forced into the pixels of the 32-bit alpha tables, where the
// rules turn: transparent, the smallest weights, half, nearly and fully
// opaque; the destination list adds the small alphas the composite erodes
// and also serves a graphic blitted onto itself.
const uint32_t source_alphas[] = {0, 1, 128, 254, 255};
const uint32_t destination_alphas[] = {0, 1, 2, 16, 64, 128, 254, 255};

struct overlap_case {
    int32_t width, height, dx, dy;
};
const overlap_case overlap_cases[] = {
    // clang-format off
    {3, 1, 1, 0}, {5, 3, -1, 0}, {6, 3, 0, 1}, {9, 3, 0, -1}, {5, 1, 2, 1}, {9, 3, -3, -1}, {6, 3, 1, 1},
    // Destination up and right: the second pass reads pixels the first pass
    // wrote in later rows, so only the two-pass order gives these results.
    {6, 3, 1, -1}, {9, 2, 2, -1},
    // clang-format on
};

// Mode of a run: alpha, tint and flag drawn from the lists by the run number.
ref::put_mode sweep_mode(harness::table_class tc, int32_t row, int32_t column, int32_t run, bool flag,
                         harness::pixel_source& px)
{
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
ref::put_rect rect_at(int32_t column, int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h)
{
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
std::string sweep_slot(put_kernel kernel, kernel_table_id table, int32_t row, int32_t column)
{
    const harness::table_class tc = harness::class_of(table);
    harness::pixel_source px(0x5EED0000u + (uint32_t)table * 4096u + (uint32_t)row * 16u + (uint32_t)column);
    const int32_t flag_cases = tc.depth == 32 ? 2 : 1;
    const bool alpha_pixels = tc.depth == 32 && tc.cls != ref::opaque;
    int32_t run = 0;
    int32_t failures = 0;
    std::string first;
    auto note = [&](const std::string& what, const ref::put_mode& m, const ref::put_rect& r) {
        if (what.empty())
            return;
        if (failures++ == 0)
            first = harness::describe(m, r) + ": " + what;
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
                if (alpha_pixels) {
                    px.force_alpha(&src, source_alphas);
                    px.force_alpha(&dst, destination_alphas);
                }
                const ref::put_rect r = rect_at(column, px.below(src.g.width - w + 1), px.below(src.g.height - h + 1),
                                                1 + px.below(2), 1, w, h);
                note(harness::check_put(kernel, m, r, &src, &dst, table), m, r);
            }
        }
    }
    // Wide rows, two high, at odd source and destination columns; the modes
    // are drawn by width so that every alpha meets both destination flags.
    for (int32_t k = 0; k < static_cast<int32_t>(std::size(wide_widths)); ++k) {
        const int32_t w = wide_widths[k];
        for (int32_t f = 0; f < flag_cases; ++f, ++run) {
            const ref::put_mode m = sweep_mode(tc, row, column, k + 3 * f, f == 1, px);
            test_graphic src, dst;
            src.make(w + 1 + px.below(5), 3, tc.depth);
            dst.make(w + 6, 4, tc.depth);
            px.fill(&src);
            px.fill(&dst);
            if (alpha_pixels) {
                px.force_alpha(&src, source_alphas);
                px.force_alpha(&dst, destination_alphas);
            }
            const ref::put_rect r =
                rect_at(column, px.below(src.g.width - w + 1), px.below(2), 1 + px.below(5), 1, w, 2);
            note(harness::check_put(kernel, m, r, &src, &dst, table), m, r);
        }
    }
    const kernel_table_id twin = harness::plain_put_table(tc.depth, tc.cls);
    const bool plain_order =
        table == twin || !mmx_differences::overlap_follows_the_vector_order(table, twin, row, column);
    for (const overlap_case& oc : plain_order ? overlap_cases : std::span<const overlap_case>{}) {
        for (int32_t f = 0; f < flag_cases; ++f, ++run) {
            const ref::put_mode m = sweep_mode(tc, row, column, run, f == 1, px);
            test_graphic one;
            one.make(oc.width + 8, oc.height + 4, tc.depth);
            px.fill(&one);
            if (alpha_pixels)
                px.force_alpha(&one, destination_alphas);
            const ref::put_rect r = rect_at(column, 4, 2, 4 + oc.dx, 2 + oc.dy, oc.width, oc.height);
            note(harness::check_put(kernel, m, r, &one, &one), m, r);
        }
    }
    if (failures == 0)
        return "";
    return first + " [" + std::to_string(failures) + " of " + std::to_string(run) + " runs differ]";
}

// Tile sources: one pixel (both wraps at every step), one column, a small
// odd rectangle and a larger square; start columns and rows at 0, the
// middle and the last.
struct tile_size {
    int32_t width, height;
};
const tile_size tile_sizes[] = {{1, 1}, {1, 7}, {5, 3}, {8, 8}};

// Wide rectangles over narrow and wide sources, so that rows run long
// between the wraps and narrow sources repeat many times a row: each source
// width with the start column at 0, the middle and the last, two rectangle
// widths from wide_widths for each.
const int32_t wide_tile_widths[] = {1, 3, 7, 16, 33};

// A graphic tiled onto itself: the source is the whole graphic and the
// rectangle lies inside it, each of its rows reading its own row of the
// graphic past the wrap, so later pixels read what earlier ones wrote.
struct self_tile_case {
    int32_t width, height; // the graphic, which is also the source
    int32_t x0, y0, w, h, start_col, start_row;
};
const self_tile_case self_tile_cases[] = {
    {9, 5, 2, 1, 6, 3, 7, 1},
    {7, 4, 0, 0, 7, 4, 1, 0},
    {13, 3, 1, 0, 12, 3, 5, 0},
    {20, 2, 0, 1, 20, 1, 19, 1},
};

// Every run of one tile slot: each source size with every rectangle width
// 1..11 and height 1..5, the nine start positions taken in turn, both
// destination alpha-channel cases alternating at 32 bits; then wide
// rectangles. A slot holding a plain kernel must leave blit_state as it was
// handed over, and is also run on graphics tiled onto themselves.
std::string sweep_tile_slot(tile_kernel kernel, kernel_table_id table, int32_t row, int32_t tile_column)
{
    const harness::table_class tc = harness::class_of(table);
    harness::pixel_source px(0x711E0000u + (uint32_t)table * 4096u + (uint32_t)row * 16u + (uint32_t)tile_column);
    const bool alpha_pixels = tc.depth == 32 && tc.cls != ref::opaque;
    const bool plain_kernel = kernel == kernel_slot(harness::plain_tile_table(tc.depth, tc.cls), row, tile_column);
    int32_t run = 0;
    int32_t failures = 0;
    std::string first;
    auto one_run = [&](const ref::put_mode& m, const ref::tile_rect& r, test_graphic* src, test_graphic* dst) {
        const harness::tile_expectation differs = [&](uint32_t s, uint32_t d, uint32_t model) {
            return mmx_differences::tile_pixel_of_mmx_slot(table, row, tile_column, m.dst_alpha_channel, m.alpha, s, d,
                                                           model);
        };
        std::string what = harness::check_tile(kernel, m, r, src, dst, src == dst ? nullptr : differs);
        if (what.empty() && plain_kernel && !harness::tile_kernel_left_blit_state_alone())
            what = "changed a cell of blit_state";
        if (!what.empty() && failures++ == 0)
            first = harness::describe_tile(m, r, src->g.width, src->g.height) + ": " + what;
    };
    auto fill = [&](test_graphic* src, test_graphic* dst) {
        px.fill(src);
        px.fill(dst);
        if (alpha_pixels) {
            px.force_alpha(src, source_alphas);
            px.force_alpha(dst, destination_alphas);
        }
    };
    for (const tile_size& size : tile_sizes) {
        for (int32_t w = 1; w <= 11; ++w) {
            for (int32_t h = 1; h <= 5; ++h, ++run) {
                const int32_t starts = run % 9;
                const int32_t cols[] = {0, size.width / 2, size.width - 1};
                const int32_t rows[] = {0, size.height / 2, size.height - 1};
                const bool flag = tc.depth == 32 && (run / 9) % 2 == 1;
                ref::put_mode m = sweep_mode(tc, row, ref::put_column_of_tile(tile_column), run, flag, px);
                test_graphic src, dst;
                src.make(size.width, size.height, tc.depth);
                dst.make(w + 3, h + 2, tc.depth);
                fill(&src, &dst);
                ref::tile_rect r;
                r.x0 = 1 + px.below(2);
                r.y0 = 1;
                r.width = w;
                r.height = h;
                r.start_col = cols[starts % 3];
                r.start_row = rows[starts / 3];
                one_run(m, r, &src, &dst);
            }
        }
    }
    int32_t wide = 0;
    for (int32_t sw : wide_tile_widths) {
        for (int32_t start = 0; start < 3; ++start) {
            for (int32_t i = 0; i < 2; ++i, ++run, ++wide) {
                const int32_t w = wide_widths[wide % std::size(wide_widths)];
                const int32_t sh = 1 + wide % 4, h = 3;
                const int32_t cols[] = {0, sw / 2, sw - 1};
                const int32_t rows[] = {0, sh / 2, sh - 1};
                const bool flag = tc.depth == 32 && wide % 2 == 1;
                ref::put_mode m = sweep_mode(tc, row, ref::put_column_of_tile(tile_column), run, flag, px);
                test_graphic src, dst;
                src.make(sw, sh, tc.depth);
                dst.make(w + 3, h + 2, tc.depth);
                fill(&src, &dst);
                const ref::tile_rect r{1 + px.below(2), 1, w, h, cols[start], rows[(start + i) % 3]};
                one_run(m, r, &src, &dst);
            }
        }
    }
    for (const self_tile_case& sc : plain_kernel ? self_tile_cases : std::span<const self_tile_case>{}) {
        for (int32_t f = 0; f < (tc.depth == 32 ? 2 : 1); ++f, ++run) {
            ref::put_mode m = sweep_mode(tc, row, ref::put_column_of_tile(tile_column), run, f == 1, px);
            test_graphic one;
            one.make(sc.width, sc.height, tc.depth);
            px.fill(&one);
            if (alpha_pixels)
                px.force_alpha(&one, destination_alphas);
            const ref::tile_rect r{sc.x0, sc.y0, sc.w, sc.h, sc.start_col, sc.start_row};
            one_run(m, r, &one, &one);
        }
    }
    if (failures == 0)
        return "";
    return first + " [" + std::to_string(failures) + " of " + std::to_string(run) + " runs differ]";
}

// Key pixels in a source: scattered (about one in three) or in runs of 1-40
// pixels, so groups of every width are all drawn, all kept or mixed.
void punch_keys(test_graphic* g, harness::pixel_source& px, bool runs)
{
    for (int32_t y = 0; y < g->g.height; ++y) {
        bool key = px.below(2) == 0;
        int32_t left = 1 + px.below(40);
        for (int32_t x = 0; x < g->g.width; ++x) {
            if (runs ? key : px.below(3) == 0)
                g->set(x, y, 0);
            if (--left == 0) {
                key = !key;
                left = 1 + px.below(40);
            }
        }
    }
}

// The keyed copies' forward rows have a path per register width
// (keyed_rows.h), and the sweep above reaches only the widest this
// processor has: every level it has, over key-dense sources, rectangles
// 1..70 wide and 3 high that end at the last byte of both buffers, and
// rectangles a few hundred pixels wide at every destination alignment.
TEST(KeyedRowLevels, EveryLevelMatchesTheModel)
{
    const int32_t saved = keyed_row_level;
    std::vector<std::string> mismatches;
    for (int32_t level = keyed_rows_lanes; level <= keyed_row_level_supported(); ++level) {
        keyed_row_level = level;
        for (const kernel_table_id table : {kernel_table_id::put_8, kernel_table_id::put_16, kernel_table_id::put_32}) {
            const harness::table_class tc = harness::class_of(table);
            harness::pixel_source px(0x6E7ED000u + (uint32_t)table * 256u + (uint32_t)level);
            int32_t run = 0;
            // One row of w pixels from column sx of a source to column dx of
            // a destination dst_width wide, checked against the model.
            const auto check_row = [&](put_kernel kernel, const ref::put_mode& m, int32_t column, int32_t sx,
                                       int32_t dx, int32_t w, int32_t dst_width, bool dense_keys) {
                test_graphic src, dst;
                src.make(sx + w, 3, tc.depth);
                dst.make(dst_width, 3, tc.depth);
                px.fill(&src);
                px.fill(&dst);
                punch_keys(&src, px, dense_keys);
                const ref::put_rect r = rect_at(column, sx, 0, dx, 0, w, 3);
                const std::string what = harness::check_put(kernel, m, r, &src, &dst, table);
                if (!what.empty())
                    mismatches.push_back("level " + std::to_string(level) + ", " + harness::describe(m, r) + ": " +
                                         what);
            };
            // Read top down and, vertically mirrored, bottom up.
            for (const int32_t column : {0, column_vmirror_bit})
                for (int32_t w = 1; w <= 70; ++w) {
                    const put_kernel kernel = kernel_slot(table, row_solid, column);
                    for (int32_t f = 0; f < (tc.depth == 32 ? 2 : 1); ++f, ++run) {
                        const ref::put_mode m = sweep_mode(tc, row_solid, column, run, f == 1, px);
                        const int32_t sx = px.below(3), dx = px.below(3);
                        check_row(kernel, m, column, sx, dx, w, dx + w, run % 2 == 0);
                    }
                }
            // Rows of several cache lines, their destination starting at
            // every pixel offset within 32 bytes, so the wide levels' groups
            // meet the row's ends at every alignment.
            for (const int32_t w : {97, 130, 255, 301})
                for (int32_t dx = 0; dx < 32 / (tc.depth / 8); ++dx) {
                    const int32_t column = run % 3 == 0 ? column_vmirror_bit : 0;
                    const put_kernel kernel = kernel_slot(table, row_solid, column);
                    const ref::put_mode m = sweep_mode(tc, row_solid, column, run, tc.depth == 32 && run % 2 == 1, px);
                    ++run;
                    const int32_t sx = px.below(3);
                    check_row(kernel, m, column, sx, dx, w, dx + w + 1, run % 2 == 0);
                }
        }
    }
    keyed_row_level = saved;
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " rows differ, first: " << mismatches.front();
    if (keyed_row_level_supported() == keyed_rows_lanes)
        std::cout << "only the 128-bit lanes run here\n";
}

// Blits as wide as both graphics, whose rows follow one another in memory:
// the copies draw them as one block, top down only.
TEST(WholeWidthBlits, CopiesMatchTheModel)
{
    std::vector<std::string> mismatches;
    for (const kernel_table_id table : {kernel_table_id::put_8, kernel_table_id::put_16, kernel_table_id::put_32}) {
        const harness::table_class tc = harness::class_of(table);
        harness::pixel_source px(0xB10C0000u + (uint32_t)table);
        int32_t run = 0;
        for (const int32_t column : {0, column_vmirror_bit, column_nokey, column_nokey | column_vmirror_bit})
            for (const int32_t w : {1, 7, 16, 33}) {
                for (int32_t f = 0; f < (tc.depth == 32 ? 2 : 1); ++f, ++run) {
                    const ref::put_mode m = sweep_mode(tc, row_solid, column, run, f == 1, px);
                    test_graphic src, dst;
                    src.make(w, 4, tc.depth);
                    dst.make(w, 5, tc.depth);
                    px.fill(&src);
                    px.fill(&dst);
                    const ref::put_rect r = rect_at(column, 0, 1, 0, 1 + px.below(2), w, 3);
                    const std::string what =
                        harness::check_put(kernel_slot(table, row_solid, column), m, r, &src, &dst, table);
                    if (!what.empty())
                        mismatches.push_back(harness::describe(m, r) + ": " + what);
                }
            }
    }
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " blits differ, first: " << mismatches.front();
}

class KernelSweep : public ::testing::TestWithParam<kernel_table_id> {};

TEST_P(KernelSweep, FilledSlotsMatchTheModel)
{
    const kernel_table_id table = GetParam();
    const kernel_table_info& info = kernel_table_describe(table);
    const harness::table_class tc = harness::class_of(table);
    int32_t checked = 0, placeholders = 0;
    std::vector<std::string> unmodelled, unmodelled_kinds, mismatches;
    for (int32_t row = 0; row < info.rows; ++row) {
        for (int32_t column = 0; column < info.columns; ++column) {
            const put_kernel kernel = kernel_slot(table, row, column);
            if (kernel == nullptr)
                continue; // an empty ghost slot no dispatcher reads
            if (kernel == kernel_placeholder) {
                ++placeholders;
                continue;
            }
            const std::string name = harness::kernel_name(kernel);
            const std::string where =
                name + " (" + info.name + " row " + std::to_string(row) + " column " + std::to_string(column) + ")";
            if (info.kind == kernel_kind::span) {
                if (!ref::span_supported(tc.depth, tc.cls, tc.depth == 8 ? 0 : row, column)) {
                    unmodelled.push_back(where);
                    continue;
                }
                ++checked;
                const std::string outcome = harness::sweep_span_slot(kernel, table, row, column);
                if (!outcome.empty())
                    mismatches.push_back(where + ": " + outcome);
                continue;
            }
            const bool tile = info.kind == kernel_kind::tile;
            if (!tile && info.kind != kernel_kind::put) {
                unmodelled_kinds.push_back(where);
                continue;
            }
            const int32_t model_row = tc.depth == 8 ? 0 : row;
            const bool modelled = tile ? ref::tile_supported(tc.depth, tc.cls, model_row, column)
                                       : ref::put_supported(tc.depth, tc.cls, model_row, column);
            if (!modelled) {
                unmodelled.push_back(where);
                continue;
            }
            ++checked;
            const std::string outcome =
                tile ? sweep_tile_slot(kernel, table, row, column) : sweep_slot(kernel, table, row, column);
            if (!outcome.empty())
                mismatches.push_back(where + ": " + outcome);
        }
    }
    std::string report;
    for (const std::string& m : mismatches)
        report += "\n  " + m;
    EXPECT_TRUE(mismatches.empty()) << mismatches.size() << " of " << checked
                                    << " slots differ from the model:" << report;
    EXPECT_TRUE(unmodelled_kinds.empty())
        << unmodelled_kinds.size() << " landed kernels of " << info.name
        << " have no reference model for their kind, first " << unmodelled_kinds.front();
    std::cout << info.name << ": " << checked << " slots checked, " << placeholders << " placeholders\n";
    if (!unmodelled.empty())
        std::cout << info.name << ": " << unmodelled.size() << " filled slots have no model yet, first "
                  << unmodelled.front() << "\n";
    if (checked == 0)
        GTEST_SKIP() << info.name << ": no slot checked (" << placeholders << " placeholders)";
}

std::string table_param_name(const ::testing::TestParamInfo<kernel_table_id>& info)
{
    return kernel_table_describe(info.param).name;
}

std::vector<kernel_table_id> every_table()
{
    std::vector<kernel_table_id> ids;
    for (int32_t t = 0; t < static_cast<int32_t>(kernel_table_id::count); ++t)
        ids.push_back(static_cast<kernel_table_id>(t));
    return ids;
}

INSTANTIATE_TEST_SUITE_P(EveryTable, KernelSweep, ::testing::ValuesIn(every_table()), table_param_name);

} // namespace
