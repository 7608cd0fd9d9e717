// The walk every span kernel shares: one destination row of a scaled or
// rotated blit, sampling the source at 16.16 positions. A kernel is
// span_walk (or span_walk_by_dst_alpha) instantiated with the same pixel
// rules the put kernels use (put/put_walk.h describes them), so a blend
// mode's color is written once for puts and spans.
//
// The dispatcher has clipped the row and trimmed its samples: every position
// read lies inside the source and every pixel written inside the
// destination, so the walk checks nothing.
//
// A level row (no vertical step: every row of a scaled blit, and a rotated
// blit's rows at angle 0) reads one source row. When that source row and the
// destination pixels it draws do not share a byte, no pixel can see another's
// result: the row is drawn from a map of its sampled columns, in the lanes and
// value form of the put's plain pass, with the same bits. A sloped row reads
// across source rows: when no byte of the source meets its pixels it is
// drawn in lanes too (span/span_lanes.h). Every other row is drawn pixel by
// pixel in order.
#pragma once

#include <stdint.h>

#include "put/put_walk.h"
#include "span/span_columns.h"
#include "span/span_lanes.h"
#include "tables/blit_state.h"

// Whether the `count` source pixels from `first` and the `width` destination
// pixels from `dst` share a byte, in 64-bit byte addresses.
template <typename Pixel>
inline bool span_row_bytes_meet(const Pixel* first, int64_t count, const Pixel* dst, int64_t width)
{
    const int64_t size = static_cast<int64_t>(sizeof(Pixel));
    const int64_t src_begin = static_cast<int64_t>(reinterpret_cast<uintptr_t>(first));
    const int64_t dst_begin = static_cast<int64_t>(reinterpret_cast<uintptr_t>(dst));
    return src_begin < dst_begin + width * size && dst_begin < src_begin + count * size;
}

// A level row whose source row and destination do not meet: destination
// pixel i takes source column map.column[i], whole lanes first where the rule
// has them (from windows of the row where the map has them), then the value
// form.
template <typename Rule>
inline void draw_level_row(const Rule& rule, const typename Rule::pixel* line, const span_column_map& map,
                           typename Rule::pixel* __restrict dst)
{
    const int32_t width = map.key.width();
    int32_t i = 0;
#if defined(__x86_64__)
    if constexpr (has_span_lanes<Rule>) {
        if (map.windows != 0)
            i = draw_laid_lanes(rule, line, map, dst);
        else
            i = draw_gathered_lanes(rule, line, map.column, dst, width);
    }
#endif
    for (; i < width; ++i)
        dst[i] = rule_value(rule, line[map.column[i]], dst[i]);
}

// The rows other than a short level row that does not meet its source:
// level rows longer than the map, sloped rows and rows that meet their
// source. Out of line, so that the short level rows, every row of most
// scaled blits, keep a small frame.
template <typename Rule>
__attribute__((noinline)) void sample_other_row(const Rule& rule, const typename Rule::pixel* src, int64_t src_width,
                                                typename Rule::pixel* dst, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, int32_t width)
{
    using pixel = typename Rule::pixel;
    int32_t i = 0;
    if (dv == 0) {
        const pixel* line = src + (static_cast<int64_t>(static_cast<int32_t>(v) >> 16) * src_width);
        if (!span_row_bytes_meet(line, src_width, dst, width)) {
            for (int32_t done = 0; done < width; done += span_map_pixels) {
                const int32_t n = width - done < span_map_pixels ? width - done : span_map_pixels;
                draw_level_row(
                    rule, line,
                    span_columns_of(u, du, n, static_cast<int32_t>(src_width), static_cast<int32_t>(sizeof(pixel))),
                    dst + done);
                u += du * static_cast<uint32_t>(n);
            }
            return;
        }
    }
#if defined(__x86_64__)
    // A sloped row reads across source rows: lanes where the whole source
    // and the row's pixels do not meet.
    else if constexpr (has_span_lanes<Rule>) {
        const int64_t src_height = blit_state.src_graphic->height;
        if (src_width < 32768 && !span_row_bytes_meet(src, src_width * src_height, dst, width)) {
            if constexpr (sizeof(pixel) == 4) {
                if (span_row_level >= span_rows_permute) {
                    i = draw_sloped_gathered(rule, src, static_cast<int32_t>(src_width), u, v, du, dv, dst, width);
                    u += du * static_cast<uint32_t>(i);
                    v += dv * static_cast<uint32_t>(i);
                }
            }
            const int32_t lanes =
                draw_sloped_lanes(rule, src, static_cast<int32_t>(src_width), u, v, du, dv, dst + i, width - i);
            u += du * static_cast<uint32_t>(lanes);
            v += dv * static_cast<uint32_t>(lanes);
            i += lanes;
        }
    }
#endif
    for (; i < width; ++i) {
        const int64_t col = static_cast<int32_t>(u) >> 16;
        const int64_t row = static_cast<int32_t>(v) >> 16;
        rule(src[row * src_width + col], &dst[i]);
        u += du;
        v += dv;
    }
}

template <typename Rule>
inline void sample_row(const Rule& rule)
{
    using pixel = typename Rule::pixel;
    blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    const int64_t src_width = st.src_graphic->width;
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels) +
                 (static_cast<int64_t>(st.dst_y) * st.dst_graphic->width + st.dst_x);
    // Positions advance with wrap-around arithmetic; the arithmetic shift of
    // the signed position gives the floor of the sampled column and row.
    const uint32_t u = static_cast<uint32_t>(st.src_x);
    const uint32_t v = static_cast<uint32_t>(st.src_y);
    const uint32_t du = static_cast<uint32_t>(st.src_x_step);
    const uint32_t dv = static_cast<uint32_t>(st.src_y_step);
    const int32_t width = st.blit_width;
    if (width <= 0)
        return;
    // Both positions end advanced by every pixel of the row, whichever way
    // it is drawn. They are worked out one at a time: the dispatcher has
    // just stored them one at a time, and a single load of both would have
    // to wait for those stores to land.
    st.src_x = static_cast<int32_t>(u + du * static_cast<uint32_t>(width));
    if (dv == 0 && width <= span_map_pixels) {
        const pixel* line = src + (static_cast<int64_t>(static_cast<int32_t>(v) >> 16) * src_width);
        if (!span_row_bytes_meet(line, src_width, dst, width)) {
            draw_level_row(
                rule, line,
                span_columns_of(u, du, width, static_cast<int32_t>(src_width), static_cast<int32_t>(sizeof(pixel))),
                dst);
            return;
        }
    }
    if (dv != 0)
        st.src_y = static_cast<int32_t>(v + dv * static_cast<uint32_t>(width));
    sample_other_row(rule, src, src_width, dst, u, v, du, dv, width);
}

// A span kernel with one pixel rule.
template <typename Rule>
void span_walk()
{
    const Rule rule;
    sample_row(rule);
}

// A 32-bit span kernel whose rule depends on the destination's alpha-channel
// flag: read once per row, then one of two walks runs.
template <template <bool> class Rule>
void span_walk_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        sample_row(rule);
    } else {
        const Rule<false> rule;
        sample_row(rule);
    }
}
