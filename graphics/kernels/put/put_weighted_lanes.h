// Lanes of the weighted 32-bit rules (rules/weighted_rules.h), at every
// register width (put/lane_rows.h), with the bits of the rule's operator()
// for every pixel:
//   the lerp d + floor((f - d) * w / 256) per byte is lerp_bytes
//   (put/mode_lanes.h), exact in 16-bit lanes; at a global weight of 128 it
//   is the floor of the byte average; at 256 it is f, so onto a plain
//   destination a source alpha of 255 takes the same lerp at 256.
//   the over composite (alpha_weighting.h) fits 16-bit lanes up to its last
//   step, x * 255 / out_a with x at most 510: the product, below 2^24, is
//   exact in a single float, and the quotient is rounded once, by less than
//   x * 255 / out_a * 2^-24 < 1 / out_a, while a quotient that is no
//   integer lies at least 1 / out_a from the integers on either side; so
//   truncating the float quotient gives the integer one.
// The other per-pixel choices of the rule (key, weight 0 or 255, a
// transparent destination) are selects or masks on 32-bit lanes.
#pragma once

#include <concepts>

#include "put/put_lane_rules.h"
#include "rules/weighted_rules.h"

#if defined(__x86_64__)
// A 32-bit lane value (below 2^16) in both of its 16-bit lanes.
template <typename V>
TRV_LANE u16_view<V> both_halves(V v32)
{
    return (u16_view<V>)(v32 | (v32 << 16));
}

// x * 255 / out_a, truncated, for the values x (at most 510) in both 16-bit
// halves of each 32-bit lane and the divisor out_a (1..255) in the lane.
template <typename V>
TRV_LANE V times_255_over(V x, V out_a)
{
    using I = i32_view<V>;
    using F = f32_view<V>;
    const F divisor = __builtin_convertvector((I)out_a, F);
    const F low = __builtin_convertvector((I)(x & 0xFFFF), F) * 255.0f / divisor;
    const F high = __builtin_convertvector((I)(x >> 16), F) * 255.0f / divisor;
    return (V) __builtin_convertvector(low, I) | ((V) __builtin_convertvector(high, I) << 16);
}

// The composite's color before its division by the composed alpha, for
// channel values fc, dc in 16-bit lanes, the destination's alpha da and the
// weight w beside them.
template <typename H>
TRV_LANE H composite_channels(H fc, H dc, H da, H w)
{
    const H eroded = (((dc + 1) * da) >> 8) + 1;
    const H kept = (eroded * (255 - w)) >> 8;
    const H added = ((fc + 1) * w) >> 8;
    return kept + added;
}

// over_composite of color f at weight w32 (each pixel's weight in its
// 32-bit lane, 0..255) onto d, for pixels whose composed alpha is at least
// 1 (any other lane's result is left undefined, never trapping).
template <typename V>
TRV_LANE V over_composite_lanes(V f, V d, V w32)
{
    using H = u16_view<V>;
    const V da32 = d >> 24;
    // (255 - d_a) * (w + 1) is at most 65280: one 16-bit product.
    const V out_a32 = da32 + ((V)((H)(255 - da32) * (H)(w32 + 1)) >> 8);
    const H da = both_halves(da32), w = both_halves(w32);
    V rb = (V)composite_channels((H)f & 0xFF, (H)d & 0xFF, da, w);
    V g = (V)composite_channels((H)f >> 8, (H)d >> 8, da, w); // the A lanes are dropped below
    // out_a is 255 where the destination is opaque: no division there.
    if (!lanes_all(da32 == 255)) {
        const V out_a = (V)lane_max((i32_view<V>)out_a32, i32_view<V>{} + 1);
        rb = times_255_over(rb, out_a);
        g = times_255_over(g, out_a);
    }
    return rb | ((g << 8) & 0x0000FF00) | (out_a32 << 24);
}

// Each pixel's weight in its 32-bit lane, by class.
template <typename V>
TRV_LANE V weight_lanes(const weight_global& weight, V)
{
    return V{} + weight.alpha;
}

template <typename V>
TRV_LANE V weight_lanes(const weight_source&, V s)
{
    return s >> 24;
}

