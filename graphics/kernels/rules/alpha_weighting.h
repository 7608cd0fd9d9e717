// How a weighted 32-bit blend puts its color onto the destination: the
// weighted lerp (every plain destination), the over composite, and the three
// groups of blend modes on a destination with an alpha channel. A blend mode
// names its group as `weighted_dst`; the class rules (weighted_rules.h) call
// the group with the mode color f, the source word s, the destination word
// d and the weight w (0..255).
#pragma once

#include <stdint.h>

#include "rules/alpha_bytes.h"

inline constexpr uint32_t lane_rb = 0x00FF00FFu;
inline constexpr uint32_t lane_g = 0x0000FF00u;
inline constexpr uint32_t color_bytes = 0x00FFFFFFu;

// d_c + floor((f_c - d_c) * w / 256) per channel, red with blue in one lane
// and green in the other; alpha byte 0. The products may wrap, so they are
// unsigned: only bits 8..31 of each reach its masked lane, where a logical
// shift gives the same bits as the arithmetic one.
constexpr uint32_t weighted_lerp(uint32_t f, uint32_t d, uint32_t w)
{
    const uint32_t rb = (((((f & lane_rb) - (d & lane_rb)) * w) >> 8) + (d & lane_rb)) & lane_rb;
    const uint32_t g = (((((f & lane_g) - (d & lane_g)) * w) >> 8) + (d & lane_g)) & lane_g;
    return rb | g;
}

// Color f at weight w over a destination word d with an alpha channel.
// The result alpha is d_a + ((255 - d_a)(w + 1) >> 8), never below d_a;
// callers make sure it is at least 1 (d_a >= 1, or w >= 1). Every channel
// comes out within 0..255, so the fields never overlap.
constexpr uint32_t over_composite(uint32_t f, uint32_t d, uint32_t w)
{
    const uint32_t da = d >> 24;
    const uint32_t out_a = da + (((255 - da) * (w + 1)) >> 8);
    uint32_t out = out_a << 24;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const uint32_t dc = (d >> shift) & 0xFF;
        const uint32_t fc = (f >> shift) & 0xFF;
        const uint32_t kept = ((((((dc + 1) * da) >> 8) + 1) * (255 - w)) >> 8);
        const uint32_t added = ((fc + 1) * w) >> 8;
        out |= ((kept + added) * 255 / out_a) << shift;
    }
    return out;
}

// Each group has two rules for a destination with an alpha channel: under a
// global weight (blit_alpha: every pixel the key lets through is drawn) and
// under a weight from the source's alpha byte (`leaves`: the pixels left
// alone).

// Modes that combine source and destination color: the lerp under the
// destination's own alpha byte. A source-weighted blit leaves a transparent
// destination pixel alone.
struct dst_kept {
    static constexpr bool leaves(uint32_t, uint32_t d, uint32_t w) { return w == 0 || (d >> 24) == 0; }
    static constexpr uint32_t global(uint32_t f, uint32_t, uint32_t d, uint32_t w)
    {
        return weighted_lerp(f, d, w) | (d & alpha_bits);
    }
    static constexpr uint32_t sourced(uint32_t f, uint32_t s, uint32_t d, uint32_t w) { return global(f, s, d, w); }
};

// Modes whose color comes from the source alone: the over composite. Under
// a global weight a transparent destination pixel takes the color with the
// weight as its alpha; under a source weight it goes through the composite
// too, which then loses the destination's color.
struct dst_composite {
    static constexpr bool leaves(uint32_t, uint32_t, uint32_t w) { return w == 0; }
    static constexpr uint32_t global(uint32_t f, uint32_t, uint32_t d, uint32_t w)
    {
        return (d >> 24) == 0 ? f | (w << 24) : over_composite(f, d, w);
    }
    static constexpr uint32_t sourced(uint32_t f, uint32_t, uint32_t d, uint32_t w) { return over_composite(f, d, w); }
};

// fx_solid: the over composite, but a transparent destination pixel is
// replaced by the source word. Under a global weight the source's own alpha
// byte is OR-ed with the weight; under a source weight the weight is the
// alpha. A source pixel of alpha 0 is the only one left alone, so a pixel
// whose weight rounds to 0 is still written.
struct dst_replace {
    static constexpr bool leaves(uint32_t s, uint32_t, uint32_t) { return (s >> 24) == 0; }
    static constexpr uint32_t global(uint32_t f, uint32_t s, uint32_t d, uint32_t w)
    {
        return (d >> 24) == 0 ? s | (w << 24) : over_composite(f, d, w);
    }
    static constexpr uint32_t sourced(uint32_t f, uint32_t s, uint32_t d, uint32_t w)
    {
        return (d >> 24) == 0 ? (s & color_bytes) | (w << 24) : over_composite(f, d, w);
    }
};
