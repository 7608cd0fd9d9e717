// 128-bit lanes of the pixel rules the compiler cannot lead to SSE2 by
// itself, or not as well (put/put_lanes.h tells how the walk uses them).
// Each gives the bits of the rule's operator() for every pixel:
//   keyed copies at 16 and 32 bits
//                       the source, OR set_bits, where it is not 0
//   32-bit additive     a saturating add of each byte (min(s + d, 255))
//   32-bit subtractive  max(s + d - 256, 0) per byte: two saturating
//                       subtracts, of 255 - d and then of 1
//   16-bit fx_solid at a global alpha
//                       each RGB565 channel (d * (256 - a) + s * a) >> 8,
//                       which is d + floor((s - d) * a / 256) and at most
//                       63 * 256, so it fits a 16-bit lane
//   16-bit additive at a global alpha
//                       each channel widened to 8 bits, f = min(s + d, 255),
//                       then (d * (256 - a) + f * a) >> 8, at most 255 * 256
//                       = 65280, so it too fits a 16-bit lane, narrowed back
// and the colour key, where the rule tests it, as a select of the old
// destination under a source pixel 0.
#pragma once

#include <concepts>

#include "put/blend_put_kernels.h"
#include "put/put_lanes.h"
#include "put/solid_put_kernels.h"

#if defined(__x86_64__)
#include <emmintrin.h>

// Mode colours that are one bitwise operation on the whole pixel, the same
// in every format but for where its channels lie.
template <typename Format>
inline __m128i splat_pixel(uint32_t v)
{
    if constexpr (Format::colour_bits <= 0xFFFFu)
        return _mm_set1_epi16(static_cast<int16_t>(v));
    else
        return _mm_set1_epi32(static_cast<int32_t>(v));
}

template <typename Mode, typename Format>
struct bitwise_mode_lanes {
};

template <typename Format>
struct bitwise_mode_lanes<mode_and, Format> {
    static __m128i colour(__m128i s, __m128i d) { return _mm_and_si128(s, d); }
};

template <typename Format>
struct bitwise_mode_lanes<mode_or, Format> {
    static __m128i colour(__m128i s, __m128i d) { return _mm_or_si128(s, d); }
};

template <typename Format>
struct bitwise_mode_lanes<mode_xor, Format> {
    static __m128i colour(__m128i s, __m128i d) { return _mm_xor_si128(s, d); }
};

template <int32_t Kept, typename Format>
struct bitwise_mode_lanes<mode_keep<Kept>, Format> {
    static __m128i colour(__m128i s, __m128i d)
    {
        const __m128i from_d = splat_pixel<Format>(channel_mask<Format>(Kept));
        return _mm_or_si128(_mm_and_si128(from_d, d), _mm_andnot_si128(from_d, s));
    }
};

template <int32_t Inverted, typename Format>
struct bitwise_mode_lanes<mode_invert<Inverted>, Format> {
    static __m128i colour(__m128i s, __m128i) { return _mm_xor_si128(s, splat_pixel<Format>(channel_mask<Format>(Inverted))); }
};

template <typename Mode>
concept bitwise_lanes_mode = requires(__m128i v)
{
    bitwise_mode_lanes<Mode, xrgb8888>::colour(v, v);
};

// Where the key mask is set (a source pixel 0), the old destination.
inline __m128i keep_where(__m128i mask, __m128i d, __m128i out)
{
    return _mm_or_si128(_mm_and_si128(mask, d), _mm_andnot_si128(mask, out));
}

template <typename Pixel>
inline __m128i source_zero(__m128i s)
{
    if constexpr (sizeof(Pixel) == 4)
        return _mm_cmpeq_epi32(s, _mm_setzero_si128());
    else
        return _mm_cmpeq_epi16(s, _mm_setzero_si128());
}

template <typename Pixel, uint32_t SetBits>
requires(sizeof(Pixel) >= 2) struct put_lanes<rule_keyed_copy<Pixel, SetBits>> {
    static __m128i drawn(__m128i s)
    {
        if constexpr (SetBits != 0)
            return _mm_or_si128(s, _mm_set1_epi32(static_cast<int32_t>(SetBits)));
        return s;
    }
    // Sprites are mostly runs of drawn or of transparent pixels: a lane
    // without a source 0 is the source alone, and the old destination need
    // not be read.
    static bool without_destination(const rule_keyed_copy<Pixel, SetBits>&, __m128i s, __m128i* out)
    {
        *out = drawn(s);
        return _mm_movemask_epi8(source_zero<Pixel>(s)) == 0;
    }
    static __m128i apply(const rule_keyed_copy<Pixel, SetBits>&, __m128i s, __m128i d)
    {
        // Without set bits the source is 0 wherever the key keeps the old
        // pixel, so OR-ing in the kept pixels is the whole select.
        if constexpr (SetBits == 0)
            return _mm_or_si128(s, _mm_and_si128(source_zero<Pixel>(s), d));
        return keep_where(source_zero<Pixel>(s), d, drawn(s));
    }
};

