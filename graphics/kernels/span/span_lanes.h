// The 128-bit lanes of span rows (x86-64 only, where SSE2 is part of the
// build): how a lane of sampled pixels is drawn (a rule's put lanes, or a
// plain store for a copy without key), how sloped rows step both positions
// four at a time and gather their samples by index, and how level rows take
// their samples from the column map, gathered or shuffled out of windows of
// the source row (span/span_columns.h). Same bits as pixel by pixel.
#pragma once

#include <stdint.h>

#include "put/put_walk.h"
#include "put/solid_put_kernels.h"
#include "span/span_columns.h"
#include "span/span_row_list.h"

#if defined(__x86_64__)
#include <immintrin.h>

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

// The copies, keyed or not: a pixel drawn takes its sample alone.
template <typename Rule>
struct span_copy_rule {
    static constexpr bool copies = false;
};
template <typename Pixel, uint32_t SetBits>
struct span_copy_rule<rule_copy<Pixel, SetBits>> {
    static constexpr bool copies = true;
};
template <typename Pixel, uint32_t SetBits>
struct span_copy_rule<rule_keyed_copy<Pixel, SetBits>> {
    static constexpr bool copies = true;
};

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

// The four 32-bit indexes of a lane as two 64-bit words of two indexes,
// for span_pixel_at: two moves out of the lane where four would be needed.
struct span_index_pairs {
    uint64_t low, high;
};

inline span_index_pairs span_pairs_of(__m128i x)
{
    return {static_cast<uint64_t>(_mm_cvtsi128_si64(x)),
            static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(x, x)))};
}

// A lane of source pixels at four (32-bit) or eight (16-bit) indexes.
template <typename Pixel>
inline __m128i span_gather_indexed(const Pixel* src, __m128i first, __m128i second)
{
    const auto [a, b] = span_pairs_of(first);
    if constexpr (sizeof(Pixel) == 4) {
        return _mm_setr_epi32(
            static_cast<int32_t>(span_pixel_at(src, a, 0)), static_cast<int32_t>(span_pixel_at(src, a, 1)),
            static_cast<int32_t>(span_pixel_at(src, b, 0)), static_cast<int32_t>(span_pixel_at(src, b, 1)));
    } else {
        static_assert(sizeof(Pixel) == 2, "lanes serve 16- and 32-bit pixels");
        const auto [c, d] = span_pairs_of(second);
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

// The samples of a copy at the n source indexes stored at `at`, each
// loaded and drawn on its own. The empty asm statements keep the compiler
// to that: it would otherwise pull the indexes out of their lane one by one
// and put the samples back into a lane, which costs more.
template <typename Rule>
inline void copy_indexed(const Rule& rule, const typename Rule::pixel* src, uint32_t* at, int32_t n,
                         typename Rule::pixel* dst)
{
    asm("" : "+m"(*reinterpret_cast<uint32_t(*)[8]>(at)));
    for (int32_t k = 0; k < n; ++k) {
        typename Rule::pixel s = src[at[k]];
        asm("" : "+r"(s));
        rule(s, dst + k);
    }
}

// A sloped row drawn by a copy whose source and destination do not meet,
// every pixel of it: the sample indexes worked out four at a time in lanes,
// as draw_sloped_lanes does, and stored; then each sample loaded by its
// index and drawn on its own. A copy needs no lane of samples, and loading
// them one by one costs less than fetching them into lanes; indexes past
// the row's end are worked out but not read.
template <typename Rule>
requires span_copy_rule<Rule>::copies inline void draw_sloped_copies(const Rule& rule, const typename Rule::pixel* src,
                                                                     int32_t src_width, uint32_t u, uint32_t v,
                                                                     uint32_t du, uint32_t dv,
                                                                     typename Rule::pixel* __restrict dst,
                                                                     int32_t width)
{
    const __m128i one_and_width = _mm_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(src_width) << 16) | 1u));
    const __m128i du4 = _mm_set1_epi32(static_cast<int32_t>(4 * du)),
                  dv4 = _mm_set1_epi32(static_cast<int32_t>(4 * dv));
    __m128i us = _mm_setr_epi32(static_cast<int32_t>(u), static_cast<int32_t>(u + du), static_cast<int32_t>(u + 2 * du),
                                static_cast<int32_t>(u + 3 * du));
    __m128i vs = _mm_setr_epi32(static_cast<int32_t>(v), static_cast<int32_t>(v + dv), static_cast<int32_t>(v + 2 * dv),
                                static_cast<int32_t>(v + 3 * dv));
    alignas(32) uint32_t at[8];
    for (int32_t i = 0; i < width; i += 4) {
        _mm_store_si128(reinterpret_cast<__m128i*>(at), span_sample_indexes(us, vs, one_and_width));
        us = _mm_add_epi32(us, du4);
        vs = _mm_add_epi32(vs, dv4);
        copy_indexed(rule, src, at, width - i < 4 ? width - i : 4, dst + i);
    }
}

