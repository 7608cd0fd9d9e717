// Rows of the plain pass in lanes of every register width the processor
// has. A pixel rule has wide lanes when wide_lanes<Rule> is specialised with
//   template <typename V> static V apply(const Rule&, V s, V d)
// over the pixel vectors of put/lane_vectors.h (pixel_vec<pixel, Bytes>),
// giving the new destination pixels with the bits of the rule's operator()
// for each; it may also give
//   template <typename V> static bool without_destination(const Rule&, V s, V* out)
// which, when the source lanes alone settle the result, puts it in *out and
// returns true, so the old destination is not read. The specialisations
// live with their classes (put/put_lane_rules.h, put/put_weighted_lanes.h),
// the mode colors in put/mode_lanes.h.
//
// A rectangle is drawn at one level, chosen when the library loads: each
// row in the widest vectors, then narrower ones, then pixel by pixel. The
// 128-bit form also serves the walks that draw one lane at a time
// (put_lanes<Rule>, put/put_lanes.h).
#pragma once

#include <stdint.h>

#include "put/keyed_rows.h"
#include "put/lane_vectors.h"
#include "put/put_lanes.h"

template <typename Rule>
struct wide_lanes {
};

// The levels of the lane rows: 128-bit lanes (SSE2), 256-bit (AVX2) and
// 512-bit (AVX-512 BW and VL); the processor's own is the keyed rows' one,
// detected once.
enum lane_row_level_id : int32_t {
    lane_rows_sse2 = keyed_rows_lanes,
    lane_rows_avx2 = keyed_rows_avx2,
    lane_rows_avx512 = keyed_rows_avx512,
};

// The level the lane rows use: the supported one from load time. Tests
// lower it to reach every level the machine has.
extern int32_t lane_row_level;

#if defined(__x86_64__)
template <typename Rule>
concept has_wide_lanes = requires(const Rule& rule, pixel_vec<typename Rule::pixel, 16> v)
{
    wide_lanes<Rule>::apply(rule, v, v);
};

template <typename Rule>
concept has_wide_without_destination = requires(const Rule& rule, pixel_vec<typename Rule::pixel, 16> v)
{
    wide_lanes<Rule>::without_destination(rule, v, &v);
};

// The 128-bit form, for walks that draw a lane at a time.
template <typename Rule>
requires has_wide_lanes<Rule>
struct put_lanes<Rule> {
    using vec = pixel_vec<typename Rule::pixel, 16>;
    static __m128i apply(const Rule& rule, __m128i s, __m128i d)
    {
        return (__m128i)wide_lanes<Rule>::apply(rule, (vec)s, (vec)d);
    }
    static bool without_destination(const Rule& rule, __m128i s,
                                    __m128i* out) requires has_wide_without_destination<Rule>
    {
        vec v;
        const bool alone = wide_lanes<Rule>::without_destination(rule, (vec)s, &v);
        *out = (__m128i)v;
        return alone;
    }
};

// Pixels i.. of a row in vectors of Bytes, as far as whole vectors go;
// returns where they stopped. Destination pixel i takes source pixel i, or
// -i when mirrored.
template <typename Rule, bool Mirrored, int Bytes>
TRV_LANE int32_t lane_span(const Rule& operands, const typename Rule::pixel* src, typename Rule::pixel* dst, int32_t i,
                           int32_t width)
{
    // A copy of the rule whose address never leaves this function: no
    // store to the destination can change it, so its operands are read
    // once, not once a lane.
    const Rule rule = operands;
    using pixel = typename Rule::pixel;
    using V = pixel_vec<pixel, Bytes>;
    using lanes = wide_lanes<Rule>;
    constexpr int32_t n = Bytes / static_cast<int32_t>(sizeof(pixel));
    for (; i + n <= width; i += n) {
        V s;
        if constexpr (Mirrored)
            s = lanes_reversed(lane_load<V>(src - i - (n - 1)));
        else
            s = lane_load<V>(src + i);
        if constexpr (has_wide_without_destination<Rule>) {
            V out;
            if (lanes::without_destination(rule, s, &out)) {
                lane_store(dst + i, out);
                continue;
            }
        }
        lane_store(dst + i, lanes::apply(rule, s, lane_load<V>(dst + i)));
    }
    return i;
}

