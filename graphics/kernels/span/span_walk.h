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
#include "put/solid_put_kernels.h"
#include "tables/blit_state.h"

// The sampled columns of a level row. The rows of one scaled blit share
// their start, step and width, so the first row makes the map and the others
// read it; rows longer than the map are drawn a map's length at a time.
inline constexpr int32_t span_map_pixels = 1024;
struct span_column_map {
    uint32_t u = 0, du = 0;
    int32_t width = 0; // 0: no map yet
    uint32_t column[span_map_pixels];
};
// Kernel-private: blitting is single-threaded and never reentrant.
inline span_column_map span_sampled_columns;

// The columns of `width` (1 .. span_map_pixels) samples from u by du. Every
// sample lies inside the source, so each column is a non-negative index.
inline const uint32_t* span_columns_of(uint32_t u, uint32_t du, int32_t width)
{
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

#if defined(__x86_64__)
// Sixteen bytes of sampled source pixels onto the row at dst: a rule's own
// lanes, or for a copy without key the pixels with the rule's set bits.
template <typename Rule>
requires has_put_lanes<Rule>
inline void span_lane(const Rule& rule, __m128i s, typename Rule::pixel* dst)
{
    put_lane(rule, s, dst);
}

template <typename Pixel, uint32_t SetBits>
requires(sizeof(Pixel) >= 2) inline void span_lane(const rule_copy<Pixel, SetBits>&, __m128i s, Pixel* dst)
{
    if constexpr (SetBits != 0)
        s = _mm_or_si128(s, _mm_set1_epi32(static_cast<int32_t>(SetBits)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
}

template <typename Rule>
concept has_span_lanes = requires(const Rule& rule, __m128i v, typename Rule::pixel* p)
{
    span_lane(rule, v, p);
};

// One lane of source pixels at the mapped columns.
template <typename Pixel>
inline __m128i span_gather_lane(const Pixel* line, const uint32_t* col)
{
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

// The source indexes, row * width + column, of four samples at the 16.16
// positions (u, v): each position's top half is its column or row, so one
// multiply-add of 16-bit halves against (1, width) gives the index. Every
// sample lies inside the source, so columns and rows are below 32768 and,
// with a width below 32768, each index fits.
inline __m128i span_sample_indexes(__m128i u, __m128i v, __m128i one_and_width)
{
    const __m128i rows_high = _mm_and_si128(v, _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000u)));
    return _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(u, 16), rows_high), one_and_width);
}

template <typename Pixel>
inline Pixel span_pixel_at(const Pixel* src, uint64_t two_indexes, int half)
{
    return src[static_cast<uint32_t>(two_indexes >> (32 * half))];
}

// A lane of source pixels at four (32-bit) or eight (16-bit) indexes.
template <typename Pixel>
inline __m128i span_gather_indexed(const Pixel* src, __m128i first, __m128i second)
{
    const uint64_t a = static_cast<uint64_t>(_mm_cvtsi128_si64(first));
    const uint64_t b = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(first, first)));
    if constexpr (sizeof(Pixel) == 4) {
        return _mm_setr_epi32(
            static_cast<int32_t>(span_pixel_at(src, a, 0)), static_cast<int32_t>(span_pixel_at(src, a, 1)),
            static_cast<int32_t>(span_pixel_at(src, b, 0)), static_cast<int32_t>(span_pixel_at(src, b, 1)));
    } else {
        static_assert(sizeof(Pixel) == 2, "lanes serve 16- and 32-bit pixels");
        const uint64_t c = static_cast<uint64_t>(_mm_cvtsi128_si64(second));
        const uint64_t d = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(second, second)));
        return _mm_setr_epi16(
            static_cast<int16_t>(span_pixel_at(src, a, 0)), static_cast<int16_t>(span_pixel_at(src, a, 1)),
            static_cast<int16_t>(span_pixel_at(src, b, 0)), static_cast<int16_t>(span_pixel_at(src, b, 1)),
            static_cast<int16_t>(span_pixel_at(src, c, 0)), static_cast<int16_t>(span_pixel_at(src, c, 1)),
            static_cast<int16_t>(span_pixel_at(src, d, 0)), static_cast<int16_t>(span_pixel_at(src, d, 1)));
    }
}

// The leading whole lanes of a sloped row whose source and destination do
// not meet: both positions stepped in lanes (with the same wrap-around as
// one at a time), the samples gathered, the rule's lanes applied. Returns
// how many pixels were drawn.
template <typename Rule>
inline int32_t draw_sloped_lanes(const Rule& rule, const typename Rule::pixel* src, int32_t src_width, uint32_t u,
                                 uint32_t v, uint32_t du, uint32_t dv, typename Rule::pixel* __restrict dst,
                                 int32_t width)
{
    using pixel = typename Rule::pixel;
    constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(pixel));
    const auto four = [](uint32_t p, uint32_t dp) {
        return _mm_setr_epi32(static_cast<int32_t>(p), static_cast<int32_t>(p + dp), static_cast<int32_t>(p + 2 * dp),
                              static_cast<int32_t>(p + 3 * dp));
    };
    const __m128i one_and_width = _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(src_width) << 16) | 1u));
    const __m128i du4 = _mm_set1_epi32(static_cast<int32_t>(4 * du)),
                  dv4 = _mm_set1_epi32(static_cast<int32_t>(4 * dv));
    __m128i us = four(u, du), vs = four(v, dv);
    int32_t i = 0;
    for (; i + n <= width; i += n) {
        const __m128i first = span_sample_indexes(us, vs, one_and_width);
        us = _mm_add_epi32(us, du4);
        vs = _mm_add_epi32(vs, dv4);
        __m128i second = first;
        if constexpr (n == 8) {
            second = span_sample_indexes(us, vs, one_and_width);
            us = _mm_add_epi32(us, du4);
            vs = _mm_add_epi32(vs, dv4);
        }
        span_lane(rule, span_gather_indexed(src, first, second), dst + i);
    }
    return i;
}
#endif

// A level row whose source row and destination do not meet: destination
// pixel i takes source column col[i], whole lanes first where the rule has
// them, then the value form.
template <typename Rule>
inline void draw_level_row(const Rule& rule, const typename Rule::pixel* line, const uint32_t* col,
                           typename Rule::pixel* __restrict dst, int32_t width)
{
    int32_t i = 0;
#if defined(__x86_64__)
    if constexpr (has_span_lanes<Rule>) {
        constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(typename Rule::pixel));
        for (; i + n <= width; i += n)
            span_lane(rule, span_gather_lane(line, col + i), dst + i);
    }
#endif
    for (; i < width; ++i)
        dst[i] = rule_value(rule, line[col[i]], dst[i]);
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
    uint32_t u = static_cast<uint32_t>(st.src_x);
    uint32_t v = static_cast<uint32_t>(st.src_y);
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
    if (dv != 0)
        st.src_y = static_cast<int32_t>(v + dv * static_cast<uint32_t>(width));
    int32_t i = 0;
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
#if defined(__x86_64__)
    // A sloped row reads across source rows: lanes where the whole source
    // and the row's pixels do not meet.
    else if constexpr (has_span_lanes<Rule>) {
        if (src_width < 32768 && !span_row_bytes_meet(src, src_width * st.src_graphic->height, dst, width)) {
            i = draw_sloped_lanes(rule, src, static_cast<int32_t>(src_width), u, v, du, dv, dst, width);
            u += du * static_cast<uint32_t>(i);
            v += dv * static_cast<uint32_t>(i);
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