// A level row's leading whole lanes from its map's gathered columns; returns
// how many pixels were drawn.
template <typename Rule>
inline int32_t draw_gathered_lanes(const Rule& rule, const typename Rule::pixel* line, const uint32_t* col,
                                   typename Rule::pixel* __restrict dst, int32_t width)
{
    constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(typename Rule::pixel));
    int32_t i = 0;
    for (; i + n <= width; i += n)
        span_lane(rule, span_gather_lane(line, col + i), dst + i);
    return i;
}

#define TRV_SSSE3 __attribute__((target("ssse3")))
#define TRV_AVX2 __attribute__((target("avx2")))

// Window w of a shuffled lane of the map, its bytes moved to where the lane
// takes them.
template <typename Pixel>
TRV_SSSE3 inline __m128i span_window(const Pixel* line, const span_column_map& map, int32_t lane, int32_t w)
{
    constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(Pixel));
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + map.window[lane] + w * n));
    return _mm_shuffle_epi8(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(map.pick[lane] + w * 16)));
}

// A level row's leading whole lanes from its map's windows, shuffled (16-byte
// lanes, map.windows 1 or 2); returns how many pixels were drawn. Built for
// SSSE3 and called only above the gather level.
template <typename Rule>
TRV_SSSE3 int32_t draw_shuffled_lanes(const Rule& rule, const typename Rule::pixel* line, const span_column_map& map,
                                      typename Rule::pixel* __restrict dst)
{
    using pixel = typename Rule::pixel;
    constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(pixel));
    const int32_t lanes = static_cast<int32_t>(static_cast<uint32_t>(map.key.width()) / n);
    if (map.windows == 1) {
        for (int32_t lane = 0; lane < lanes; ++lane)
            span_lane(rule, span_window<pixel>(line, map, lane, 0), dst + lane * n);
    } else {
        for (int32_t lane = 0; lane < lanes; ++lane)
            span_lane(rule,
                      _mm_or_si128(span_window<pixel>(line, map, lane, 0), span_window<pixel>(line, map, lane, 1)),
                      dst + lane * n);
    }
    return lanes * n;
}

// Eight 32-bit pixels onto the row: a copy without key stores them at once,
// any other rule takes them as two of its lanes.
template <typename Rule>
TRV_AVX2 inline void span_lane256(const Rule& rule, __m256i s, typename Rule::pixel* dst)
{
    span_lane(rule, _mm256_castsi256_si128(s), dst);
    span_lane(rule, _mm256_extracti128_si256(s, 1), dst + 4);
}

template <uint32_t SetBits>
TRV_AVX2 inline void span_lane256(const rule_copy<uint32_t, SetBits>&, __m256i s, uint32_t* dst)
{
    if constexpr (SetBits != 0)
        s = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int32_t>(SetBits)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
}

// A level row's leading whole lanes of eight 32-bit pixels from its map's
// windows, permuted (map.windows 1 or 2); returns how many pixels were
// drawn. Built for AVX2 and called only at the permute level.
template <typename Rule>
TRV_AVX2 int32_t draw_permuted_lanes(const Rule& rule, const uint32_t* line, const span_column_map& map,
                                     uint32_t* __restrict dst)
{
    const int32_t lanes = static_cast<int32_t>(static_cast<uint32_t>(map.key.width()) / 8);
    const auto first = [&](int32_t lane) TRV_AVX2 {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + map.window[lane]));
    };
    const auto index = [&](int32_t lane)
                           TRV_AVX2 { return _mm256_load_si256(reinterpret_cast<const __m256i*>(map.pick[lane])); };
    if (map.windows == 1) {
        for (int32_t lane = 0; lane < lanes; ++lane)
            span_lane256(rule, _mm256_permutevar8x32_epi32(first(lane), index(lane)), dst + lane * 8);
    } else {
        for (int32_t lane = 0; lane < lanes; ++lane) {
            const __m256i at = index(lane);
            const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + map.window[lane] + 8));
            const __m256 a = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(first(lane), at));
            const __m256 b = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(second, at));
            span_lane256(rule, _mm256_castps_si256(_mm256_blendv_ps(a, b, _mm256_castsi256_ps(at))), dst + lane * 8);
        }
    }
    return lanes * 8;
}

// Eight 16.16 positions of a sloped row, stepped eight at a time with the
// same wrap-around as one at a time, and the source indexes of their
// samples as span_sample_indexes works them out. AVX2 only.
struct span_sloped_eight {
    __m256i us, vs, du, dv, du8, dv8, one_and_width;
};

