// The sweep of one span slot: seeded random pixels with edge values, every
// width 1..11, 16.16 steps forwards, backwards, zero, fractional and
// diagonal, start positions at both ends of their valid range and between,
// the global alphas 0, 1, 127, 128, 254 and random ones, and both
// destination alpha-channel cases at 32 bits; then rows drawn on the graphic
// they sample and, in the fx_solid row, one longer than a thousand pixels;
// then level and sloped rows of many lanes and, in the fx_solid row, sloped
// rows over sources 32767 and 32768 pixels wide, sampled up to their last
// column; then rows listed for one call, apart from their source and on it.
#include <span>
#include <vector>

#include "random_pixels.h"
#include "span_harness.h"

namespace harness {

namespace {

struct step_case {
    int32_t x, y;
};
const step_case step_cases[] = {
    {65536, 0},      {0, 0},          {-65536, 0}, {32768, 0},      {-24576, 0}, {98304, 0},
    {40000, -30000}, {-70000, 50000}, {0, 65536},  {13107, -13107}, {1, -1},
};
const int32_t span_alphas[] = {0, 1, 127, 128, 254, -1}; // -1: a random alpha
constexpr int32_t source_width = 24, source_height = 14;

// Rows drawn on the graphic they sample, at row 2 of a 24 x 6 graphic: level
// rows that read the row they draw (ahead of, behind and under the pixels
// written), a level row that reads another row, and a sloped row crossing
// the drawn one.
struct own_row_case {
    int32_t src_y, step_x, step_y, dst_x, width;
};
const own_row_case own_row_cases[] = {
    {2 * 65536 + 9000, 40000, 0, 3, 11}, {2 * 65536, -24576, 0, 2, 9},     {2 * 65536 + 65535, 98304, 0, 0, 8},
    {2 * 65536, 65536, 0, 1, 12},        {4 * 65536 + 7, 32768, 0, 5, 11}, {65536, 13107, 16384, 4, 10},
};
constexpr int32_t own_width = 24, own_height = 6;

// Rows long enough to draw many lanes, with a part lane at the end: sloped,
// and level at steps whose lanes take one window of the source row (up to a
// pixel), two (up to two pixels, 50 % among them), or are gathered (above).
struct long_case {
    int32_t step_x, step_y, width;
};
const long_case long_cases[] = {
    // clang-format off
    {40000, -30000, 70}, {-70000, 50000, 37}, {65536, 65536, 50}, {-9000, 1, 61}, {98304, -16384, 29},
    {32768, 0, 70},      {-43690, 0, 67},     {98304, 0, 50},     {131072, 0, 45}, {-131072, 0, 41},
    {131073, 0, 44},     {65536, 0, 83},      {200000, 0, 29},
    // clang-format on
};
constexpr int32_t long_source_width = 96, long_source_height = 64;
// Rows listed for one kernel call, drawn in order, some of them over
// others: level rows of one and two windows and gathered, sloped rows of
// whole and part lanes and shorter than a lane, a single pixel.
const long_case listed_cases[] = {
    // clang-format off
    {32768, 0, 32}, {65536, 0, 20},  {-43690, 0, 17}, {131073, 0, 9},  {40000, -30000, 47}, {-70000, 50000, 13},
    {56756, -32768, 5}, {0, 0, 1}, {98304, -16384, 29}, {56756, 32768, 8}, {-9000, 1, 61},
    // clang-format on
};
constexpr int32_t listed_width = 64, listed_height = 7;
// Sources as wide as sampled indexes can be worked out in 16-bit halves,
// and one pixel wider, sampled up to their last column.
const int32_t widest_sources[] = {32767, 32768};
// Longer than the walk's map of sampled columns, which it then draws in parts.
constexpr int32_t long_row = 1030;

// A start position whose samples over `width` pixels all lie in [0, size):
// `where` 0 puts them as low as they go, 1 as high, 2 anywhere between.
int32_t start_for(int32_t size, int32_t step, int32_t width, int32_t where, pixel_source& px)
{
    const int64_t reach = (int64_t)step * (width - 1);
    const int64_t lo = reach < 0 ? -reach : 0;
    const int64_t hi = (int64_t)size * 65536 - 1 - (reach > 0 ? reach : 0);
    if (where == 0)
        return (int32_t)lo;
    if (where == 1)
        return (int32_t)hi;
    return (int32_t)(lo + (int64_t)(px.rng() % (uint64_t)(hi - lo + 1)));
}

// The row of an own-row case, drawn at row 2 of the graphic it samples.
ref::span_row own_row(const own_row_case& oc, int32_t run, pixel_source& px)
{
    ref::span_row sr;
    sr.src_x_step = oc.step_x;
    sr.src_y_step = oc.step_y;
    sr.src_x = start_for(own_width, oc.step_x, oc.width, run % 3, px);
    sr.src_y = oc.src_y;
    sr.dst_x = oc.dst_x;
    sr.dst_y = 2;
    sr.width = oc.width;
    return sr;
}

ref::put_mode span_mode(table_class tc, int32_t row, int32_t column, int32_t run, bool flag, pixel_source& px)
{
    ref::put_mode m;
    m.depth = tc.depth;
    m.cls = tc.cls;
    m.row = tc.depth == 8 ? 0 : row;
    m.column = column;
    const int32_t a = span_alphas[run % 6];
    m.alpha = a < 0 ? px.below(255) : a;
    const int32_t top = tc.depth == 16 ? 31 : 255, top_g = tc.depth == 16 ? 63 : 255;
    m.tint_intensity = run % 4 == 0 ? 255 : run % 4 == 1 ? 0 : px.below(256);
    m.tint_r = run % 3 == 0 ? top : px.below(top + 1);
    m.tint_g = run % 3 == 1 ? 0 : px.below(top_g + 1);
    m.tint_b = px.below(top + 1);
    m.dst_alpha_channel = flag;
    m.ghost_table = ref::mean_ghost_table();
    return m;
}

} // namespace

std::string sweep_span_slot(span_kernel kernel, kernel_table_id table, int32_t row, int32_t column)
{
    const table_class tc = class_of(table);
    pixel_source px(0x5BA40000u + (uint32_t)table * 4096u + (uint32_t)row * 16u + (uint32_t)column);
    const int32_t flag_cases = tc.depth == 32 ? 2 : 1;
    const int32_t repeats = 3;
    int32_t run = 0, failures = 0;
    std::string first;
    for (int32_t w = 1; w <= 11; ++w) {
        for (int32_t r = 0; r < repeats; ++r) {
            for (int32_t f = 0; f < flag_cases; ++f, ++run) {
                const ref::put_mode m = span_mode(tc, row, column, run, f == 1, px);
                const step_case st = step_cases[run % (sizeof step_cases / sizeof step_cases[0])];
                test_graphic src, dst;
                src.make(source_width, source_height, tc.depth);
                dst.make(w + 3, 3, tc.depth);
                px.fill(&src);
                px.fill(&dst);
                ref::span_row sr;
                sr.src_x_step = st.x;
                sr.src_y_step = st.y;
                sr.src_x = start_for(source_width, st.x, w, run % 3, px);
                sr.src_y = start_for(source_height, st.y, w, (run / 3) % 3, px);
                sr.dst_x = 1 + px.below(2);
                sr.dst_y = 1;
                sr.width = w;
                const std::string what = check_span(kernel, m, sr, &src, &dst);
                if (what.empty())
                    continue;
                if (failures++ == 0)
                    first = describe(m, ref::put_rect{0, 0, sr.dst_x, sr.dst_y, w, 1}) + " step " +
                            std::to_string(st.x) + "," + std::to_string(st.y) + ": " + what;
            }
        }
    }
    const auto note = [&](const ref::put_mode& m, const ref::span_row& sr, const std::string& what) {
        if (!what.empty() && failures++ == 0)
            first = describe(m, ref::put_rect{0, 0, sr.dst_x, sr.dst_y, sr.width, 1}) + " step " +
                    std::to_string(sr.src_x_step) + "," + std::to_string(sr.src_y_step) + ": " + what;
    };
    for (const own_row_case& oc : own_row_cases) {
        for (int32_t f = 0; f < flag_cases; ++f, ++run) {
            const ref::put_mode m = span_mode(tc, row, column, run, f == 1, px);
            test_graphic one;
            one.make(own_width, own_height, tc.depth);
            px.fill(&one);
            const ref::span_row sr = own_row(oc, run, px);
            note(m, sr, check_span(kernel, m, sr, &one, &one));
        }
    }
    // Where the row is cut does not depend on the rule: the fx_solid slots
    // of each table show it.
    for (int32_t f = 0; f < (row == 0 ? flag_cases : 0); ++f, ++run) {
        const ref::put_mode m = span_mode(tc, row, column, run, f == 1, px);
        test_graphic src, dst;
        src.make(source_width, 2, tc.depth);
        dst.make(long_row + 3, 2, tc.depth);
        px.fill(&src);
        px.fill(&dst);
        ref::span_row sr;
        sr.src_x_step = (source_width * 65536 - 1) / (long_row - 1);
        sr.src_y_step = 0;
        sr.src_x = 0;
        sr.src_y = 65536 + 300;
        sr.dst_x = 2;
        sr.dst_y = 1;
        sr.width = long_row;
        note(m, sr, check_span(kernel, m, sr, &src, &dst));
    }
    for (const long_case& sc : long_cases) {
        for (int32_t f = 0; f < flag_cases; ++f, ++run) {
            const ref::put_mode m = span_mode(tc, row, column, run, f == 1, px);
            test_graphic src, dst;
            src.make(long_source_width, long_source_height, tc.depth);
            dst.make(sc.width + 3, 3, tc.depth);
            px.fill(&src);
            px.fill(&dst);
            ref::span_row sr;
            sr.src_x_step = sc.step_x;
            sr.src_y_step = sc.step_y;
            sr.src_x = start_for(long_source_width, sc.step_x, sc.width, run % 3, px);
            sr.src_y = start_for(long_source_height, sc.step_y, sc.width, (run / 3) % 3, px);
            sr.dst_x = 1 + px.below(2);
            sr.dst_y = 1;
            sr.width = sc.width;
            note(m, sr, check_span(kernel, m, sr, &src, &dst));
        }
    }
    for (const int32_t wide : row == 0 ? std::span<const int32_t>(widest_sources) : std::span<const int32_t>{}) {
        const ref::put_mode m = span_mode(tc, row, column, run++, tc.depth == 32, px);
        test_graphic src, dst;
        src.make(wide, 3, tc.depth);
        dst.make(43, 2, tc.depth);
        px.fill(&src);
        px.fill(&dst);
        ref::span_row sr;
        sr.src_x_step = 65536 + 1000;
        sr.src_y_step = 3000;
        sr.width = 40;
        sr.src_x = start_for(wide, sr.src_x_step, sr.width, 1, px);
        sr.src_y = start_for(3, sr.src_y_step, sr.width, 2, px);
        sr.dst_x = 2;
        sr.dst_y = 1;
        note(m, sr, check_span(kernel, m, sr, &src, &dst));
    }
    const auto note_list = [&](const ref::put_mode& m, const char* which, const std::string& what) {
        if (!what.empty() && failures++ == 0)
            first = describe(m, ref::put_rect{0, 0, 0, 0, 0, 0}) + " " + which + ": " + what;
    };
    for (int32_t f = 0; f < flag_cases; ++f, ++run) {
        const ref::put_mode m = span_mode(tc, row, column, run, f == 1, px);
        test_graphic src, dst;
        src.make(long_source_width, long_source_height, tc.depth);
        dst.make(listed_width, listed_height, tc.depth);
        px.fill(&src);
        px.fill(&dst);
        std::vector<ref::span_row> rows;
        for (size_t i = 0; i < sizeof listed_cases / sizeof listed_cases[0]; ++i) {
            const long_case& lc = listed_cases[i];
            ref::span_row sr;
            sr.src_x_step = lc.step_x;
            sr.src_y_step = lc.step_y;
            sr.width = lc.width;
            sr.src_x = start_for(long_source_width, lc.step_x, lc.width, run % 3, px);
            sr.src_y = start_for(long_source_height, lc.step_y, lc.width, 2, px);
            sr.dst_x = px.below(listed_width - lc.width + 1);
            sr.dst_y = static_cast<int32_t>(i) % listed_height;
            rows.push_back(sr);
        }
        note_list(m, "listed rows", check_span_list(kernel, m, rows, &src, &dst));
    }
    for (int32_t f = 0; f < flag_cases; ++f, ++run) {
        const ref::put_mode m = span_mode(tc, row, column, run, f == 1, px);
        test_graphic one;
        one.make(own_width, own_height, tc.depth);
        px.fill(&one);
        std::vector<ref::span_row> rows;
        for (const own_row_case& oc : own_row_cases)
            rows.push_back(own_row(oc, run, px));
        note_list(m, "listed rows on the graphic they sample", check_span_list(kernel, m, rows, &one, &one));
    }
    if (failures == 0)
        return "";
    return first + " [" + std::to_string(failures) + " of " + std::to_string(run) + " runs differ]";
}

} // namespace harness
