// 128-bit lanes of the weighted 32-bit rules (rules/weighted_rules.h) whose
// mode colour is one cheap byte operation, four pixels at a time, with the
// bits of the rule's operator() for every pixel:
//   the lerp d + floor((f - d) * w / 256) per byte is
//   (d * 256 + (f - d) * w) >> 8; the sum lies within 0..65280, so working
//   modulo 2^16 in 16-bit lanes (one pmullw) gives it exactly. Red and blue
//   share one vector of 16-bit lanes, green and alpha the other. At w = 128
//   the lerp is the floor of the byte average.
//   the over composite (alpha_weighting.h) fits 16-bit lanes up to its last
//   step, (kept + added) * 255 / out_a, which is at most 130050 / 1: taken
//   in single floats, the quotient is exact (numerator and divisor are exact,
//   and a non-integer quotient lies at least 1/out_a from the next integer,
//   more than the rounding error), so truncating it gives the integer one.
// The per-pixel choices of the rule (key, weight 0 or 255, a transparent
// destination) are selects on 32-bit masks.
#pragma once

#include <concepts>

#include "put/put_lane_rules.h"
#include "rules/weighted_rules.h"

#if defined(__x86_64__)
#include <emmintrin.h>

// The mode colours these lanes compute, in the byte lanes of a 32-bit
// pixel; the A byte is left to the class.
template <typename Mode>
struct weighted_mode_lanes {
};

template <>
struct weighted_mode_lanes<mode_source> {
    static __m128i colour(__m128i s, __m128i) { return s; }
};

template <>
struct weighted_mode_lanes<mode_additive> {
    static __m128i colour(__m128i s, __m128i d) { return _mm_adds_epu8(s, d); }
};

template <>
struct weighted_mode_lanes<mode_subtractive> {
    // max(s + d - 256, 0): two saturating subtracts, of 255 - d and of 1.
    static __m128i colour(__m128i s, __m128i d)
    {
        return _mm_subs_epu8(_mm_subs_epu8(s, _mm_xor_si128(d, _mm_set1_epi32(-1))), _mm_set1_epi8(1));
    }
};

// (s * d) >> 8 in every byte, red with blue and green with alpha in 16-bit
// lanes (each product at most 65025).
inline __m128i multiply_bytes(__m128i s, __m128i d)
{
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i rb = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, low), _mm_and_si128(d, low)), 8);
    const __m128i ga = _mm_mullo_epi16(_mm_srli_epi16(s, 8), _mm_srli_epi16(d, 8));
    return _mm_or_si128(rb, _mm_andnot_si128(low, ga));
}

inline __m128i complement(__m128i v)
{
    return _mm_xor_si128(v, _mm_set1_epi32(-1));
}

template <>
struct weighted_mode_lanes<mode_multiply> {
    static __m128i colour(__m128i s, __m128i d) { return multiply_bytes(s, d); }
};

// 255 - ((255 - s) * (255 - d) >> 8): the complement of the product of the
// complements.
template <>
struct weighted_mode_lanes<mode_screen> {
    static __m128i colour(__m128i s, __m128i d) { return complement(multiply_bytes(complement(s), complement(d))); }
};

template <typename Mode>
requires bitwise_lanes_mode<Mode>
struct weighted_mode_lanes<Mode> : bitwise_mode_lanes<Mode, xrgb8888> {
};

// d + floor((f - d) * w / 256) in every byte; w in each 16-bit lane is its
// pixel's weight, 0..255.
inline __m128i lerp_bytes(__m128i f, __m128i d, __m128i w)
{
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i f_rb = _mm_and_si128(f, low), d_rb = _mm_and_si128(d, low);
    const __m128i rb = _mm_add_epi16(_mm_slli_epi16(d_rb, 8), _mm_mullo_epi16(_mm_sub_epi16(f_rb, d_rb), w));
    const __m128i ga = _mm_add_epi16(_mm_andnot_si128(low, d),
                                     _mm_mullo_epi16(_mm_sub_epi16(_mm_srli_epi16(f, 8), _mm_srli_epi16(d, 8)), w));
    return _mm_or_si128(_mm_srli_epi16(rb, 8), _mm_andnot_si128(low, ga));
}

// floor((f + d) / 2) in every byte: the lerp at w = 128.
inline __m128i floor_average_bytes(__m128i f, __m128i d)
{
    return _mm_sub_epi8(_mm_avg_epu8(f, d), _mm_and_si128(_mm_xor_si128(f, d), _mm_set1_epi8(1)));
}

template <>
struct weighted_mode_lanes<mode_average> {
    static __m128i colour(__m128i s, __m128i d) { return floor_average_bytes(s, d); }
};

// A 32-bit lane value (below 2^16) in both of its 16-bit lanes.
inline __m128i both_halves(__m128i v32)
{
    return _mm_or_si128(v32, _mm_slli_epi32(v32, 16));
}

