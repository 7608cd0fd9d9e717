// The colors of the blend modes in lanes (put/lane_vectors.h), at every
// register width, with the bits of the mode's color<Format>() for every
// pixel. mode_lanes<Mode> gives some of
//   color565(mode, s, d)       the RGB565 color of whole words;
//   channel<Bits>(mode, s, d)   one channel of it, in 16-bit lanes holding
//                               the channel's values (0..2^Bits - 1);
//   color8888(mode, s, d)      the color of 0xAARRGGBB words, A byte
//                               undefined (the class sets it);
//   from_source_alone           true where the destination is never read.
// Why each form is exact:
//   additive, subtractive, multiply and screen on channels at 16 bits: the
//   sums and products of two channels are below 2^12, so 16-bit lanes never
//   wrap; at 32 bits additive and subtractive saturate bytes, min(s, 255 -
//   d) + d and max(s + d - 255, 0) less one step, and multiply takes each
//   byte's product, at most 65025, in a 16-bit lane;
//   average: s + d in one lane at 16 bits; per byte (s & d) + ((s ^ d) >> 1),
//   the floor of the mean without a carry out of the byte;
//   luminance at 32 bits: ((R + 1) * 76 >> 8) + ((G + 1) * 150 >> 8) +
//   ((B + 1) * 29 >> 8), each product at most 38400, one 16-bit lane (or,
//   from byte products, R * 76 and B * 29 below 2^15 and the green term as
//   (G + 1) * 75 >> 7, the same floor); at 16
//   bits the same on the channels widened by a plain shift, in native
//   widths (r * 608 + 76) >> 8, (g * 600 + 150) >> 8, (b * 232 + 29) >> 8,
//   each product at most 37950, or as the high half of ((c8 + 1) << 8) *
//   weight, (c8 + 1) << 8 below 2^16;
//   tint: each channel v moved towards the tint t by the intensity I,
//   v + floor((t - v) * I / 256) (toward_lanes and lerp_bytes below; I is
//   0..255 and the tint channels within their widths, as the dispatcher
//   gives them).
#pragma once

#include <concepts>

#include "put/lane_vectors.h"
#include "rules/blend_modes_arithmetic.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/blend_modes_source.h"
#include "rules/pixel_formats.h"

#if defined(__x86_64__)
// RGB565 channel I of 16-bit pixel lanes, and back into its field.
template <int I, typename V>
TRV_LANE V channel565(V p)
{
    if constexpr (I == 0)
        return p >> 11;
    else if constexpr (I == 1)
        return (p >> 5) & 63;
    else
        return p & 31;
}

template <int I, typename V>
TRV_LANE V field565(V c)
{
    return c << rgb565::shift[I];
}

// d + floor((f - d) * a / 256) in 16-bit lanes of channel values of Bits
// bits, for a weight a of 0..255. Up to 6 bits the product of the signed
// difference (at most 63) and a fits a signed lane, and the arithmetic
// shift floors it; at 8 bits it would not, so the lane takes
// d * (256 - a) + f * a instead, which is 256 d + (f - d) a: non-negative
// and at most 255 * 256, so an unsigned lane holds it.
template <typename V>
TRV_LANE V toward_times_256(V f, V d, int32_t a)
{
    return d * static_cast<uint16_t>(256 - a) + f * static_cast<uint16_t>(a);
}

template <int Bits, typename V>
TRV_LANE V toward_lanes(V f, V d, int32_t a)
{
    if constexpr (Bits <= 6) {
        using S = i16_view<V>;
        return d + (V)((((S)f - (S)d) * static_cast<int16_t>(a)) >> 8);
    } else {
        return toward_times_256(f, d, a) >> 8;
    }
}

// The three RGB565 channels of a color, each in 16-bit lanes of its own.
template <typename V>
struct rgb565_lanes {
    V c[3];
};

template <typename V>
TRV_LANE rgb565_lanes<V> channels565_of(V p)
{
    return {{channel565<0>(p), channel565<1>(p), channel565<2>(p)}};
}

