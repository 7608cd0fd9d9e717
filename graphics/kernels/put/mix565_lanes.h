// The 16-bit global-alpha blends in lanes (put/lane_vectors.h), each mode's
// color worked out together with its mix, with the bits of the rules of
// blend_put_kernels.h for every pixel (put/put_lane_rules.h takes them for
// the modes below; the others mix the mode's color as a whole word).
//
// Each channel is carried as t, its value in 8-bit units times 256, in a
// 16-bit lane. The native blend of a channel of B bits,
//   d + floor((f - d) * a / 256) = floor((d * (256 - a) + f * a) / 256),
// is t = d8 * (256 - a) + f8 * a with c8 = c << (8 - B): 2^(8 - B) times the
// sum, at most 65280, whose top B bits are the new channel; the 8-bit blend
// of fx_additiveblend is the same t on its 8-bit channels. A channel's field
// moved to the top of the word (red: p & 0xF800) is c8 * 256, so d8 * (256 -
// a) is the high half of its product with (256 - a) << 8, which fits 16 bits
// for a of 1..254 (a = 0 leaves every pixel as it was), and f8 * a is a
// product within a lane. So one multiply and one high product give a
// channel, with no shift or mask between the rule and the mix.
#pragma once

#include <stdint.h>

#include "put/mode_lanes.h"

#if defined(__x86_64__)
// Channel I of RGB565 lanes at the top of the word: c8 * 256.
template <int I, typename V>
TRV_LANE V top565(V p)
{
    if constexpr (I == 0)
        return p & 0xF800;
    else if constexpr (I == 1)
        return (p << 5) & 0xFC00;
    else
        return p << 11;
}

// The field of channel I from t: t's top bits, floored.
template <int I, typename V>
TRV_LANE V field_of_top(V t)
{
    if constexpr (I == 0)
        return t & 0xF800;
    else if constexpr (I == 1)
        return (t >> 5) & 0x07E0;
    else
        return t >> 11;
}

template <typename V>
TRV_LANE V pack_tops(V r, V g, V b)
{
    return field_of_top<0>(r) | field_of_top<1>(g) | field_of_top<2>(b);
}

// The global alpha a (1..254) in the lanes' forms: a, (256 - a) << 8, and
// the step a << (8 - B) of channel I, so that f * step is f8 * a. The
// forms are worked out in lanes from a itself: GCC draws a vector of a
// value worked out in a scalar register lane by lane.
template <typename V>
TRV_LANE V alpha_weight(int32_t a)
{
    return lane_splat<V>(static_cast<uint16_t>(a));
}

template <typename V>
TRV_LANE V keep_weight(int32_t a)
{
    return (256 - alpha_weight<V>(a)) << 8;
}

template <int I, typename V>
TRV_LANE V step_weight(int32_t a)
{
    return alpha_weight<V>(a) << (8 - rgb565::bits[I]);
}

// d8 * (256 - a) of channel I.
template <int I, typename V>
TRV_LANE V kept565(V d, int32_t a)
{
    return lane_mul_high(top565<I>(d), keep_weight<V>(a));
}

template <typename Mode>
struct mix565_lanes {
};

// The luminance in the channels the mode names, 0 in the others: f8 is L
// with its low bits dropped.
template <int32_t Lit>
struct mix565_lanes<mode_luminance<Lit>> {
    template <typename V>
    static TRV_LANE V apply(const mode_luminance<Lit>&, V s, V d, int32_t a)
    {
        const V l = mode_lanes<mode_luminance<Lit>>::luminance565(s);
        const V alpha = alpha_weight<V>(a);
        const V red_blue = (l & 0xF8) * alpha, green = (l & 0xFC) * alpha;
        return pack_tops(kept565<0>(d, a) + ((Lit & ch_r) != 0 ? red_blue : V{}),
                         kept565<1>(d, a) + ((Lit & ch_g) != 0 ? green : V{}),
                         kept565<2>(d, a) + ((Lit & ch_b) != 0 ? red_blue : V{}));
    }
};

