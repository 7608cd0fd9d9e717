// The walk every span kernel shares: one destination row of a scaled or
// rotated blit, sampling the source at 16.16 positions. A kernel is
// span_walk (or span_walk_by_dst_alpha) instantiated with the same pixel
// rules the put kernels use (put/put_walk.h describes them), so a blend
// mode's colour is written once for puts and spans.
//
// The dispatcher has clipped the row and trimmed its samples: every position
// read lies inside the source and every pixel written inside the
// destination, so the walk checks nothing.
//
// A level row (no vertical step: every row of a scaled blit, and a rotated
// blit's rows at angle 0) reads one source row. When that source row and the
// destination pixels it draws do not share a byte, no pixel can see another's
// result: the row is drawn from a map of its sampled columns, in the lanes and
// value form of the put's plain pass, with the same bits. Every other row is
// drawn pixel by pixel in order.
#pragma once

#include <stdint.h>

#include "put/put_walk.h"
#include "tables/blit_state.h"

// The sampled columns of a level row. The rows of one scaled blit share
// their start, step and width, so the first row makes the map and the others
// read it; rows longer than the map are drawn a map's length at a time.
inline constexpr int32_t span_map_pixels = 1024;
struct span_column_map {
    uint32_t u = 0, du = 0;
    int32_t width = 0;   // 0: no map yet
    uint32_t column[span_map_pixels];
};
// Kernel-private: blitting is single-threaded and never reentrant.
inline span_column_map span_sampled_columns;

// The columns of `width` (1 .. span_map_pixels) samples from u by du. Every
// sample lies inside the source, so each column is a non-negative index.
inline const uint32_t* span_columns_of(uint32_t u, uint32_t du, int32_t width) {
    span_column_map& map = span_sampled_columns;
    if (map.width != width || map.u != u || map.du != du) {
        map.u = u;
        map.du = du;
        map.width = width;
        for (int32_t i = 0; i < width; ++i) {
            map.column[i] = static_cast<uint32_t>(static_cast<int32_t>(u) >> 16);
            u += du;
        }
    }
    return map.column;
}

// Whether the bytes of source row `line` (all `src_width` pixels of it) and
// the `width` destination pixels from `dst` meet, in 64-bit byte addresses.
template <typename Pixel>
inline bool span_row_bytes_meet(const Pixel* line, int64_t src_width, const Pixel* dst, int64_t width) {
    const int64_t size = static_cast<int64_t>(sizeof(Pixel));
    const int64_t src_begin = static_cast<int64_t>(reinterpret_cast<uintptr_t>(line));
    const int64_t dst_begin = static_cast<int64_t>(reinterpret_cast<uintptr_t>(dst));
    return src_begin < dst_begin + width * size && dst_begin < src_begin + src_width * size;
}

#if defined(__x86_64__)
// One lane of source pixels at the mapped columns.
template <typename Pixel>
inline __m128i span_gather_lane(const Pixel* line, const uint32_t* col) {
    if constexpr (sizeof(Pixel) == 4) {
        return _mm_setr_epi32(static_cast<int32_t>(line[col[0]]), static_cast<int32_t>(line[col[1]]),
                              static_cast<int32_t>(line[col[2]]), static_cast<int32_t>(line[col[3]]));
    } else {
        static_assert(sizeof(Pixel) == 2, "lanes serve 16- and 32-bit pixels");
        return _mm_setr_epi16(static_cast<int16_t>(line[col[0]]), static_cast<int16_t>(line[col[1]]),
                              static_cast<int16_t>(line[col[2]]), static_cast<int16_t>(line[col[3]]),
                              static_cast<int16_t>(line[col[4]]), static_cast<int16_t>(line[col[5]]),
                              static_cast<int16_t>(line[col[6]]), static_cast<int16_t>(line[col[7]]));
    }
}
#endif

// A level row whose source row and destination do not meet: destination
// pixel i takes source column col[i], whole lanes first where the rule has
// them, then the value form.
template <typename Rule>
inline void draw_level_row(const Rule& rule, const typename Rule::pixel* line, const uint32_t* col,
                           typename Rule::pixel* __restrict dst, int32_t width) {
    int32_t i = 0;
#if defined(__x86_64__)
    if constexpr (has_put_lanes<Rule>) {
        constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(typename Rule::pixel));
        for (; i + n <= width; i += n) put_lane(rule, span_gather_lane(line, col + i), dst + i);
    }
#endif
    for (; i < width; ++i) dst[i] = rule_value(rule, line[col[i]], dst[i]);
}

template <typename Rule>
inline void sample_row(const Rule& rule) {
    using pixel = typename Rule::pixel;
    blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    const int64_t src_width = st.src_graphic->width;
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels) +
                 (static_cast<int64_t>(st.dst_y) * st.dst_graphic->width + st.dst_x);
    // Positions advance with wrap-around arithmetic; the arithmetic shift of
    // the signed position gives the floor of the sampled column and row.
    uint32_t u = static_cast<uint32_t>(st.src_x);
    uint32_t v = static_cast<uint32_t>(st.src_y);
    const uint32_t du = static_cast<uint32_t>(st.src_x_step);
    const uint32_t dv = static_cast<uint32_t>(st.src_y_step);
    const int32_t width = st.blit_width;
    if (width <= 0) return;
    // Both positions end advanced by every pixel of the row, whichever way
    // it is drawn. They are worked out one at a time: the dispatcher has
    // just stored them one at a time, and a single load of both would have
    // to wait for those stores to land.
    st.src_x = static_cast<int32_t>(u + du * static_cast<uint32_t>(width));
    if (dv != 0) st.src_y = static_cast<int32_t>(v + dv * static_cast<uint32_t>(width));
    if (dv == 0) {
        const pixel* line = src + (static_cast<int64_t>(static_cast<int32_t>(v) >> 16) * src_width);
        if (!span_row_bytes_meet(line, src_width, dst, width)) {
            for (int32_t done = 0; done < width; done += span_map_pixels) {
                const int32_t n = width - done < span_map_pixels ? width - done : span_map_pixels;
                draw_level_row(rule, line, span_columns_of(u, du, n), dst + done, n);
                u += du * static_cast<uint32_t>(n);
            }
            return;
        }
    }
    for (int32_t i = 0; i < width; ++i) {
        const int64_t col = static_cast<int32_t>(u) >> 16;
        const int64_t row = static_cast<int32_t>(v) >> 16;
        rule(src[row * src_width + col], &dst[i]);
        u += du;
        v += dv;
    }
}

// A span kernel with one pixel rule.
template <typename Rule>
void span_walk() {
    const Rule rule;
    sample_row(rule);
}

// A 32-bit span kernel whose rule depends on the destination's alpha-channel
// flag: read once per row, then one of two walks runs.
template <template <bool> class Rule>
void span_walk_by_dst_alpha() {
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        sample_row(rule);
    } else {
        const Rule<false> rule;
        sample_row(rule);
    }
}