// Every RGB565 channel of d moved towards f's by a.
template <typename V>
TRV_LANE V rgb565_toward_lanes(const rgb565_lanes<V>& f, V d, int32_t a)
{
    return field565<0>(toward_lanes<5>(f.c[0], channel565<0>(d), a)) |
           field565<1>(toward_lanes<6>(f.c[1], channel565<1>(d), a)) |
           field565<2>(toward_lanes<5>(f.c[2], channel565<2>(d), a));
}

// A 0xAARRGGBB color as the byte lerp takes it: bytes 0 and 2 (blue, red)
// in the low bytes of the 16-bit lanes of `low`, bytes 1 and 3 (green,
// alpha) in those of `high`, the high bytes 0. A mode whose color is made in
// channel lanes gives them so without packing the color first.
template <typename V>
struct byte_halves {
    u16_view<V> low, high;
};

template <typename V>
TRV_LANE byte_halves<V> byte_halves_of(V f)
{
    using H = u16_view<V>;
    return {(H)f & 0xFF, (H)f >> 8};
}

template <typename V>
TRV_LANE V packed_color(const byte_halves<V>& f)
{
    return (V)(f.low | (f.high << 8));
}

// v & mask, the mask held in a register (and no instruction for a mask of
// all ones or none).
template <uint32_t Mask, typename V>
TRV_LANE V lanes_masked(V v)
{
    if constexpr (Mask == ~0u)
        return v;
    else if constexpr (Mask == 0)
        return V{};
    else
        return v & lane_hidden(V{} + Mask);
}

// d + floor((f - d) * w / 256) in every byte of 32-bit lanes; w in each
// 16-bit lane is its pixel's weight, 0..256 (256 gives f). The difference
// times the weight, at most 255 * 256 either way, is exact modulo 2^16 in
// its lane, and its bits 8..15 are the floored quotient modulo 256; the
// result lies between d and f, so a byte addition that wraps gives it
// exactly: red with blue in the low bytes of the 16-bit lanes, green with
// alpha in the high ones.
//
// The lerp's byte masks are plain constants, or held in registers by a
// caller whose rows the compiler would otherwise give a broadcast of each
// for every vector (held_lerp_masks). Holding them everywhere costs more:
// across the call to the row's tail the compiler spills them and reloads
// them for every vector instead.
template <typename V>
struct lerp_masks {
    u16_view<V> low = u16_view<V>{} + 0xFF, high = u16_view<V>{} + 0xFF00;
};

template <typename V>
TRV_LANE lerp_masks<V> held_lerp_masks()
{
    using H = u16_view<V>;
    return {lane_hidden(H{} + 0xFF), lane_hidden(H{} + 0xFF00)};
}

template <typename V>
TRV_LANE V lerp_byte_halves(const byte_halves<V>& f, V d, u16_view<V> w, const lerp_masks<V>& masks = {})
{
    using H = u16_view<V>;
    using B = u8_view<V>;
    const H d16 = (H)d;
    const H low = ((f.low - (d16 & masks.low)) * w) >> 8;
    const H high = ((f.high - (d16 >> 8)) * w) & masks.high;
    return (V)((B)d + (B)(low | high));
}

template <typename V>
TRV_LANE V lerp_bytes(V f, V d, u16_view<V> w)
{
    return lerp_byte_halves(byte_halves_of(f), d, w);
}

// floor((f + d) / 2) in every byte.
template <typename V>
TRV_LANE V floor_average_bytes(V f, V d)
{
    using B = u8_view<V>;
    return (V)(((B)f & (B)d) + (((B)f ^ (B)d) >> 1));
}

// (s * d) >> 8 in every byte.
template <typename V>
TRV_LANE V multiply_bytes(V s, V d)
{
    using H = u16_view<V>;
    const H s16 = (H)s, d16 = (H)d;
    const H low = ((s16 & 0xFF) * (d16 & 0xFF)) >> 8;
    const H high = ((s16 >> 8) * (d16 >> 8)) & 0xFF00;
    return (V)(low | high);
}