// ((a_s + 1) * blit_alpha) >> 8 for source alphas in 16-bit lanes: the
// product is at most 256 * 255, one 16-bit lane.
template <typename H>
TRV_LANE H weight_of_source_alpha(const weight_source_global& weight, H a_s)
{
    return ((a_s + 1) * static_cast<uint16_t>(weight.alpha)) >> 8;
}

template <typename V>
TRV_LANE V weight_lanes(const weight_source_global& weight, V s)
{
    return (V)weight_of_source_alpha(weight, (u16_view<V>)(s >> 24));
}

// Each pixel's weight of a source-weighted class in both 16-bit halves of
// its 32-bit lane, as the byte lerp takes it: the A byte shuffled into both
// halves where the width has byte shuffles (byte 3 of each pixel of a
// 16-byte block into its bytes 0 and 2, 0 into bytes 1 and 3).
template <typename V>
TRV_LANE u16_view<V> source_alpha_halves(V s)
{
    if constexpr (lane_byte_ops<V>)
        return (u16_view<V>)lane_bytes_chosen(s, lane_hidden((lane_iota<V>() & 3) * 0x00040004u + 0x80038003u));
    else
        return both_halves(s >> 24);
}

template <typename V>
TRV_LANE u16_view<V> weight_halves(const weight_source&, V s)
{
    return source_alpha_halves(s);
}

template <typename V>
TRV_LANE u16_view<V> weight_halves(const weight_source_global& weight, V s)
{
    return weight_of_source_alpha(weight, source_alpha_halves(s));
}

template <typename Mode, typename Weight, bool Keyed, bool DstAlpha>
requires mode_has_lanes<Mode>
struct wide_lanes<rule32_weighted<Mode, Weight, Keyed, DstAlpha>> {
    using rule_type = rule32_weighted<Mode, Weight, Keyed, DstAlpha>;
    using group = typename Mode::weighted_dst;
    static constexpr bool replaces = std::same_as<group, dst_replace>;
    static constexpr bool composes = std::same_as<group, dst_composite>;
    static_assert(replaces || composes || std::same_as<group, dst_kept>, "a destination group without lanes");

    // The color lerped onto d, A byte clear.
    template <typename V>
    static TRV_LANE V lerp_color(const rule_type& rule, V f, V d, V w32)
    {
        if constexpr (!Weight::from_source) {
            if (rule.weight.alpha == 128)
                return floor_average_bytes(f, d) & color_bytes;
        }
        return lerp_bytes(f, d, both_halves(w32)) & color_bytes;
    }

    // The weighted result on a destination with an alpha channel, through
    // the mode's group (f: the mode color, A byte clear).
    template <typename V>
    static TRV_LANE V onto_alpha_channel(const rule_type& rule, V s, V d, V f, V w32)
    {
        if constexpr (!replaces && !composes) {
            return lerp_color(rule, f, d, w32) | (d & alpha_bits);
        } else if constexpr (composes && Weight::from_source) {
            return over_composite_lanes(f, d, w32);
        } else {
            // A transparent destination pixel takes a color with the weight
            // as alpha: fx_solid's is the source (under a global weight with
            // its own A byte OR-ed in), the other modes' their color.
            const auto clear = (d >> 24) == 0;
            const V base = composes ? f : Weight::from_source ? s & color_bytes : s;
            const V replaced = base | (w32 << 24);
            if (lanes_all(clear))
                return replaced;
            return lane_select(clear, replaced, over_composite_lanes(f, d, w32));
        }
    }

    // A source-weighted rule whose lane is settled by the source alone: a
    // fully opaque fx_solid lane is the source itself.
    template <typename V>
    static TRV_LANE bool without_destination(const rule_type&, V s, V* out) requires(Weight::reaches_full&& replaces)
    {
        *out = s;
        return lanes_all((s >> 24) == 255);
    }

    // A global weight onto a plain destination: the lerp, A byte 0.
    template <typename V>
    static TRV_LANE V global_onto_plain(const rule_type& rule, V s, V d, V w32) requires(!Weight::from_source)
    {
        return global_onto_plain_unmasked(rule, s, d, w32) & color_bytes;
    }

    // The same before the A byte is cleared: the lerp (or average) of the
    // mode color's A byte 0 with the destination's.
    template <typename V>
    static TRV_LANE V global_onto_plain_unmasked(const rule_type& rule, V s, V d, V w32) requires(!Weight::from_source)
    {
        const byte_halves<V> f = color8888_halves(rule.mode, s, d);
        if (rule.weight.alpha == 128)
            return floor_average_bytes(packed_color(f), d);
        return lerp_byte_halves(f, d, both_halves(w32));
    }

