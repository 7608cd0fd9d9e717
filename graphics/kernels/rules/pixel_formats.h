// The two pixel layouts the blend kernels work on, described by the place
// and width of each color channel, so one blend rule serves both depths.
// Channel 0 is red, 1 green, 2 blue. Values are unsigned and held in
// uint32_t, so products of two channels never wrap.
#pragma once

#include <stdint.h>

// RGB565: red 15..11, green 10..5, blue 4..0.
struct rgb565 {
    static constexpr int shift[3] = {11, 5, 0};
    static constexpr int bits[3] = {5, 6, 5};
    static constexpr uint32_t color_bits = 0xFFFFu;
};

// 0xAARRGGBB; the A byte is not a color channel (see alpha_bytes.h).
struct xrgb8888 {
    static constexpr int shift[3] = {16, 8, 0};
    static constexpr int bits[3] = {8, 8, 8};
    static constexpr uint32_t color_bits = 0xFFFFFFu;
};

// Channel sets, for the modes that name some channels.
inline constexpr int32_t ch_r = 4;
inline constexpr int32_t ch_g = 2;
inline constexpr int32_t ch_b = 1;
inline constexpr int32_t ch_rgb = ch_r | ch_g | ch_b;

template <typename Format, int I>
inline constexpr uint32_t channel_top = (1u << Format::bits[I]) - 1;

template <typename Format, int I>
inline constexpr uint32_t get_channel(uint32_t p)
{
    return (p >> Format::shift[I]) & channel_top<Format, I>;
}

template <typename Format>
inline constexpr uint32_t pack_channels(uint32_t c0, uint32_t c1, uint32_t c2)
{
    return (c0 << Format::shift[0]) | (c1 << Format::shift[1]) | (c2 << Format::shift[2]);
}

// The bits of the channels in a set.
template <typename Format>
inline constexpr uint32_t channel_mask(int32_t set)
{
    return ((set & ch_r) ? channel_top<Format, 0> << Format::shift[0] : 0u) |
           ((set & ch_g) ? channel_top<Format, 1> << Format::shift[1] : 0u) |
           ((set & ch_b) ? channel_top<Format, 2> << Format::shift[2] : 0u);
}

// A channel in 8-bit units and back: a plain shift, the low bits zero on the
// way up and dropped on the way down (no copy of the high bits).
template <typename Format, int I>
inline constexpr uint32_t widen_to_8(uint32_t c)
{
    return c << (8 - Format::bits[I]);
}

template <typename Format, int I>
inline constexpr uint32_t narrow_from_8(uint32_t c8)
{
    return c8 >> (8 - Format::bits[I]);
}

// A channel moved from d towards f by alpha/256. The difference is signed
// and the shift arithmetic, so the step is floored: a channel going down
// moves at least one step, one going up stops short of f.
inline constexpr uint32_t toward(uint32_t d, uint32_t f, int32_t alpha)
{
    const int32_t diff = static_cast<int32_t>(f) - static_cast<int32_t>(d);
    return static_cast<uint32_t>(static_cast<int32_t>(d) + ((diff * alpha) >> 8));
}

// A color built channel by channel: rule.channel<I, bits>(s_I, d_I) for each
// channel I of the format, packed. Rules that work per channel at any width
// (additive, multiply, tint, ...) serve every format through this.
template <typename Format, typename Rule>
inline constexpr uint32_t by_channel(const Rule& rule, uint32_t s, uint32_t d)
{
    return pack_channels<Format>(
        rule.template channel<0, Format::bits[0]>(get_channel<Format, 0>(s), get_channel<Format, 0>(d)),
        rule.template channel<1, Format::bits[1]>(get_channel<Format, 1>(s), get_channel<Format, 1>(d)),
        rule.template channel<2, Format::bits[2]>(get_channel<Format, 2>(s), get_channel<Format, 2>(d)));
}