template <typename Mode>
struct mode_lanes {
};

template <>
struct mode_lanes<mode_source> {
    static constexpr bool from_source_alone = true;
    template <typename V>
    static TRV_LANE V color565(const mode_source&, V s, V)
    {
        return s;
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_source&, V s, V)
    {
        return s;
    }
};

template <>
struct mode_lanes<mode_additive> {
    static constexpr bool from_source_alone = false;
    template <int Bits, typename V>
    static TRV_LANE V channel(const mode_additive&, V s, V d)
    {
        using S = i16_view<V>;
        return (V)lane_min((S)(s + d), (S)(V{} + ((1u << Bits) - 1)));
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_additive&, V s, V d)
    {
        using B = u8_view<V>;
        return (V)(lane_min((B)s, (B)lane_not(d)) + (B)d);
    }
};

template <>
struct mode_lanes<mode_subtractive> {
    static constexpr bool from_source_alone = false;
    template <int Bits, typename V>
    static TRV_LANE V channel(const mode_subtractive&, V s, V d)
    {
        using S = i16_view<V>;
        return (V)lane_max((S)(s + d - (1u << Bits)), S{});
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_subtractive&, V s, V d)
    {
        using B = u8_view<V>;
        const B not_d = (B)lane_not(d);
        const B over = lane_max((B)s, not_d) - not_d; // max(s + d - 255, 0)
        return (V)(lane_max(over, B{} + 1) - 1);
    }
};

template <>
struct mode_lanes<mode_multiply> {
    static constexpr bool from_source_alone = false;
    template <int Bits, typename V>
    static TRV_LANE V channel(const mode_multiply&, V s, V d)
    {
        return (s * d) >> Bits;
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_multiply&, V s, V d)
    {
        return multiply_bytes(s, d);
    }
};

// The complement of the product of the complements.
template <>
struct mode_lanes<mode_screen> {
    static constexpr bool from_source_alone = false;
    template <int Bits, typename V>
    static TRV_LANE V channel(const mode_screen&, V s, V d)
    {
        constexpr uint16_t top = (1u << Bits) - 1;
        return top - (((top - s) * (top - d)) >> Bits);
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_screen&, V s, V d)
    {
        return lane_not(multiply_bytes(lane_not(s), lane_not(d)));
    }
};

template <>
struct mode_lanes<mode_average> {
    static constexpr bool from_source_alone = false;
    template <int Bits, typename V>
    static TRV_LANE V channel(const mode_average&, V s, V d)
    {
        return (s + d) >> 1;
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_average&, V s, V d)
    {
        return floor_average_bytes(s, d);
    }
};

// The bitwise modes work on whole words, the same bits at both depths.
template <typename Mode>
struct word_mode_lanes {
    static constexpr bool from_source_alone = false;
    template <typename V>
    static TRV_LANE V word(V s, V d)
    {
        if constexpr (std::same_as<Mode, mode_and>)
            return s & d;
        else if constexpr (std::same_as<Mode, mode_or>)
            return s | d;
        else
            return s ^ d;
    }
    template <typename V>
    static TRV_LANE V color565(const Mode&, V s, V d)
    {
        return word(s, d);
    }
    template <typename V>
    static TRV_LANE V color8888(const Mode&, V s, V d)
    {
        return word(s, d);
    }
};

template <>
struct mode_lanes<mode_and> : word_mode_lanes<mode_and> {
};

template <>
struct mode_lanes<mode_or> : word_mode_lanes<mode_or> {
};

template <>
struct mode_lanes<mode_xor> : word_mode_lanes<mode_xor> {
};