TRV_AVX2 inline span_sloped_eight span_sloped_start(uint32_t u, uint32_t v, uint32_t du, uint32_t dv, int32_t src_width)
{
    const __m256i ramp = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    span_sloped_eight p;
    p.du = _mm256_set1_epi32(static_cast<int32_t>(du));
    p.dv = _mm256_set1_epi32(static_cast<int32_t>(dv));
    p.us = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(u)), _mm256_mullo_epi32(p.du, ramp));
    p.vs = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(v)), _mm256_mullo_epi32(p.dv, ramp));
    p.du8 = _mm256_slli_epi32(p.du, 3);
    p.dv8 = _mm256_slli_epi32(p.dv, 3);
    p.one_and_width = _mm256_set1_epi32(static_cast<int32_t>((static_cast<uint32_t>(src_width) << 16) | 1u));
    return p;
}

// The indexes of the eight samples, then the positions stepped past them.
// A word blend puts each column beside its row's top half in one step.
TRV_AVX2 inline __m256i span_sloped_next(span_sloped_eight& p)
{
    const __m256i at = _mm256_madd_epi16(_mm256_blend_epi16(_mm256_srli_epi32(p.us, 16), p.vs, 0xAA), p.one_and_width);
    p.us = _mm256_add_epi32(p.us, p.du8);
    p.vs = _mm256_add_epi32(p.vs, p.dv8);
    return at;
}

// The leading whole lanes of eight of a 32-bit sloped row whose source and
// destination do not meet: as draw_sloped_lanes, the positions stepped
// eight at a time and the samples fetched by one gather. Built for AVX2 and
// called only at the permute level.
template <typename Rule>
TRV_AVX2 int32_t draw_sloped_gathered(const Rule& rule, const uint32_t* src, int32_t src_width, uint32_t u, uint32_t v,
                                      uint32_t du, uint32_t dv, uint32_t* __restrict dst, int32_t width)
{
    span_sloped_eight p = span_sloped_start(u, v, du, dv, src_width);
    int32_t i = 0;
    for (; i + 8 <= width; i += 8)
        span_lane256(rule, _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), span_sloped_next(p), 4), dst + i);
    return i;
}

// The eight samples of a copy at the source indexes in x, each loaded and
// drawn on its own, the indexes taken out of the lane two at a time: fewer
// moves than one at a time, and none through memory as copy_indexed's.
template <typename Rule>
TRV_AVX2 inline void copy_eight_indexed(const Rule& rule, const typename Rule::pixel* src, __m256i x,
                                        typename Rule::pixel* dst)
{
    const span_index_pairs low = span_pairs_of(_mm256_castsi256_si128(x)),
                           high = span_pairs_of(_mm256_extracti128_si256(x, 1));
    const uint64_t two[4] = {low.low, low.high, high.low, high.high};
    for (int32_t k = 0; k < 8; ++k)
        rule(span_pixel_at(src, two[k / 2], k % 2), dst + k);
}

// The first four samples of a copy at the source indexes in x, as
// copy_eight_indexed draws eight.
template <typename Rule>
TRV_AVX2 inline void copy_four_indexed(const Rule& rule, const typename Rule::pixel* src, __m256i x,
                                       typename Rule::pixel* dst)
{
    const span_index_pairs low = span_pairs_of(_mm256_castsi256_si128(x));
    for (int32_t k = 0; k < 4; ++k)
        rule(span_pixel_at(src, k < 2 ? low.low : low.high, k % 2), dst + k);
}

// A 32-bit copy without key stores its samples at once: each loaded into
// every element of its own register (a load alone, no shuffle), the
// registers put together by blends, which many ports run, then one store.
// Four samples: the two at the indexes of `first`, then the two of `second`.
TRV_AVX2 inline __m256i span_four_samples(const uint32_t* src, uint64_t first, uint64_t second)
{
    const auto pair = [src](uint64_t two) TRV_AVX2 {
        return _mm256_blend_epi32(_mm256_set1_epi32(static_cast<int32_t>(span_pixel_at(src, two, 0))),
                                  _mm256_set1_epi32(static_cast<int32_t>(span_pixel_at(src, two, 1))), 0xAA);
    };
    return _mm256_blend_epi32(pair(first), pair(second), 0xCC);
}

template <uint32_t SetBits>
TRV_AVX2 inline void copy_eight_indexed(const rule_copy<uint32_t, SetBits>&, const uint32_t* src, __m256i x,
                                        uint32_t* dst)
{
    const span_index_pairs low = span_pairs_of(_mm256_castsi256_si128(x)),
                           high = span_pairs_of(_mm256_extracti128_si256(x, 1));
    span_lane256(rule_copy<uint32_t, SetBits>{},
                 _mm256_blend_epi32(span_four_samples(src, low.low, low.high),
                                    span_four_samples(src, high.low, high.high), 0xF0),
                 dst);
}

