// The walk every span kernel shares: one destination row of a scaled or
// rotated blit, or the rows its renderer listed (span/span_row_list.h),
// sampling the source at 16.16 positions. A kernel is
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
#include "span/span_row_list.h"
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

// What every row of one kernel call shares: the two pixel buffers, their
// widths, and whether they are apart (no byte of the whole source meets the
// destination's rows), in which case no row can meet its source and the
// rows need not be checked one by one.
template <typename Pixel>
struct span_frame {
    const Pixel* src;
    int64_t src_width, src_height;
    Pixel* dst;
    int64_t dst_width;
    bool apart;
};

template <typename Pixel>
inline span_frame<Pixel> span_frame_of(const graphic* source, graphic* target)
{
    span_frame<Pixel> f;
    f.src = static_cast<const Pixel*>(source->pixels);
    f.src_width = source->width;
    f.src_height = source->height;
    f.dst = static_cast<Pixel*>(target->pixels);
    f.dst_width = target->width;
    f.apart = !span_row_bytes_meet(f.src, f.src_width * f.src_height, f.dst, f.dst_width * target->height);
    return f;
}

// The rows other than a short level row that does not meet its source:
// level rows longer than the map, sloped rows and rows that meet their
// source. Out of line, so that the short level rows, every row of most
// scaled blits, keep a small frame.
template <typename Rule>
__attribute__((noinline)) void sample_other_row(const Rule& rule, const span_frame<typename Rule::pixel>& f,
                                                typename Rule::pixel* dst, uint32_t u, uint32_t v, uint32_t du,
                                                uint32_t dv, int32_t width)
{
    using pixel = typename Rule::pixel;
    const pixel* src = f.src;
    const int64_t src_width = f.src_width;
    int32_t i = 0;
    if (dv == 0) {
        const pixel* line = src + (static_cast<int64_t>(static_cast<int32_t>(v) >> 16) * src_width);
        if (f.apart || !span_row_bytes_meet(line, src_width, dst, width)) {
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
        if (src_width < 32768 && (f.apart || !span_row_bytes_meet(src, src_width * f.src_height, dst, width))) {
            if constexpr (span_copy_rule<Rule>::copies) {
                if (span_row_level >= span_rows_permute)
                    draw_sloped_copies8(rule, src, static_cast<int32_t>(src_width), u, v, du, dv, dst, width);
                else
                    draw_sloped_copies(rule, src, static_cast<int32_t>(src_width), u, v, du, dv, dst, width);
                return;
            }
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

// One row of width pixels (at least 1) from (u, v) by (du, dv), drawn from
// destination pixel (x, y) on.
template <typename Rule>
inline void sample_row(const Rule& rule, const span_frame<typename Rule::pixel>& f, uint32_t u, uint32_t v, uint32_t du,
                       uint32_t dv, int32_t x, int32_t y, int32_t width)
{
    using pixel = typename Rule::pixel;
    pixel* dst = f.dst + (static_cast<int64_t>(y) * f.dst_width + x);
    if (dv == 0 && width <= span_map_pixels) {
        const pixel* line = f.src + (static_cast<int64_t>(static_cast<int32_t>(v) >> 16) * f.src_width);
        if (f.apart || !span_row_bytes_meet(line, f.src_width, dst, width)) {
            draw_level_row(
                rule, line,
                span_columns_of(u, du, width, static_cast<int32_t>(f.src_width), static_cast<int32_t>(sizeof(pixel))),
                dst);
            return;
        }
    }
    sample_other_row(rule, f, dst, u, v, du, dv, width);
}

// The rows of one call: the listed ones in order, or else the one row in
// blit_state, whose positions are left advanced past it.
template <typename Rule>
inline void sample_rows(const Rule& rule)
{
    using pixel = typename Rule::pixel;
    blit_state_record& st = blit_state;
    const span_frame<pixel> f = span_frame_of<pixel>(st.src_graphic, st.dst_graphic);
    const span_row_list& list = span_listed_rows;
    const int32_t listed = list.count;
    if (listed != 0) {
        // The level rows of a scaled blit share their start, step and
        // width, and so their map: it is looked up again only when one of
        // them changes, or another row may have made another map.
        const span_column_map& map = span_sampled_columns;
        int32_t mapped_u = 0, mapped_du = 0, mapped_width = 0;
        for (int32_t i = 0; i < listed; ++i) {
            const span_row_operands& r = list.row[i];
            if (r.width <= 0)
                continue;
            if (r.src_y_step == 0 && r.width <= span_map_pixels) {
                pixel* dst = f.dst + (static_cast<int64_t>(r.dst_y) * f.dst_width + r.dst_x);
                const pixel* line = f.src + (static_cast<int64_t>(r.src_y >> 16) * f.src_width);
                if (f.apart || !span_row_bytes_meet(line, f.src_width, dst, r.width)) {
                    if (r.src_x != mapped_u || r.src_x_step != mapped_du || r.width != mapped_width) {
                        span_columns_of(static_cast<uint32_t>(r.src_x), static_cast<uint32_t>(r.src_x_step), r.width,
                                        static_cast<int32_t>(f.src_width), static_cast<int32_t>(sizeof(pixel)));
                        mapped_u = r.src_x;
                        mapped_du = r.src_x_step;
                        mapped_width = r.width;
                    }
                    draw_level_row(rule, line, map, dst);
                    continue;
                }
            }
#if defined(__x86_64__)
            // A rotated blit's sloped rows, drawn by a copy, go straight to
            // their lanes, this one and the sloped rows listed after it in
            // one loop; the walk goes on from the first row that loop leaves.
            if constexpr (span_copy_rule<Rule>::copies && has_span_lanes<Rule>) {
                if (r.src_y_step != 0 && f.apart && f.src_width < 32768 && span_row_level >= span_rows_permute) {
                    i = draw_sloped_copy_rows(rule, f.src, static_cast<int32_t>(f.src_width), f.dst, f.dst_width,
                                              list.row, i, listed) -
                        1;
                    continue;
                }
            }
#endif
            mapped_width = 0;
            sample_row(rule, f, static_cast<uint32_t>(r.src_x), static_cast<uint32_t>(r.src_y),
                       static_cast<uint32_t>(r.src_x_step), static_cast<uint32_t>(r.src_y_step), r.dst_x, r.dst_y,
                       r.width);
        }
        return;
    }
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
    // it is drawn.
    st.src_x = static_cast<int32_t>(u + du * static_cast<uint32_t>(width));
    st.src_y = static_cast<int32_t>(v + dv * static_cast<uint32_t>(width));
    sample_row(rule, f, u, v, du, dv, st.dst_x, st.dst_y, width);
}

// A span kernel with one pixel rule.
template <typename Rule>
void span_walk()
{
    const Rule rule;
    sample_rows(rule);
}

// A 32-bit span kernel whose rule depends on the destination's alpha-channel
// flag: read once per call, then one of two walks runs.
template <template <bool> class Rule>
void span_walk_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        sample_rows(rule);
    } else {
        const Rule<false> rule;
        sample_rows(rule);
    }
}