template <int32_t Kept>
struct mode_lanes<mode_keep<Kept>> {
    static constexpr bool from_source_alone = false;
    template <typename V>
    static TRV_LANE V color565(const mode_keep<Kept>&, V s, V d)
    {
        constexpr uint16_t from_d = channel_mask<rgb565>(Kept);
        return (d & from_d) | (s & static_cast<uint16_t>(~from_d));
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_keep<Kept>&, V s, V d)
    {
        constexpr uint32_t from_d = channel_mask<xrgb8888>(Kept);
        return (d & from_d) | (s & ~from_d);
    }
};

template <int32_t Inverted>
struct mode_lanes<mode_invert<Inverted>> {
    static constexpr bool from_source_alone = true;
    template <typename V>
    static TRV_LANE V color565(const mode_invert<Inverted>&, V s, V)
    {
        return lane_flip(s, V{} + static_cast<uint16_t>(channel_mask<rgb565>(Inverted)));
    }
    template <typename V>
    static TRV_LANE V color8888(const mode_invert<Inverted>&, V s, V)
    {
        return lane_flip(s, V{} + channel_mask<xrgb8888>(Inverted));
    }
};

// Luminance terms ((c + 1) * weight) >> 8, each floored on its own.
template <int32_t Lit>
struct mode_lanes<mode_luminance<Lit>> {
    static constexpr bool from_source_alone = true;

    // Each term of a channel c of B bits, ((c8 + 1) * weight) >> 8, is the
    // high half of ((c8 + 1) << 8) * weight: the channel's field moved to
    // the top of the word with the bit below it set (red and blue), or kept
    // in place with the green weight scaled to match. In 512-bit rows the
    // terms of every channel value come from tables instead.
    template <typename V>
    static TRV_LANE V luminance565(V s)
    {
        if constexpr (lane_tables<V>) {
            const V i = lane_iota<V>();
            const V red = (i * 608 + 76) >> 8, blue = (i * 232 + 29) >> 8;
            const V green_low = (i * 600 + 150) >> 8, green_high = ((i + 32) * 600 + 150) >> 8;
            return lane_lookup(red, s >> 11) + lane_lookup(green_low, green_high, s >> 5) + lane_lookup(blue, s);
        } else {
            return lane_mul_high((s & 0xF800) | 0x0100, V{} + 76) + lane_mul_high((s & 0x07E0) | 0x0008, V{} + 4800) +
                   lane_mul_high((s << 11) | 0x0100, V{} + 29);
        }
    }

    template <typename V>
    static TRV_LANE V color565(const mode_luminance<Lit>&, V s, V)
    {
        const V l = luminance565(s);
        V f = V{};
        if constexpr ((Lit & ch_r) != 0)
            f |= (l << 8) & 0xF800;
        if constexpr ((Lit & ch_g) != 0)
            f |= (l << 3) & 0x07E0;
        if constexpr ((Lit & ch_b) != 0)
            f |= l >> 3;
        return f;
    }

    // The luminance in both 16-bit halves of each 32-bit lane: the terms of
    // B and G summed in the low half, R's in the high one, then each half
    // added to the other (L is at most 255: no carry crosses). The byte
    // products give B * 29 beside R * 76 in one instruction and G * 75 in
    // another (150 is no signed byte; (G + 1) * 75 >> 7 is the same floor),
    // each below 2^15. Elsewhere B + 1 and R + 1 sit in the halves of each
    // pixel, G + 1 and A + 1 beside them (A weighs 0).
    template <typename V>
    static TRV_LANE V luminance_halves(V s)
    {
        using H = u16_view<V>;
        constexpr uint32_t blue_red = (76u << 16) | 29u;
        H terms;
        if constexpr (lane_byte_ops<V>) {
            const H rb = (H)lane_byte_products(s, lane_hidden(V{} + blue_red)) + (H)(V{} + blue_red);
            const H g = (H)lane_byte_products(s, lane_hidden(V{} + (75u << 8))) + (H)(V{} + 75u);
            terms = (rb >> 8) + (g >> 7);
        } else {
            const H rb = ((((H)s & 0xFF) + 1) * lane_hidden((H)(V{} + blue_red))) >> 8;
            const H ga = ((((H)s >> 8) + 1) * lane_hidden((H)(V{} + 150u))) >> 8;
            terms = rb + ga;
        }
        return (V)terms + (((V)terms << 16) | ((V)terms >> 16));
    }

