// 128-bit lanes of the 16-bit global-alpha rules of the blend modes that work
// on each RGB565 channel at its own width (blend_put_kernels.h): the mode's
// colour f per channel, then each channel moved towards f by the global
// alpha, (d * (256 - a) + f * a) >> 8 (channel565_toward in
// put/put_lane_rules.h), eight pixels at a time. The modes blended in 8-bit
// units (additive) and fx_solid have lanes of their own there.
#pragma once

#include "put/put_lane_rules.h"

#if defined(__x86_64__)
#include <emmintrin.h>

// A mode's colour in RGB565 lanes: either the whole word through masks, or
// channel<Bits>(s, d) on one channel's values (0..2^Bits - 1 in each 16-bit
// lane), put back by the caller.
template <typename Mode>
struct mode565_lanes {
};

template <>
struct mode565_lanes<mode_subtractive> {
    template <int Bits>
    static __m128i channel(__m128i s, __m128i d)
    {
        return _mm_subs_epu16(_mm_add_epi16(s, d), _mm_set1_epi16(1 << Bits));
    }
};

template <>
struct mode565_lanes<mode_multiply> {
    template <int Bits>
    static __m128i channel(__m128i s, __m128i d)
    {
        return _mm_srli_epi16(_mm_mullo_epi16(s, d), Bits);
    }
};

template <>
struct mode565_lanes<mode_screen> {
    template <int Bits>
    static __m128i channel(__m128i s, __m128i d)
    {
        const __m128i top = _mm_set1_epi16((1 << Bits) - 1);
        return _mm_sub_epi16(top, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(top, s), _mm_sub_epi16(top, d)), Bits));
    }
};

template <>
struct mode565_lanes<mode_average> {
    template <int Bits>
    static __m128i channel(__m128i s, __m128i d)
    {
        return _mm_srli_epi16(_mm_add_epi16(s, d), 1);
    }
};

// The bitwise modes work on the whole word (put/put_lane_rules.h).
template <typename Mode>
requires bitwise_lanes_mode<Mode>
struct mode565_lanes<Mode> {
    static __m128i word(__m128i s, __m128i d) { return bitwise_mode_lanes<Mode, rgb565>::colour(s, d); }
};

template <typename Mode>
concept mode565_by_channel = requires(__m128i v)
{
    mode565_lanes<Mode>::template channel<5>(v, v);
};
template <typename Mode>
concept mode565_by_word = requires(__m128i v)
{
    mode565_lanes<Mode>::word(v, v);
};

// One channel of the mode's colour, in its field.
template <typename Mode, int Shift, int Bits>
inline __m128i channel565_colour(__m128i s, __m128i d)
{
    const __m128i top = _mm_set1_epi16((1 << Bits) - 1);
    const __m128i sc = _mm_and_si128(_mm_srli_epi16(s, Shift), top);
    const __m128i dc = _mm_and_si128(_mm_srli_epi16(d, Shift), top);
    return _mm_slli_epi16(mode565_lanes<Mode>::template channel<Bits>(sc, dc), Shift);
}

template <typename Mode, bool Keyed>
requires mode565_by_channel<Mode> || mode565_by_word<Mode>
struct put_lanes<rule16_blend<Mode, class16_global_alpha, Keyed>> {
    static __m128i apply(const rule16_blend<Mode, class16_global_alpha, Keyed>& rule, __m128i s, __m128i d)
    {
        __m128i f;
        if constexpr (mode565_by_word<Mode>)
            f = mode565_lanes<Mode>::word(s, d);
        else
            f = _mm_or_si128(_mm_or_si128(channel565_colour<Mode, 11, 5>(s, d), channel565_colour<Mode, 5, 6>(s, d)),
                             channel565_colour<Mode, 0, 5>(s, d));
        __m128i out = rgb565_toward(f, d, rule.cls.alpha);
        if constexpr (tests_key<Mode, Keyed, true>)
            out = keep_where(_mm_cmpeq_epi16(s, _mm_setzero_si128()), d, out);
        return out;
    }
};
#endif