// Pixels i..end - 1 of a row one by one: the last pixels of a row, fewer
// than a lane, and the first where the lanes are aligned. One function for
// every level.
template <typename Rule, bool Mirrored>
__attribute__((noinline)) void lane_row_tail(const Rule& rule, const typename Rule::pixel* src,
                                             typename Rule::pixel* dst, int32_t i, int32_t end)
{
    for (; i < end; ++i)
        dst[i] = rule_value(rule, src[Mirrored ? -i : i], dst[i]);
}

// One row in vectors of Widest bytes and then narrower ones, then pixel by
// pixel. In a row long enough, the first pixels are drawn apart so that
// the wide vectors meet the destination on their own alignment: a vector
// that straddles two cache lines costs nearly twice as much.
template <typename Rule, bool Mirrored, int Widest>
TRV_LANE void lane_row(const Rule& rule, const typename Rule::pixel* src, typename Rule::pixel* dst, int32_t width)
{
    constexpr int32_t size = static_cast<int32_t>(sizeof(typename Rule::pixel));
    int32_t i = 0;
    if constexpr (Widest > 16) {
        const uint32_t short_of = static_cast<uint32_t>(0 - reinterpret_cast<uintptr_t>(dst));
        const int32_t to_16 = static_cast<int32_t>(short_of & 15) / size;
        const int32_t to_widest = static_cast<int32_t>(short_of & (Widest - 1)) / size;
        if (width - to_widest >= Widest / size) {
            if (to_16 > 0)
                lane_row_tail<Rule, Mirrored>(rule, src, dst, 0, to_16);
            i = lane_span<Rule, Mirrored, 16>(rule, src, dst, to_16, to_widest);
        }
        i = lane_span<Rule, Mirrored, Widest>(rule, src, dst, i, width);
        if constexpr (Widest > 32)
            i = lane_span<Rule, Mirrored, 32>(rule, src, dst, i, width);
    }
    i = lane_span<Rule, Mirrored, 16>(rule, src, dst, i, width);
    if (i < width)
        lane_row_tail<Rule, Mirrored>(rule, src, dst, i, width);
}

// One level's rows: height rows of width pixels, each row's first pixel a
// stride (in pixels) after the one before.
template <typename Rule, bool Mirrored>
void rows_in_lanes_sse2(const Rule& rule, const typename Rule::pixel* src, int64_t src_stride,
                        typename Rule::pixel* dst, int64_t dst_stride, int32_t width, int32_t height)
{
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
        lane_row<Rule, Mirrored, 16>(rule, src, dst, width);
}

template <typename Rule, bool Mirrored>
__attribute__((target("avx2"))) void rows_in_lanes_avx2(const Rule& rule, const typename Rule::pixel* src,
                                                        int64_t src_stride, typename Rule::pixel* dst,
                                                        int64_t dst_stride, int32_t width, int32_t height)
{
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
        lane_row<Rule, Mirrored, 32>(rule, src, dst, width);
}

template <typename Rule, bool Mirrored>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void rows_in_lanes_avx512(
    const Rule& rule, const typename Rule::pixel* src, int64_t src_stride, typename Rule::pixel* dst,
    int64_t dst_stride, int32_t width, int32_t height)
{
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
        lane_row<Rule, Mirrored, 64>(rule, src, dst, width);
}

// Rows of a plain pass at the level in use.
template <typename Rule, bool Mirrored>
inline void lane_rows(const Rule& rule, const typename Rule::pixel* src, int64_t src_stride, typename Rule::pixel* dst,
                      int64_t dst_stride, int32_t width, int32_t height)
{
    if (lane_row_level >= lane_rows_avx512)
        rows_in_lanes_avx512<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
    else if (lane_row_level >= lane_rows_avx2)
        rows_in_lanes_avx2<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
    else
        rows_in_lanes_sse2<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
}

#else
template <typename Rule>
concept has_wide_lanes = false;
#endif