// (x * 255) / out_a for the 16-bit lanes x (at most 510) and out_a (1..255).
inline __m128i times_255_over(__m128i x, __m128i out_a)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128 scale = _mm_set1_ps(255.0f);
    const auto half = [&](__m128i x32, __m128i a32) {
        return _mm_cvttps_epi32(_mm_div_ps(_mm_mul_ps(_mm_cvtepi32_ps(x32), scale), _mm_cvtepi32_ps(a32)));
    };
    return _mm_packs_epi32(half(_mm_unpacklo_epi16(x, zero), _mm_unpacklo_epi16(out_a, zero)),
                           half(_mm_unpackhi_epi16(x, zero), _mm_unpackhi_epi16(out_a, zero)));
}

// over_composite of colour f at weight w32 (each pixel's weight in its
// 32-bit lane, 0..255) onto d, for pixels whose composed alpha is at least
// 1 (any other lane's result is left undefined, never trapping).
inline __m128i over_composite_lanes(__m128i f, __m128i d, __m128i w32)
{
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i da32 = _mm_srli_epi32(d, 24);
    const __m128i out_a32 = _mm_add_epi32(
        da32, _mm_srli_epi32(
                  _mm_mullo_epi16(_mm_sub_epi32(_mm_set1_epi32(255), da32), _mm_add_epi32(w32, _mm_set1_epi32(1))), 8));
    const __m128i da = both_halves(da32), w = both_halves(w32);
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), w);
    const auto channels = [&](__m128i fc, __m128i dc) {
        const __m128i eroded = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(dc, one), da), 8), one);
        const __m128i kept = _mm_srli_epi16(_mm_mullo_epi16(eroded, rest), 8);
        const __m128i added = _mm_srli_epi16(_mm_mullo_epi16(_mm_add_epi16(fc, one), w), 8);
        return _mm_add_epi16(kept, added);
    };
    __m128i rb = channels(_mm_and_si128(f, low), _mm_and_si128(d, low));
    __m128i g = channels(_mm_srli_epi16(f, 8), _mm_srli_epi16(d, 8)); // the A lanes are dropped below
    const __m128i all_opaque = _mm_cmpeq_epi32(da32, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(all_opaque) != 0xFFFF) {
        // out_a is 255 where the destination is opaque: no division there.
        const __m128i out_a = both_halves(_mm_max_epi16(out_a32, _mm_set1_epi32(1)));
        rb = times_255_over(rb, out_a);
        g = times_255_over(g, out_a);
    }
    return _mm_or_si128(_mm_or_si128(rb, _mm_and_si128(_mm_slli_epi32(g, 8), _mm_set1_epi32(0x0000FF00))),
                        _mm_slli_epi32(out_a32, 24));
}

inline __m128i select_lanes(__m128i mask, __m128i if_set, __m128i otherwise)
{
    return _mm_or_si128(_mm_and_si128(mask, if_set), _mm_andnot_si128(mask, otherwise));
}

inline bool every_lane(__m128i mask)
{
    return _mm_movemask_epi8(mask) == 0xFFFF;
}

// Each pixel's weight in its 32-bit lane, by class.
inline __m128i weight_lanes(const weight_global& weight, __m128i)
{
    return _mm_set1_epi32(static_cast<int32_t>(weight.alpha));
}

inline __m128i weight_lanes(const weight_source&, __m128i s)
{
    return _mm_srli_epi32(s, 24);
}

inline __m128i weight_lanes(const weight_source_global& weight, __m128i s)
{
    // (a_s + 1) * blit_alpha is at most 256 * 255: one 16-bit product.
    const __m128i a1 = _mm_add_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(1));
    return _mm_srli_epi32(_mm_mullo_epi16(a1, _mm_set1_epi32(static_cast<int32_t>(weight.alpha))), 8);
}

// The A byte a source of alpha 255 gives a plain destination, in place.
template <typename Alpha>
inline __m128i full_source_alpha_lanes(__m128i s, __m128i d)
{
    const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(alpha_bits));
    if constexpr (std::same_as<Alpha, alpha_zero>)
        return _mm_setzero_si128();
    else if constexpr (std::same_as<Alpha, alpha_source>)
        return _mm_and_si128(s, alpha);
    else if constexpr (std::same_as<Alpha, alpha_complement>)
        return _mm_andnot_si128(s, alpha);
    else if constexpr (std::same_as<Alpha, alpha_and>)
        return _mm_and_si128(_mm_and_si128(s, d), alpha);
    else if constexpr (std::same_as<Alpha, alpha_or>)
        return _mm_and_si128(_mm_or_si128(s, d), alpha);
    else {
        static_assert(std::same_as<Alpha, alpha_xor>, "an A byte rule without lanes");
        return _mm_and_si128(_mm_xor_si128(s, d), alpha);
    }
}

template <typename Mode>
concept has_weighted_mode_lanes = requires(__m128i v)
{
    weighted_mode_lanes<Mode>::colour(v, v);
};

