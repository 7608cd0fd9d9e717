// The one-operand blend modes, whose result at full opacity comes from the
// source alone: the plain source (translucent fx_solid), the luminance modes
// and tint. The interface of a blend mode is described in
// blend_modes_arithmetic.h.
#pragma once

#include <stdint.h>

#include "rules/alpha_bytes.h"
#include "rules/alpha_weighting.h"
#include "tables/blit_state.h"
#include "rules/pixel_formats.h"

// The source itself: what the global-alpha fx_solid kernels blend towards.
struct mode_source {
    using weighted_dst = dst_replace;
    using alpha_at_full_source = alpha_source;
    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t) const
    {
        return s & Format::color_bits;
    }
};

// Luminance of a source color from its channels in 8-bit units (a 16-bit
// pixel widens by a plain shift, so white gives 249 there and 255 at 32
// bits). Weights 76, 150, 29; each term is floored on its own before the
// sum, and the sum is not clamped.
template <typename Format>
constexpr uint32_t luminance(uint32_t s)
{
    return (((widen_to_8<Format, 0>(get_channel<Format, 0>(s)) + 1) * 76) >> 8) +
           (((widen_to_8<Format, 1>(get_channel<Format, 1>(s)) + 1) * 150) >> 8) +
           (((widen_to_8<Format, 2>(get_channel<Format, 2>(s)) + 1) * 29) >> 8);
}

// Grayscale and the channel scales: the luminance in the channels of Lit,
// narrowed to each channel's width, 0 in the others.
template <int32_t Lit>
struct mode_luminance {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_opaque;
    using weighted_dst = dst_composite;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t) const
    {
        const uint32_t l = luminance<Format>(s);
        return pack_channels<Format>((Lit & ch_r) ? narrow_from_8<Format, 0>(l) : 0,
                                     (Lit & ch_g) ? narrow_from_8<Format, 1>(l) : 0,
                                     (Lit & ch_b) ? narrow_from_8<Format, 2>(l) : 0);
    }
};

// Tint: each source channel moved towards the tint color's channel by
// intensity/256, the quotient floored and added to the source. The tint
// channels are at the destination's depth.
struct mode_tint {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_opaque;
    using weighted_dst = dst_composite;

    int32_t intensity = blit_state.tint_intensity;
    uint32_t tint[3] = {static_cast<uint32_t>(blit_state.tint_r), static_cast<uint32_t>(blit_state.tint_g),
                        static_cast<uint32_t>(blit_state.tint_b)};

    template <int I, int Bits>
    constexpr uint32_t channel(uint32_t s, uint32_t) const
    {
        return toward(s, tint[I], intensity);
    }
    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return by_channel<Format>(*this, s, d);
    }
};
