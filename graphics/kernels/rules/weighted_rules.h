// Pixel rules of the weighted 32-bit classes, for every blend mode:
//   rule32a<Mode, Keyed, DstAlpha>  global alpha: weight blit_alpha (0..254),
//                                   the key test on the whole source word
//   rule32p<Mode, DstAlpha>         source alpha: weight the source's alpha
//                                   byte; no key, alpha 0 is transparent
//   rule32pa<Mode, DstAlpha>        both: weight ((a_s + 1) * blit_alpha) >> 8
//   rule32p_ghost<DstAlpha>         a source-alpha ghost: half the source's
//                                   weight, every pixel written
// How a walk (put, span or tile) uses them: it reads the destination's
// alpha-channel flag once per call and constructs one rule, rule<true> or
// rule<false>, which loads blit_alpha and the mode's own operands (the tint)
// from blit_state; then it calls rule(s, &d) once per pixel, in its own
// order, with the source word it sampled and the destination word it
// visits. The rule makes the key or weight test itself, reads *d, and
// writes *d at most once; it keeps nothing from one pixel to the next.
// rule32a_for<Mode, Keyed>::rule<DstAlpha> (and the p, pa forms) name the
// pair for a walk that takes the rule as a template of the flag
// (put_walk_by_dst_alpha).
#pragma once

#include <stdint.h>

#include <type_traits>

#include "rules/alpha_weighting.h"
#include "rules/blend_modes_arithmetic.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/blend_modes_source.h"
#include "rules/key_test.h"
#include "rules/pixel_formats.h"
#include "tables/blit_state.h"

// The weight of a pixel, by class.
struct weight_global {
    static constexpr bool from_source = false;
    static constexpr bool reaches_full = false;
    uint32_t alpha = static_cast<uint32_t>(blit_state.blit_alpha);
    constexpr uint32_t of(uint32_t) const { return alpha; }
};

struct weight_source {
    static constexpr bool from_source = true;
    static constexpr bool reaches_full = true; // a source alpha of 255 draws the plain result
    constexpr uint32_t of(uint32_t s) const { return s >> 24; }
};

struct weight_source_global {
    static constexpr bool from_source = true;
    static constexpr bool reaches_full = false; // at most 254
    uint32_t alpha = static_cast<uint32_t>(blit_state.blit_alpha);
    constexpr uint32_t of(uint32_t s) const { return (((s >> 24) + 1) * alpha) >> 8; }
};

// The A byte a source of alpha 255 leaves on a plain destination: the
// opaque kernel's, unless the mode names its own.
template <typename Mode>
struct full_source_alpha {
    using type = typename Mode::alpha_no_channel;
};
template <typename Mode>
requires requires
{
    typename Mode::alpha_at_full_source;
}
struct full_source_alpha<Mode> {
    using type = typename Mode::alpha_at_full_source;
};

template <typename Mode, typename Weight, bool Keyed, bool DstAlpha>
struct rule32_weighted {
    using pixel = uint32_t;
    using group = typename Mode::weighted_dst;
    Mode mode{};
    Weight weight{};

    void operator()(pixel s, pixel* d) const
    {
        if constexpr (Weight::from_source) {
            drawn_by_source_weight(s, d);
        } else {
            if constexpr (tests_key<Mode, Keyed, true>) {
                if (s == 0)
                    return;
            }
            const uint32_t dv = *d;
            const uint32_t f = mode.template color<xrgb8888>(s, dv);
            if constexpr (DstAlpha)
                *d = group::global(f, s, dv, weight.of(s));
            else
                *d = weighted_lerp(f, dv, weight.of(s));
        }
    }

    void drawn_by_source_weight(pixel s, pixel* d) const
    {
        const uint32_t w = weight.of(s);
        if constexpr (DstAlpha) {
            if constexpr (Weight::reaches_full && std::is_same_v<group, dst_replace>) {
                if (w == 255) { // the composite would give the source word too
                    *d = s;
                    return;
                }
            }
            const uint32_t dv = *d;
            if (group::leaves(s, dv, w))
                return;
            *d = group::sourced(mode.template color<xrgb8888>(s, dv), s, dv, w);
        } else {
            if (w == 0)
                return;
            const uint32_t dv = *d;
            const uint32_t f = mode.template color<xrgb8888>(s, dv);
            if constexpr (Weight::reaches_full) {
                if (w == 255) {
                    *d = f | full_source_alpha<Mode>::type::of(s, dv);
                    return;
                }
            }
            *d = weighted_lerp(f, dv, w);
        }
    }
};

template <typename Mode, bool Keyed, bool DstAlpha>
using rule32a = rule32_weighted<Mode, weight_global, Keyed, DstAlpha>;
template <typename Mode, bool DstAlpha>
using rule32p = rule32_weighted<Mode, weight_source, false, DstAlpha>;
template <typename Mode, bool DstAlpha>
using rule32pa = rule32_weighted<Mode, weight_source_global, false, DstAlpha>;

template <typename Mode, bool Keyed>
struct rule32a_for {
    template <bool DstAlpha>
    using rule = rule32a<Mode, Keyed, DstAlpha>;
};
template <typename Mode>
struct rule32p_for {
    template <bool DstAlpha>
    using rule = rule32p<Mode, DstAlpha>;
};
template <typename Mode>
struct rule32pa_for {
    template <bool DstAlpha>
    using rule = rule32pa<Mode, DstAlpha>;
};

// Ghost of a source with an alpha channel: the lerp at w = (a_s + 1) >> 1,
// whatever the mode and the blit's alpha. With an alpha channel the
// destination's alpha byte is composed with w (no case of its own for 0);
// the color is not divided by it.
template <bool DstAlpha>
struct rule32p_ghost {
    using pixel = uint32_t;
    void operator()(pixel s, pixel* d) const
    {
        const uint32_t w = ((s >> 24) + 1) >> 1;
        const uint32_t dv = *d;
        const uint32_t color = weighted_lerp(s, dv, w);
        if constexpr (DstAlpha) {
            const uint32_t da = dv >> 24;
            *d = color | ((da + (((255 - da) * (w + 1)) >> 8)) << 24);
        } else {
            *d = color;
        }
    }
};