template <typename Mode, typename Weight, bool Keyed, bool DstAlpha>
requires has_weighted_mode_lanes<Mode>
struct put_lanes<rule32_weighted<Mode, Weight, Keyed, DstAlpha>> {
    using rule_type = rule32_weighted<Mode, Weight, Keyed, DstAlpha>;
    using group = typename Mode::weighted_dst;
    static constexpr bool replaces = std::same_as<group, dst_replace>;
    static constexpr bool composes = std::same_as<group, dst_composite>;
    static_assert(replaces || composes || std::same_as<group, dst_kept>, "a destination group without lanes");

    // The colour lerped onto d, A byte clear.
    static __m128i lerp_colour(__m128i f, __m128i d, __m128i w32, const rule_type& rule)
    {
        const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
        if constexpr (!Weight::from_source) {
            if (rule.weight.alpha == 128)
                return _mm_and_si128(floor_average_bytes(f, d), colour);
        }
        return _mm_and_si128(lerp_bytes(f, d, both_halves(w32)), colour);
    }

    // The weighted result on a destination with an alpha channel, through
    // the mode's group (f: the mode colour, A byte clear).
    static __m128i onto_alpha_channel(const rule_type& rule, __m128i s, __m128i d, __m128i f, __m128i w32)
    {
        const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(alpha_bits));
        if constexpr (!replaces && !composes) {
            return _mm_or_si128(lerp_colour(f, d, w32, rule), _mm_and_si128(d, alpha));
        } else if constexpr (composes && Weight::from_source) {
            return over_composite_lanes(f, d, w32);
        } else {
            // A transparent destination pixel takes a colour with the weight
            // as alpha: fx_solid's is the source (under a global weight with
            // its own A byte OR-ed in), the other modes' their colour.
            const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(d, 24), _mm_setzero_si128());
            const __m128i base = composes ? f : Weight::from_source ? _mm_andnot_si128(alpha, s) : s;
            const __m128i replaced = _mm_or_si128(base, _mm_slli_epi32(w32, 24));
            if (every_lane(clear))
                return replaced;
            return select_lanes(clear, replaced, over_composite_lanes(f, d, w32));
        }
    }

    // A source-weighted rule whose lane is settled by the source alone: a
    // fully opaque fx_solid lane is the source itself.
    static bool without_destination(const rule_type&, __m128i s, __m128i* out) requires(Weight::reaches_full&& replaces)
    {
        *out = s;
        return every_lane(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), _mm_set1_epi32(255)));
    }

    static __m128i apply(const rule_type& rule, __m128i s, __m128i d)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i w32 = weight_lanes(rule.weight, s);
        const __m128i f = _mm_and_si128(weighted_mode_lanes<Mode>::colour(s, d), _mm_set1_epi32(0x00FFFFFF));
        if constexpr (!Weight::from_source) {
            __m128i out;
            if constexpr (DstAlpha)
                out = onto_alpha_channel(rule, s, d, f, w32);
            else
                out = lerp_colour(f, d, w32, rule);
            if constexpr (tests_key<Mode, Keyed, true>)
                out = keep_where(_mm_cmpeq_epi32(s, zero), d, out);
            return out;
        } else {
            // Pixels the rule leaves alone, and those a full weight settles
            // without the weighted form.
            __m128i left;
            __m128i full = zero, full_value = zero;
            if constexpr (DstAlpha) {
                if constexpr (replaces)
                    left = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero);
                else if constexpr (composes)
                    left = _mm_cmpeq_epi32(w32, zero);
                else
                    left = _mm_or_si128(_mm_cmpeq_epi32(w32, zero), _mm_cmpeq_epi32(_mm_srli_epi32(d, 24), zero));
                if constexpr (Weight::reaches_full && replaces) {
                    full = _mm_cmpeq_epi32(w32, _mm_set1_epi32(255));
                    full_value = s;
                }
            } else {
                left = _mm_cmpeq_epi32(w32, zero);
                if constexpr (Weight::reaches_full) {
                    full = _mm_cmpeq_epi32(w32, _mm_set1_epi32(255));
                    full_value = _mm_or_si128(f, full_source_alpha_lanes<typename full_source_alpha<Mode>::type>(s, d));
                }
            }
            // Only a wholly transparent lane is skipped: sprites hold runs of
            // them, and a test that mixed lanes often pass would mispredict
            // on anti-aliased edges (a wholly opaque fx_solid lane never gets
            // here: without_destination settles it).
            if (every_lane(left))
                return d;
            const __m128i done = _mm_or_si128(left, full);
            const __m128i settled = select_lanes(full, full_value, d);
            __m128i weighted;
            if constexpr (DstAlpha)
                weighted = onto_alpha_channel(rule, s, d, f, w32);
            else
                weighted = lerp_colour(f, d, w32, rule);
            return select_lanes(done, settled, weighted);
        }
    }
};
#endif
