// The blend modes that work on whole words through masks: and, or, xor, the
// channel blends (some channels kept from the destination) and the invert
// family (some channels of the source complemented). The interface of a
// blend mode is described in blend_modes_arithmetic.h.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "rules/alpha_bytes.h"
#include "rules/alpha_weighting.h"
#include "rules/pixel_formats.h"

struct mode_and {
    using alpha_no_channel = alpha_and;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return s & d & Format::color_bits;
    }
};

struct mode_or {
    using alpha_no_channel = alpha_or;
    using alpha_with_channel = alpha_or;
    using weighted_dst = dst_kept;
    static constexpr bool zero_source_neutral = true;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return (s | d) & Format::color_bits;
    }
};

// With an alpha channel the A byte is (A_d xor A_s) or A_d, that is A_d or
// A_s: a second identical blit restores the color but not the alpha.
struct mode_xor {
    using alpha_no_channel = alpha_xor;
    using alpha_with_channel = alpha_or;
    using weighted_dst = dst_kept;
    static constexpr bool zero_source_neutral = true;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return (s ^ d) & Format::color_bits;
    }
};

// Channel blends: the channels in Kept come from the destination, the
// others from the source.
template <int32_t Kept>
struct mode_keep {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        constexpr uint32_t from_d = channel_mask<Format>(Kept);
        return (d & from_d) | (s & ~from_d & Format::color_bits);
    }
};

// Inverts: the channels in Inverted become top - v, the others are the
// source's own; the destination is never read. fx_invert (all three
// channels) without an alpha channel complements the A byte as well.
template <int32_t Inverted>
struct mode_invert {
    using alpha_no_channel = std::conditional_t<Inverted == ch_rgb, alpha_complement, alpha_zero>;
    using alpha_with_channel = alpha_opaque;
    using weighted_dst = dst_composite;
    // A source of alpha 255 keeps its A byte through the partial inverts;
    // fx_invert complements it with the color.
    using alpha_at_full_source = std::conditional_t<Inverted == ch_rgb, alpha_complement, alpha_source>;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t) const
    {
        return (s ^ channel_mask<Format>(Inverted)) & Format::color_bits;
    }
};