template <uint32_t SetBits>
TRV_AVX2 inline void copy_four_indexed(const rule_copy<uint32_t, SetBits>&, const uint32_t* src, __m256i x,
                                       uint32_t* dst)
{
    const span_index_pairs low = span_pairs_of(_mm256_castsi256_si128(x));
    span_lane(rule_copy<uint32_t, SetBits>{}, _mm256_castsi256_si128(span_four_samples(src, low.low, low.high)), dst);
}

// As draw_sloped_copies, the indexes worked out eight at a time. A row of
// eight pixels or more is drawn in whole groups of eight, then, for what
// is left, a last group of its last four pixels (no more than four left)
// or its last eight, over the end of the group before: a copy
// reads nothing of the destination and these rows do not meet their
// source, so a pixel drawn twice is drawn the same. Built for AVX2 and
// called only at the permute level.
template <typename Rule>
requires span_copy_rule<Rule>::copies [[gnu::always_inline]] TRV_AVX2 inline void draw_sloped_copies8_inline(
    const Rule& rule, const typename Rule::pixel* src, int32_t src_width, uint32_t u, uint32_t v, uint32_t du,
    uint32_t dv, typename Rule::pixel* __restrict dst, int32_t width)
{
    span_sloped_eight p = span_sloped_start(u, v, du, dv, src_width);
    if (width < 8) {
        alignas(32) uint32_t at[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(at), span_sloped_next(p));
        copy_indexed(rule, src, at, width, dst);
        return;
    }
    const __m256i us = p.us, vs = p.vs;
    typename Rule::pixel* const whole_end = dst + (width & ~7);
    typename Rule::pixel* out = dst;
    do {
        copy_eight_indexed(rule, src, span_sloped_next(p), out);
        out += 8;
    } while (out != whole_end);
    const int32_t rest = width & 7;
    if (rest == 0)
        return;
    // The last group's positions from the first ones: the loop's own are
    // then not needed after it, which spares it a register copy a group.
    const int32_t group = rest <= 4 ? 4 : 8;
    const __m256i skip = _mm256_set1_epi32(width - group);
    p.us = _mm256_add_epi32(us, _mm256_mullo_epi32(skip, p.du));
    p.vs = _mm256_add_epi32(vs, _mm256_mullo_epi32(skip, p.dv));
    if (group == 4)
        copy_four_indexed(rule, src, span_sloped_next(p), dst + width - 4);
    else
        copy_eight_indexed(rule, src, span_sloped_next(p), dst + width - 8);
}

// The same for a row handed on its own.
template <typename Rule>
requires span_copy_rule<Rule>::copies TRV_AVX2 void draw_sloped_copies8(
    const Rule& rule, const typename Rule::pixel* src, int32_t src_width, uint32_t u, uint32_t v, uint32_t du,
    uint32_t dv, typename Rule::pixel* __restrict dst, int32_t width)
{
    draw_sloped_copies8_inline(rule, src, src_width, u, v, du, dv, dst, width);
}

// The listed rows from `first` on, up to the first level one, when every
// one is a sloped row that does not meet the source: each drawn as
// draw_sloped_copies8 draws it, in one loop, so what the rows share is set
// up once. Returns the index of the first row not drawn. Built for AVX2 and
// called only at the permute level.
template <typename Rule>
requires span_copy_rule<Rule>::copies TRV_AVX2 int32_t draw_sloped_copy_rows(
    const Rule& rule, const typename Rule::pixel* src, int32_t src_width, typename Rule::pixel* __restrict dst,
    int64_t dst_width, const span_row_operands* row, int32_t first, int32_t count)
{
    int32_t i = first;
    for (; i < count; ++i) {
        const span_row_operands& r = row[i];
        if (r.width <= 0)
            continue;
        if (r.src_y_step == 0)
            break;
        draw_sloped_copies8_inline(rule, src, src_width, static_cast<uint32_t>(r.src_x), static_cast<uint32_t>(r.src_y),
                                   static_cast<uint32_t>(r.src_x_step), static_cast<uint32_t>(r.src_y_step),
                                   dst + (static_cast<int64_t>(r.dst_y) * dst_width + r.dst_x), r.width);
    }
    return i;
}

// A level row's leading whole lanes from the windows its map laid them on;
// returns how many pixels were drawn.
template <typename Rule>
inline int32_t draw_laid_lanes(const Rule& rule, const typename Rule::pixel* line, const span_column_map& map,
                               typename Rule::pixel* __restrict dst)
{
    if constexpr (sizeof(typename Rule::pixel) == 4) {
        if (map.lane_pixels == 8)
            return draw_permuted_lanes(rule, line, map, dst);
    }
    return draw_shuffled_lanes(rule, line, map, dst);
}
#endif