    // The same with the destination's A byte kept in place of 0, for the
    // render-mode-2 tiles that keep it: one bit select after the plain form,
    // which costs no more than the mask the plain form ends with.
    template <typename V>
    static TRV_LANE V keeping_target_alpha(const rule_type& rule, V s, V d) requires(!Weight::from_source && !DstAlpha)
    {
        const V w32 = weight_lanes(rule.weight, s);
        const V out = lane_select(V{} + color_bytes, global_onto_plain_unmasked(rule, s, d, w32), d);
        return keyed_lanes<tests_key<Mode, Keyed, true>>(s, d, out);
    }

    // A source weight onto a plain destination in one lerp for every lane:
    // weight 0 gives the old destination word, A byte and all; a full
    // weight (255) lerps at 256, which gives the full color and its A byte
    // exactly; any other weight gives A byte 0. The weight sits in both
    // halves of each lane, so its tests give masks of whole lanes.
    template <typename V>
    static TRV_LANE V source_onto_plain(const rule_type& rule, V s, V d) requires(Weight::from_source)
    {
        using H = u16_view<V>;
        using full_alpha = typename full_source_alpha<Mode>::type;
        constexpr bool full_keeps_alpha = Weight::reaches_full && !std::same_as<full_alpha, alpha_zero>;
        H w = weight_halves(rule.weight, s);
        // Only a wholly transparent lane is skipped: sprites hold runs of
        // them, and a test that mixed lanes often pass would mispredict on
        // anti-aliased edges.
        if (lanes_zero(w))
            return d;
        byte_halves<V> f = color8888_halves(rule.mode, s, d);
        // All ones in the A byte where the word keeps the lerp's, and a full
        // weight (255) made 256. A mode whose full weight gives an A byte
        // of its own compares for both. Elsewhere the A byte of w - 1 is
        // all ones where w is 0 and 0 for every other weight (at most 256),
        // and (w * 258) >> 16 is 1 for w = 255 alone.
        V alpha_lerped;
        if constexpr (full_keeps_alpha) {
            const H full = w == lane_hidden(H{} + 255);
            alpha_lerped = (V)(w == 0) | (V)full;
            f.high |= (H)(alpha_byte_lanes<full_alpha>(s, d) >> 8);
            w -= full;
        } else {
            alpha_lerped = (V)(w - lane_hidden(H{} + 1));
            if constexpr (Weight::reaches_full)
                w += lane_mul_high(w, lane_hidden(H{} + 258));
        }
        return lerp_byte_halves(f, d, w, held_lerp_masks<V>()) & (alpha_lerped | lane_hidden(V{} + color_bytes));
    }

    template <typename V>
    static TRV_LANE V apply(const rule_type& rule, V s, V d)
    {
        if constexpr (!DstAlpha) {
            if constexpr (Weight::from_source)
                return source_onto_plain(rule, s, d);
            else
                return keyed_lanes<tests_key<Mode, Keyed, true>>(
                    s, d, global_onto_plain(rule, s, d, weight_lanes(rule.weight, s)));
        } else {
            const V w32 = weight_lanes(rule.weight, s);
            const V f = mode_lanes<Mode>::color8888(rule.mode, s, d) & color_bytes;
            if constexpr (!Weight::from_source)
                return keyed_lanes<tests_key<Mode, Keyed, true>>(s, d, onto_alpha_channel(rule, s, d, f, w32));
            // Pixels the rule leaves alone, and those a full weight settles
            // without the weighted form.
            using M = i32_view<V>;
            M left;
            M full = M{};
            if constexpr (replaces)
                left = (s >> 24) == 0;
            else if constexpr (composes)
                left = w32 == 0;
            else
                left = (w32 == 0) | ((d >> 24) == 0);
            if constexpr (Weight::reaches_full && replaces)
                full = w32 == 255;
            // As onto a plain destination, only a wholly transparent lane
            // is skipped (a wholly opaque fx_solid lane never gets here:
            // without_destination settles it).
            if (lanes_all(left))
                return d;
            const V settled = lane_select(full, s, d);
            return lane_select(left | full, settled, onto_alpha_channel(rule, s, d, f, w32));
        }
    }
};

#endif
