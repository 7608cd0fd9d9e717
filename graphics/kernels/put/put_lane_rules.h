// Lanes of the put rules (put/put_lanes.h and put/lane_rows.h tell how the
// walks use them), each with the bits of the rule's operator() for every
// pixel:
//   keyed copies at 16 and 32 bits, in 128 bits (their forward rows have
//                       wider forms of their own, put/keyed_rows.h): the
//                       source, OR set_bits, where it is not 0
//   the blend modes onto RGB565, opaque and at a global alpha, and onto
//   0xAARRGGBB opaque, at every width: the mode's color (put/mode_lanes.h)
//                       and, at a global alpha, each channel moved towards
//                       it, d + floor((f - d) * a / 256) (toward_lanes, or
//                       with the color for the modes of put/mix565_lanes.h;
//                       additive blends in 8-bit channel units, as its rule
//                       does); at 32 bits the mode's A byte
// and the color key, where the rule tests it, as a select of the old
// destination under a source pixel 0.
#pragma once

#include <concepts>

#include "put/blend_put_kernels.h"
#include "put/lane_rows.h"
#include "put/mix565_lanes.h"
#include "put/mode_lanes.h"
#include "put/put_lanes.h"
#include "put/solid_put_kernels.h"

#if defined(__x86_64__)
#include <emmintrin.h>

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

// The new pixels where the key keeps nothing, the old ones under a source 0.
template <bool Keyed, typename V>
TRV_LANE V keyed_lanes(V s, V d, V out)
{
    if constexpr (Keyed)
        return lane_select(s == 0, d, out);
    else
        return out;
}

template <typename Mode, typename Class, bool Keyed>
requires mode_has_lanes<Mode>
struct wide_lanes<rule16_blend<Mode, Class, Keyed>> {
    using rule_type = rule16_blend<Mode, Class, Keyed>;
    using mode = mode_lanes<Mode>;
    static constexpr bool keyed = tests_key<Mode, Keyed, Class::global_alpha>;

    // Channel I of the mode's color at its own width, moved towards it.
    template <int I, typename V>
    static TRV_LANE V toward_by_channel(const rule_type& rule, V s, V d)
    {
        constexpr int bits = rgb565::bits[I];
        const V dc = channel565<I>(d);
        const V fc = mode::template channel<bits>(rule.mode, channel565<I>(s), dc);
        return field565<I>(toward_lanes<bits>(fc, dc, rule.cls.alpha));
    }

    template <typename V>
    static TRV_LANE bool without_destination(const rule_type& rule, V s,
                                             V* out) requires(!Class::global_alpha && mode::from_source_alone)
    {
        *out = color565_lanes(rule.mode, s, s);
        return !keyed || lanes_none(s == 0);
    }

    template <typename V>
    static TRV_LANE V apply(const rule_type& rule, V s, V d)
    {
        V out;
        if constexpr (!Class::global_alpha) {
            out = color565_lanes(rule.mode, s, d);
        } else if constexpr (mode_mixes565<Mode>) {
            // A global alpha of 0 leaves every pixel as it was.
            if (rule.cls.alpha == 0)
                return d;
            out = mix565_lanes<Mode>::apply(rule.mode, s, d, rule.cls.alpha);
        } else if constexpr (mode_lanes_by_channel<Mode>)
            out =
                toward_by_channel<0>(rule, s, d) | toward_by_channel<1>(rule, s, d) | toward_by_channel<2>(rule, s, d);
        else
            out = rgb565_toward_lanes(channels565_of(color565_lanes(rule.mode, s, d)), d, rule.cls.alpha);
        return keyed_lanes<keyed>(s, d, out);
    }
};

// An A byte rule (rules/alpha_bytes.h) in lanes, in place, and whether it
// reads the destination.
template <typename Alpha, typename V>
TRV_LANE V alpha_byte_lanes(V s, V d)
{
    constexpr uint32_t a = alpha_bits;
    if constexpr (std::same_as<Alpha, alpha_zero>)
        return V{};
    else if constexpr (std::same_as<Alpha, alpha_kept>)
        return d & a;
    else if constexpr (std::same_as<Alpha, alpha_opaque>)
        return V{} + a;
    else if constexpr (std::same_as<Alpha, alpha_and>)
        return s & d & a;
    else if constexpr (std::same_as<Alpha, alpha_or>)
        return (s | d) & a;
    else if constexpr (std::same_as<Alpha, alpha_xor>)
        return (s ^ d) & a;
    else if constexpr (std::same_as<Alpha, alpha_complement>)
        return lane_not(s) & a;
    else {
        static_assert(std::same_as<Alpha, alpha_source>, "an A byte rule without lanes");
        return s & a;
    }
}

template <typename Alpha>
inline constexpr bool alpha_from_source_alone = !(std::same_as<Alpha, alpha_kept> || std::same_as<Alpha, alpha_and> ||
                                                  std::same_as<Alpha, alpha_or> || std::same_as<Alpha, alpha_xor>);

template <typename Mode, bool Keyed, bool DstAlpha>
requires mode_has_lanes<Mode>
struct wide_lanes<rule32_blend<Mode, Keyed, DstAlpha>> {
    using rule_type = rule32_blend<Mode, Keyed, DstAlpha>;
    using alpha_byte = typename rule_type::alpha_byte;
    static constexpr bool keyed = tests_key<Mode, Keyed, false>;

    template <typename V>
    static TRV_LANE V drawn(const rule_type& rule, V s, V d)
    {
        return (mode_lanes<Mode>::color8888(rule.mode, s, d) & color_bytes) | alpha_byte_lanes<alpha_byte>(s, d);
    }

    template <typename V>
    static TRV_LANE bool without_destination(const rule_type& rule, V s, V* out) requires(
        mode_lanes<Mode>::from_source_alone&& alpha_from_source_alone<alpha_byte>)
    {
        *out = drawn(rule, s, s);
        return !keyed || lanes_none(s == 0);
    }

    template <typename V>
    static TRV_LANE V apply(const rule_type& rule, V s, V d)
    {
        return keyed_lanes<keyed>(s, d, drawn(rule, s, d));
    }
};

#endif
