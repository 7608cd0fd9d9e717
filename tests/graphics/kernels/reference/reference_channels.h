// Channel arithmetic of the model: pixels split into plain integers, floor
// division written out, and packing back.
#pragma once

#include <stdint.h>

namespace ref {

// Floor of n / d for d > 0, also for negative n (the kernels' arithmetic
// right shift of a signed difference).
inline int32_t floor_div(int64_t n, int64_t d)
{
    int64_t q = n / d;
    if (n % d != 0 && n < 0)
        q -= 1;
    return (int32_t)q;
}

// Moves `from` towards `to` by weight/256 of the way, rounding down.
inline int32_t weigh(int32_t from, int32_t to, int32_t weight)
{
    return from + floor_div((int64_t)(to - from) * weight, 256);
}

// The ghost mean of two channels: each loses its lowest bit before the sum,
// so at 16 and 32 bits no channel carries into its neighbour.
inline int32_t ghost_half(int32_t a, int32_t b)
{
    return (a - a % 2 + b - b % 2) / 2;
}

inline int32_t min_i(int32_t a, int32_t b)
{
    return a < b ? a : b;
}
inline int32_t max_i(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

// RGB565: red 5 bits, green 6 bits, blue 5 bits.
struct rgb {
    int32_t r, g, b;
};

inline rgb split565(uint32_t p)
{
    p &= 0xFFFFu;
    return rgb{(int32_t)(p / 2048u), (int32_t)((p / 32u) % 64u), (int32_t)(p % 32u)};
}

inline uint32_t pack565(rgb c)
{
    return (uint32_t)(c.r * 2048 + c.g * 32 + c.b);
}

// The largest value of each 565 channel.
constexpr rgb max565 = {31, 63, 31};

// 0xAARRGGBB as four bytes.
struct argb {
    int32_t a, r, g, b;
};

inline argb split8888(uint32_t p)
{
    return argb{(int32_t)(p >> 24), (int32_t)((p >> 16) & 255u), (int32_t)((p >> 8) & 255u), (int32_t)(p & 255u)};
}

inline uint32_t pack8888(argb c)
{
    return ((uint32_t)c.a << 24) | ((uint32_t)c.r << 16) | ((uint32_t)c.g << 8) | (uint32_t)c.b;
}

// Luminance from 8-bit channels, each weighted term rounded down by itself.
inline int32_t luminance(int32_t r8, int32_t g8, int32_t b8)
{
    return (r8 + 1) * 76 / 256 + (g8 + 1) * 150 / 256 + (b8 + 1) * 29 / 256;
}

} // namespace ref

namespace ref {

// Which color channels a row names: kept from the destination by the
// channel blends, inverted by the invert rows, given the luminance by the
// grayscale and scale rows. All false for other rows.
struct channel_set {
    bool r, g, b;
};
channel_set row_channels(int32_t row);

} // namespace ref