    // L in the lit channels as the byte lerp takes them, A byte 0.
    template <typename V>
    static TRV_LANE byte_halves<V> halves8888(const mode_luminance<Lit>&, V s)
    {
        using H = u16_view<V>;
        const V l = luminance_halves(s);
        constexpr uint32_t low = ((Lit & ch_r) != 0 ? 0xFFFF0000u : 0) | ((Lit & ch_b) != 0 ? 0xFFFFu : 0);
        constexpr uint32_t high = (Lit & ch_g) != 0 ? 0xFFFFu : 0;
        return {(H)lanes_masked<low>(l), (H)lanes_masked<high>(l)};
    }

    template <typename V>
    static TRV_LANE V color8888(const mode_luminance<Lit>& mode, V s, V)
    {
        return packed_color(halves8888(mode, s));
    }
};

template <>
struct mode_lanes<mode_tint> {
    static constexpr bool from_source_alone = true;

    template <typename V>
    static TRV_LANE rgb565_lanes<V> channels565(const mode_tint& mode, V s)
    {
        const int32_t i = mode.intensity;
        const V r = V{} + static_cast<uint16_t>(mode.tint[0]);
        const V g = V{} + static_cast<uint16_t>(mode.tint[1]);
        const V b = V{} + static_cast<uint16_t>(mode.tint[2]);
        return {{toward_lanes<5>(r, channel565<0>(s), i), toward_lanes<6>(g, channel565<1>(s), i),
                 toward_lanes<5>(b, channel565<2>(s), i)}};
    }

    template <typename V>
    static TRV_LANE V color565(const mode_tint& mode, V s, V)
    {
        const rgb565_lanes<V> f = channels565(mode, s);
        return field565<0>(f.c[0]) | field565<1>(f.c[1]) | field565<2>(f.c[2]);
    }

    template <typename V>
    static TRV_LANE V color8888(const mode_tint& mode, V s, V)
    {
        const uint32_t tint = pack_channels<xrgb8888>(mode.tint[0], mode.tint[1], mode.tint[2]);
        return lerp_bytes(V{} + tint, s, u16_view<V>{} + static_cast<uint16_t>(mode.intensity));
    }
};

// A mode's 0xAARRGGBB color, A byte 0, as the byte lerp takes it: from the
// mode's own channel lanes where it has them.
template <typename Mode, typename V>
TRV_LANE byte_halves<V> color8888_halves(const Mode& mode, V s, V d)
{
    if constexpr (requires { mode_lanes<Mode>::halves8888(mode, s); })
        return mode_lanes<Mode>::halves8888(mode, s);
    else
        return byte_halves_of(mode_lanes<Mode>::color8888(mode, s, d) & color_bytes);
}

template <typename Mode>
concept mode_has_lanes = requires
{
    mode_lanes<Mode>::from_source_alone;
};

template <typename Mode>
concept mode_lanes_by_channel = requires(const Mode& mode, lane_vec<16>::u16 v)
{
    mode_lanes<Mode>::template channel<5>(mode, v, v);
};

// The RGB565 color of a mode, channel by channel where the mode works so.
template <typename Mode, typename V>
TRV_LANE V color565_lanes(const Mode& mode, V s, V d)
{
    if constexpr (mode_lanes_by_channel<Mode>) {
        using M = mode_lanes<Mode>;
        return field565<0>(M::template channel<5>(mode, channel565<0>(s), channel565<0>(d))) |
               field565<1>(M::template channel<6>(mode, channel565<1>(s), channel565<1>(d))) |
               field565<2>(M::template channel<5>(mode, channel565<2>(s), channel565<2>(d)));
    } else {
        return mode_lanes<Mode>::color565(mode, s, d);
    }
}

#endif