// The opaque 32-bit rows whose colour is one saturating byte operation; the
// A byte is the mode's: 0 without an alpha channel, the destination's with.
template <typename Mode, bool Keyed, bool DstAlpha>
requires std::same_as<Mode, mode_additive> || std::same_as<Mode, mode_subtractive>
struct put_lanes<rule32_blend<Mode, Keyed, DstAlpha>> {
    static __m128i apply(const rule32_blend<Mode, Keyed, DstAlpha>&, __m128i s, __m128i d)
    {
        __m128i colour;
        if constexpr (std::same_as<Mode, mode_additive>)
            colour = _mm_adds_epu8(s, d);
        else
            colour = _mm_subs_epu8(_mm_subs_epu8(s, _mm_xor_si128(d, _mm_set1_epi32(-1))), _mm_set1_epi8(1));
        const __m128i colour_mask = _mm_set1_epi32(0x00FFFFFF);
        __m128i out = _mm_and_si128(colour, colour_mask);
        if constexpr (DstAlpha)
            out = _mm_or_si128(out, _mm_andnot_si128(colour_mask, d));
        if constexpr (tests_key<Mode, Keyed, false>)
            out = keep_where(source_zero<uint32_t>(s), d, out);
        return out;
    }
};

// One RGB565 channel moved towards the source's by the global alpha.
template <int Shift, int Top>
inline __m128i channel565_toward(__m128i s, __m128i d, __m128i alpha, __m128i rest)
{
    const __m128i top = _mm_set1_epi16(Top);
    const __m128i sc = _mm_and_si128(_mm_srli_epi16(s, Shift), top);
    const __m128i dc = _mm_and_si128(_mm_srli_epi16(d, Shift), top);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dc, rest), _mm_mullo_epi16(sc, alpha));
    return _mm_slli_epi16(_mm_srli_epi16(sum, 8), Shift);
}

// Every RGB565 channel of d moved towards f's by the global alpha.
inline __m128i rgb565_toward(__m128i f, __m128i d, int32_t global_alpha)
{
    const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(global_alpha));
    const __m128i rest = _mm_set1_epi16(static_cast<int16_t>(256 - global_alpha));
    return _mm_or_si128(
        _mm_or_si128(channel565_toward<11, 31>(f, d, alpha, rest), channel565_toward<5, 63>(f, d, alpha, rest)),
        channel565_toward<0, 31>(f, d, alpha, rest));
}

template <bool Keyed>
struct put_lanes<rule16_blend<mode_source, class16_global_alpha, Keyed>> {
    static __m128i apply(const rule16_blend<mode_source, class16_global_alpha, Keyed>& rule, __m128i s, __m128i d)
    {
        __m128i out = rgb565_toward(s, d, rule.cls.alpha);
        if constexpr (tests_key<mode_source, Keyed, true>)
            out = keep_where(source_zero<uint16_t>(s), d, out);
        return out;
    }
};

// One RGB565 channel in 8-bit units, added with saturation and moved towards
// the sum by the global alpha; the lane arithmetic is unsigned 16-bit.
template <int Shift, int Bits>
inline __m128i channel565_additive_toward(__m128i s, __m128i d, __m128i alpha, __m128i rest)
{
    const __m128i top = _mm_set1_epi16((1 << Bits) - 1);
    const __m128i s8 = _mm_slli_epi16(_mm_and_si128(_mm_srli_epi16(s, Shift), top), 8 - Bits);
    const __m128i d8 = _mm_slli_epi16(_mm_and_si128(_mm_srli_epi16(d, Shift), top), 8 - Bits);
    const __m128i f8 = _mm_min_epi16(_mm_add_epi16(s8, d8), _mm_set1_epi16(255));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(d8, rest), _mm_mullo_epi16(f8, alpha));
    return _mm_slli_epi16(_mm_srli_epi16(sum, 8 + 8 - Bits), Shift);
}

template <bool Keyed>
struct put_lanes<rule16_blend<mode_additive, class16_global_alpha, Keyed>> {
    static __m128i apply(const rule16_blend<mode_additive, class16_global_alpha, Keyed>& rule, __m128i s, __m128i d)
    {
        const __m128i alpha = _mm_set1_epi16(static_cast<int16_t>(rule.cls.alpha));
        const __m128i rest = _mm_set1_epi16(static_cast<int16_t>(256 - rule.cls.alpha));
        __m128i out = _mm_or_si128(_mm_or_si128(channel565_additive_toward<11, 5>(s, d, alpha, rest),
                                                channel565_additive_toward<5, 6>(s, d, alpha, rest)),
                                   channel565_additive_toward<0, 5>(s, d, alpha, rest));
        if constexpr (tests_key<mode_additive, Keyed, true>)
            out = keep_where(source_zero<uint16_t>(s), d, out);
        return out;
    }
};
#endif
