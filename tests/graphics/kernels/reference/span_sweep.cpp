// The sweep of one span slot: seeded random pixels with edge values, every
// width 1..11, 16.16 steps forwards, backwards, zero, fractional and
// diagonal, start positions at both ends of their valid range and between,
// the global alphas 0, 1, 127, 128, 254 and random ones, and both
// destination alpha-channel cases at 32 bits.
#include "random_pixels.h"
#include "span_harness.h"

namespace harness {

namespace {

struct step_case {
    int32_t x, y;
};
const step_case step_cases[] = {
    {65536, 0}, {0, 0}, {-65536, 0}, {32768, 0}, {-24576, 0}, {98304, 0},
    {40000, -30000}, {-70000, 50000}, {0, 65536}, {13107, -13107}, {1, -1},
};
const int32_t span_alphas[] = {0, 1, 127, 128, 254, -1};   // -1: a random alpha
constexpr int32_t source_width = 24, source_height = 14;

// A start position whose samples over `width` pixels all lie in [0, size):
// `where` 0 puts them as low as they go, 1 as high, 2 anywhere between.
int32_t start_for(int32_t size, int32_t step, int32_t width, int32_t where, pixel_source& px) {
    const int64_t reach = (int64_t)step * (width - 1);
    const int64_t lo = reach < 0 ? -reach : 0;
    const int64_t hi = (int64_t)size * 65536 - 1 - (reach > 0 ? reach : 0);
    if (where == 0) return (int32_t)lo;
    if (where == 1) return (int32_t)hi;
    return (int32_t)(lo + (int64_t)(px.rng() % (uint64_t)(hi - lo + 1)));
}

ref::put_mode span_mode(table_class tc, int32_t row, int32_t column, int32_t run, bool flag, pixel_source& px) {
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

}  // namespace

std::string sweep_span_slot(span_kernel kernel, kernel_table_id table, int32_t row, int32_t column) {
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
                if (what.empty()) continue;
                if (failures++ == 0)
                    first = describe(m, ref::put_rect{0, 0, sr.dst_x, sr.dst_y, w, 1}) + " step " +
                            std::to_string(st.x) + "," + std::to_string(st.y) + ": " + what;
            }
        }
    }
    if (failures == 0) return "";
    return first + " [" + std::to_string(failures) + " of " + std::to_string(run) + " runs differ]";
}

}  // namespace harness
