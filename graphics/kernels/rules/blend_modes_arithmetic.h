// The arithmetic blend modes: additive, subtractive, multiply, screen and
// average. Each works on every color channel by itself at the channel's own
// width: the bias and the shift are 2^bits and bits (32 and 5, 64 and 6 at
// 16 bits; 256 and 8 at 32 bits), never a division by the channel maximum.
//
// A blend mode is a type with
//   template <typename Format> uint32_t color(uint32_t s, uint32_t d) const
//     the color bits of the result at full opacity, each channel within
//     its field (32 bits: the A byte clear);
//   alpha_no_channel, alpha_with_channel: the A byte rules (alpha_bytes.h)
//     for a 32-bit destination without and with an alpha channel;
// and optionally
//   zero_source_neutral: a source word 0 cannot change the destination, so
//     the mode has one kernel for the key and no-key columns;
//   global_alpha_at_8_bits: the 16-bit global-alpha kernels blend in 8-bit
//     channel units through channel<I, 8>.
// The weighted 32-bit classes also need
//   weighted_dst: the mode's group on a destination with an alpha channel
//     (dst_kept, dst_composite or dst_replace, alpha_weighting.h);
// and may name
//   alpha_at_full_source: the A byte a source of alpha 255 gives a plain
//     destination, where that is not alpha_no_channel.
#pragma once

#include <stdint.h>

#include "rules/alpha_bytes.h"
#include "rules/alpha_weighting.h"
#include "rules/pixel_formats.h"

struct mode_additive {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;
    // The saturated 8-bit channel is 255, not 248: it carries low bits the
    // native 5/6-bit blend would lose.
    static constexpr bool global_alpha_at_8_bits = true;

    template <int I, int Bits>
    static constexpr uint32_t channel(uint32_t s, uint32_t d)
    {
        constexpr uint32_t top = (1u << Bits) - 1;
        const uint32_t sum = s + d;
        return sum < top ? sum : top;
    }
    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return by_channel<Format>(*this, s, d);
    }
};

struct mode_subtractive {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;

    // max(s + d - 2^bits, 0): white on white loses one step.
    template <int I, int Bits>
    static constexpr uint32_t channel(uint32_t s, uint32_t d)
    {
        constexpr uint32_t bias = 1u << Bits;
        const uint32_t sum = s + d;
        return sum > bias ? sum - bias : 0;
    }
    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return by_channel<Format>(*this, s, d);
    }
};

struct mode_multiply {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;

    template <int I, int Bits>
    static constexpr uint32_t channel(uint32_t s, uint32_t d)
    {
        return (s * d) >> Bits;
    }
    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return by_channel<Format>(*this, s, d);
    }
};

struct mode_screen {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;

    // The complement of the product of the complements; black on black
    // gives 1, since the shift divides by 2^bits.
    template <int I, int Bits>
    static constexpr uint32_t channel(uint32_t s, uint32_t d)
    {
        constexpr uint32_t top = (1u << Bits) - 1;
        return top - (((top - s) * (top - d)) >> Bits);
    }
    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        return by_channel<Format>(*this, s, d);
    }
};

// (s + d) >> 1 per channel, two fields at a time: red with blue, and green.
// Each field's carry stays clear of its neighbour, and the bit shifted out of
// a channel falls outside the mask.
struct mode_average {
    using alpha_no_channel = alpha_zero;
    using alpha_with_channel = alpha_kept;
    using weighted_dst = dst_kept;

    template <typename Format>
    constexpr uint32_t color(uint32_t s, uint32_t d) const
    {
        constexpr uint32_t rb = channel_mask<Format>(ch_r | ch_b);
        constexpr uint32_t g = channel_mask<Format>(ch_g);
        return ((((s & rb) + (d & rb)) >> 1) & rb) | ((((s & g) + (d & g)) >> 1) & g);
    }
};
