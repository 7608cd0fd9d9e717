// The pixel rules of the blend modes onto 16-bit destinations (opaque and
// with global alpha) and onto 32-bit destinations (opaque), shared by the put
// and span kernels. A rule is made of a blend mode (the color at full
// opacity), a class (how that color reaches the destination) and the key
// test:
//   rule16_blend<Mode, class16_opaque, Key>         opaque RGB565: the color
//   rule16_blend<Mode, class16_global_alpha, Key>   RGB565 moved towards it
//                                                   by blit_alpha
//   rule32_for<Mode, Key>::rule<DstAlpha>           opaque 0xAARRGGBB: the
//                                                   color and the mode's A
//                                                   byte for the destination
#pragma once

#include <stdint.h>

#include "rules/blend_modes_arithmetic.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/blend_modes_source.h"
#include "rules/key_test.h"
#include "put/put_walk.h"

inline constexpr bool with_key = true;
inline constexpr bool without_key = false;

template <typename Mode>
concept global_alpha_at_8_bits = requires
{
    requires Mode::global_alpha_at_8_bits;
};

// 16-bit classes: how the mode's color f reaches the destination word.
struct class16_opaque {
    static constexpr bool global_alpha = false;
    template <typename Mode>
    uint32_t apply(const Mode& mode, uint32_t s, uint32_t d) const
    {
        return mode.template color<rgb565>(s, d);
    }
};

struct class16_global_alpha {
    static constexpr bool global_alpha = true;
    int32_t alpha = blit_state.blit_alpha; // 0..254

    template <typename Mode>
    uint32_t apply(const Mode& mode, uint32_t s, uint32_t d) const
    {
        if constexpr (global_alpha_at_8_bits<Mode>) {
            return pack_channels<rgb565>(toward_at_8_bits<0>(mode, s, d), toward_at_8_bits<1>(mode, s, d),
                                         toward_at_8_bits<2>(mode, s, d));
        } else {
            const uint32_t f = mode.template color<rgb565>(s, d);
            return pack_channels<rgb565>(toward(get_channel<rgb565, 0>(d), get_channel<rgb565, 0>(f), alpha),
                                         toward(get_channel<rgb565, 1>(d), get_channel<rgb565, 1>(f), alpha),
                                         toward(get_channel<rgb565, 2>(d), get_channel<rgb565, 2>(f), alpha));
        }
    }

    // One channel blended in 8-bit units and narrowed back to its field.
    template <int I, typename Mode>
    uint32_t toward_at_8_bits(const Mode& mode, uint32_t s, uint32_t d) const
    {
        const uint32_t s8 = widen_to_8<rgb565, I>(get_channel<rgb565, I>(s));
        const uint32_t d8 = widen_to_8<rgb565, I>(get_channel<rgb565, I>(d));
        return narrow_from_8<rgb565, I>(toward(d8, mode.template channel<I, 8>(s8, d8), alpha));
    }
};

template <typename Mode, typename Class, bool Keyed>
struct rule16_blend {
    using pixel = uint16_t;
    Mode mode{};
    Class cls{};
    void operator()(pixel s, pixel* d) const
    {
        if constexpr (tests_key<Mode, Keyed, Class::global_alpha>) {
            if (s == 0)
                return;
        }
        *d = static_cast<pixel>(cls.apply(mode, s, *d));
    }
};

// 32-bit opaque: the color and the A byte rule of the mode for the
// destination's alpha-channel flag, which the walk reads once per blit.
template <typename Mode, bool Keyed, bool DstAlpha>
struct rule32_blend {
    using pixel = uint32_t;
    using alpha_byte = std::conditional_t<DstAlpha, typename Mode::alpha_with_channel, typename Mode::alpha_no_channel>;
    Mode mode{};
    void operator()(pixel s, pixel* d) const
    {
        if constexpr (tests_key<Mode, Keyed, false>) {
            if (s == 0)
                return;
        }
        const uint32_t dv = *d;
        *d = mode.template color<xrgb8888>(s, dv) | alpha_byte::of(s, dv);
    }
};

template <typename Mode, bool Keyed>
struct rule32_for {
    template <bool DstAlpha>
    using rule = rule32_blend<Mode, Keyed, DstAlpha>;
};