// Each source channel tinted, then mixed. In tables, the tinted value of
// every channel value times its step, looked up by the source's channel.
template <>
struct mix565_lanes<mode_tint> {
    template <int I, typename V>
    static TRV_LANE V tinted(const mode_tint& mode, V c)
    {
        return toward_lanes<rgb565::bits[I]>(lane_splat<V>(static_cast<uint16_t>(mode.tint[I])), c, mode.intensity);
    }

    template <int I, typename V>
    static TRV_LANE V channel(const mode_tint& mode, V s, V d, int32_t a)
    {
        const V step = step_weight<I, V>(a);
        V f;
        if constexpr (lane_tables<V>) {
            const V i = lane_iota<V>();
            if constexpr (I == 1)
                f = lane_lookup(tinted<1>(mode, i) * step, tinted<1>(mode, i + 32) * step, s >> 5);
            else
                f = lane_lookup(tinted<I>(mode, i) * step, I == 0 ? s >> 11 : s);
        } else {
            f = tinted<I>(mode, channel565<I>(s)) * step;
        }
        return kept565<I>(d, a) + f;
    }

    template <typename V>
    static TRV_LANE V apply(const mode_tint& mode, V s, V d, int32_t a)
    {
        return pack_tops(channel<0>(mode, s, d, a), channel<1>(mode, s, d, a), channel<2>(mode, s, d, a));
    }
};

// f = top - p with p = ((top - s) * (top - d)) >> B, each p the high half of
// the product of the complements' channels, one of them moved up so that
// the shift by B falls out (red: (u << 11) * v >> 16 = u * v >> 5).
template <>
struct mix565_lanes<mode_screen> {
    template <typename V>
    static TRV_LANE V apply(const mode_screen&, V s, V d, int32_t a)
    {
        const V ns = lane_not(s), nd = lane_not(d);
        const V p_r = lane_mul_high(nd & 0xF800, ns >> 11);
        const V p_g = lane_mul_high(nd & 0x07E0, ns & 0x07E0);
        const V p_b = lane_mul_high(nd << 11, ns & 31);
        return pack_tops(kept565<0>(d, a) + (31 - p_r) * step_weight<0, V>(a),
                         kept565<1>(d, a) + (63 - p_g) * step_weight<1, V>(a),
                         kept565<2>(d, a) + (31 - p_b) * step_weight<2, V>(a));
    }
};

// In 8-bit units, f8 - d8 = min(s8, 255 - d8), taken at the top of the word:
// t = d8 * 256 + (f8 - d8) * a.
template <>
struct mix565_lanes<mode_additive> {
    template <int I, typename V>
    static TRV_LANE V channel(V s, V d, int32_t a)
    {
        const V d_top = top565<I>(d);
        return d_top + lane_mul_high(lane_min(top565<I>(s), 0xFF00 - d_top), alpha_weight<V>(a) << 8);
    }

    template <typename V>
    static TRV_LANE V apply(const mode_additive&, V s, V d, int32_t a)
    {
        return pack_tops(channel<0>(s, d, a), channel<1>(s, d, a), channel<2>(s, d, a));
    }
};

// f - d = -min(2^B - s, d): t = d8 * 256 - min(2^B - s, d) * a * 2^(8 - B).
template <>
struct mix565_lanes<mode_subtractive> {
    template <int I, typename V>
    static TRV_LANE V channel(V s, V d, int32_t a)
    {
        constexpr uint16_t bias = 1u << rgb565::bits[I];
        const V lost = lane_min(bias - channel565<I>(s), channel565<I>(d));
        return top565<I>(d) - lost * step_weight<I, V>(a);
    }

    template <typename V>
    static TRV_LANE V apply(const mode_subtractive&, V s, V d, int32_t a)
    {
        return pack_tops(channel<0>(s, d, a), channel<1>(s, d, a), channel<2>(s, d, a));
    }
};

template <typename Mode>
concept mode_mixes565 = requires(const Mode& mode, lane_vec<16>::u16 v)
{
    mix565_lanes<Mode>::apply(mode, v, v, int32_t{});
};
#endif
