// Lane rules of the 32-bit MMX tile kernels: two 0xAARRGGBB pixels in a
// register. Modes that add or multiply channels widen each pixel to four
// 16-bit lanes (blue, green, red, alpha) and narrow it back; the bitwise
// modes, the channel selects and the saturating addition work on the bytes
// as they stand. Every colour equals the plain rule of the same mode
// (blend_modes_*.h); the alpha byte is the rule's own (alpha_bytes.h), named
// by the kernel family.
//
// The global-alpha mix d + floor((f - d) * a / 256) is formed as
// (f * a + d * (256 - a)) >> 8: the two are equal, since 256 * d is a whole
// multiple of 256, and for channels 0..255 and a 0..256 the sum stays below
// 2^16, so unsigned 16-bit lanes hold it exactly. fx_tint uses the same
// form with its intensity.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "mmx/mmx_lanes.h"
#include "rules/alpha_bytes.h"
#include "rules/blend_modes_arithmetic.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/blend_modes_source.h"
#include "rules/pixel_formats.h"
#include "tables/blit_state.h"

namespace mmx32 {

TRV_MMX_INLINE __m64 widen_low(__m64 v) { return _mm_unpacklo_pi8(v, _mm_setzero_si64()); }
TRV_MMX_INLINE __m64 widen_high(__m64 v) { return _mm_unpackhi_pi8(v, _mm_setzero_si64()); }

// fn on each pixel of s and d widened to 16-bit lanes; lanes 0..255 come
// back narrowed without change.
template <typename Fn>
TRV_MMX_INLINE __m64 by_pixel(__m64 s, __m64 d, const Fn& fn) {
    return _mm_packs_pu16(fn(widen_low(s), widen_low(d)), fn(widen_high(s), widen_high(d)));
}

// from + floor((to - from) * w / 256) per 16-bit lane, w_rest = 256 - w.
TRV_MMX_INLINE __m64 lerp(__m64 from, __m64 to, __m64 w, __m64 w_rest) {
    return _mm_srli_pi16(_mm_add_pi16(_mm_mullo_pi16(to, w), _mm_mullo_pi16(from, w_rest)), 8);
}

TRV_MMX_INLINE __m64 bytes_of(uint32_t v) { return mmx_cell(lanes32(v)); }

// A 16-bit lane of a widened pixel for each channel of a set (blue lane 0).
TRV_MMX_INLINE __m64 widened_mask(int32_t set) {
    return _mm_set_pi16(0, (set & ch_r) ? -1 : 0, (set & ch_g) ? -1 : 0, (set & ch_b) ? -1 : 0);
}

}  // namespace mmx32

template <typename Mode>
inline constexpr bool luminance_rule = false;
template <int32_t Lit>
inline constexpr bool luminance_rule<mode_luminance<Lit>> = true;

// mmx_tile32_colour<Mode>: the mode's colour bytes for two pixels at full
// opacity; the alpha bytes of the result are left to the caller.
template <typename Mode>
struct mmx_tile32_colour;

template <>
struct mmx_tile32_colour<mode_source> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64) const { return s; }
};

template <>
struct mmx_tile32_colour<mode_additive> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_adds_pu8(s, d); }
};

// max(s + d - 256, 0): the sum (at most 510) fits a 16-bit lane.
template <>
struct mmx_tile32_colour<mode_subtractive> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        const __m64 bias = _mm_set1_pi16(256);
        return mmx32::by_pixel(s, d, [&](__m64 a, __m64 b) { return _mm_subs_pu16(_mm_add_pi16(a, b), bias); });
    }
};

// s * d is at most 65025: the low half of the product, shifted logically.
template <>
struct mmx_tile32_colour<mode_multiply> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return mmx32::by_pixel(s, d, [](__m64 a, __m64 b) { return _mm_srli_pi16(_mm_mullo_pi16(a, b), 8); });
    }
};

template <>
struct mmx_tile32_colour<mode_average> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return mmx32::by_pixel(s, d, [](__m64 a, __m64 b) { return _mm_srli_pi16(_mm_add_pi16(a, b), 1); });
    }
};

// 255 - ((255 - s) * (255 - d) >> 8); 255 - v is v XOR 255 in a lane.
template <>
struct mmx_tile32_colour<mode_screen> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        const __m64 top = _mm_set1_pi16(255);
        return mmx32::by_pixel(s, d, [&](__m64 a, __m64 b) {
            return _mm_xor_si64(_mm_srli_pi16(_mm_mullo_pi16(_mm_xor_si64(a, top), _mm_xor_si64(b, top)), 8), top);
        });
    }
};

template <int32_t Kept>
struct mmx_tile32_colour<mode_keep<Kept>> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return mmx_keep_where(mmx32::bytes_of(channel_mask<xrgb8888>(Kept)), d, s);
    }
};

template <>
struct mmx_tile32_colour<mode_and> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_and_si64(s, d); }
};
template <>
struct mmx_tile32_colour<mode_or> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_or_si64(s, d); }
};
template <>
struct mmx_tile32_colour<mode_xor> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_xor_si64(s, d); }
};

template <int32_t Inverted>
struct mmx_tile32_colour<mode_invert<Inverted>> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64) const {
        return _mm_xor_si64(s, mmx32::bytes_of(channel_mask<xrgb8888>(Inverted)));
    }
};

// Luminance: ((c + 1) * weight) >> 8 for each channel in its own lane (each
// product at most 38400, read unsigned), the three terms summed by a
// multiply-add with 1, then spread over the lit channels.
template <int32_t Lit>
struct mmx_tile32_colour<mode_luminance<Lit>> {
    __m64 one, weights, lit;
    TRV_MMX_INLINE mmx_tile32_colour() {
        blit_state.mmx_mask_byte = lanes32(0xFF);
        blit_state.mmx_round = lanes32(1);
        blit_state.mmx_weight_r = lanes32(76);
        blit_state.mmx_weight_g = lanes32(150);
        blit_state.mmx_weight_b = lanes32(29);
        one = _mm_set1_pi16(1);
        weights =
            _mm_set_pi16(0, static_cast<short>(blit_state.mmx_weight_r), static_cast<short>(blit_state.mmx_weight_g),
                         static_cast<short>(blit_state.mmx_weight_b));
        lit = mmx32::widened_mask(Lit);
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return mmx32::by_pixel(s, d, [&](__m64 a, __m64) {
            const __m64 terms = _mm_srli_pi16(_mm_mullo_pi16(_mm_add_pi16(a, one), weights), 8);
            const __m64 pairs = _mm_madd_pi16(terms, one);  // blue + green, red + 0
            const __m64 sum = _mm_add_pi32(pairs, _mm_srli_si64(pairs, 32));
            const __m64 spread = _mm_unpacklo_pi16(sum, sum);  // L, L, 0, 0
            return _mm_and_si64(_mm_unpacklo_pi32(spread, spread), lit);
        });
    }
};

// Tint: s + floor((t - s) * intensity / 256) per channel, as a lerp from s
// to t; the tint cells hold each operand in both 32-bit lanes.
template <>
struct mmx_tile32_colour<mode_tint> {
    __m64 intensity, rest, tint;
    TRV_MMX_INLINE mmx_tile32_colour() {
        blit_state_record& st = blit_state;
        st.mmx_tint_intensity = lanes32(static_cast<uint32_t>(st.tint_intensity));
        st.mmx_tint_r = lanes32(static_cast<uint32_t>(st.tint_r));
        st.mmx_tint_g = lanes32(static_cast<uint32_t>(st.tint_g));
        st.mmx_tint_b = lanes32(static_cast<uint32_t>(st.tint_b));
        intensity = _mm_set1_pi16(static_cast<short>(st.mmx_tint_intensity));
        rest = _mm_set1_pi16(static_cast<short>(256 - static_cast<int32_t>(st.mmx_tint_intensity & 0xFFFF)));
        tint = _mm_set_pi16(0, static_cast<short>(st.mmx_tint_r), static_cast<short>(st.mmx_tint_g),
                            static_cast<short>(st.mmx_tint_b));
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return mmx32::by_pixel(s, d, [&](__m64 a, __m64) { return mmx32::lerp(a, tint, intensity, rest); });
    }
};

// The lane cells a 32-bit tile kernel leaves behind, one 32-bit value in
// both lanes: the byte masks and biases of its mode, as the kernel's
// constants. Nothing reads them after the call; they are written so that a
// call leaves blit_state the same whichever way the lanes are computed. The
// luminance and tint cells are written by their colour rules.
template <int32_t Set>
inline constexpr uint64_t blit_state_record::*mask_cell_of =
    Set == ch_r ? &blit_state_record::mmx_mask_red
    : Set == ch_g ? &blit_state_record::mmx_mask_6bit
    : Set == ch_b ? &blit_state_record::mmx_mask_blue
    : Set == (ch_r | ch_g) ? &blit_state_record::mmx_mask_rg
    : Set == (ch_g | ch_b) ? &blit_state_record::mmx_mask_gb
                           : &blit_state_record::mmx_mask_5bit;   // red and blue

// The channels an invert mode complements; 0 for any other mode.
template <typename Mode>
inline constexpr int32_t inverted_channels = 0;
template <int32_t Inverted>
inline constexpr int32_t inverted_channels<mode_invert<Inverted>> = Inverted;

template <typename Mode, bool GlobalAlpha>
TRV_MMX_INLINE void store_mode_cells32() {
    blit_state_record& st = blit_state;
    if constexpr (std::is_same_v<Mode, mode_subtractive>) {
        st.mmx_mask_red = st.mmx_mask_6bit = st.mmx_mask_blue = lanes32(0xFF);
        st.mmx_round = lanes32(0x100);
    } else if constexpr (std::is_same_v<Mode, mode_invert<ch_rgb>>) {
        if constexpr (GlobalAlpha) {
            st.mmx_round = lanes32(0xFF);
            st.mmx_mask_byte = lanes32(0x00FFFFFF);
        } else {
            st.mmx_round = lanes32(0xFFFFFFFF);
        }
    } else if constexpr (inverted_channels<Mode> != 0 && !GlobalAlpha) {
        constexpr int32_t inverted = inverted_channels<Mode>;
        st.*mask_cell_of<inverted> = lanes32(channel_mask<xrgb8888>(inverted));
        st.*mask_cell_of<ch_rgb ^ inverted> = lanes32(channel_mask<xrgb8888>(ch_rgb ^ inverted));
    } else if constexpr (std::is_same_v<Mode, mode_additive> || std::is_same_v<Mode, mode_screen> ||
                         std::is_same_v<Mode, mode_tint> || GlobalAlpha) {
        // The byte mask (in screen also the 255 the complements start from).
        if constexpr (!luminance_rule<Mode>) st.mmx_round = lanes32(0xFF);
    }
}

// The alpha byte of a rule (alpha_bytes.h) for two pixels at once.
template <typename AlphaByte>
TRV_MMX_INLINE __m64 mmx32_alpha_byte(__m64 s, __m64 d, __m64 alpha_bits) {
    if constexpr (std::is_same_v<AlphaByte, alpha_zero>)
        return _mm_setzero_si64();
    else if constexpr (std::is_same_v<AlphaByte, alpha_kept>)
        return _mm_and_si64(d, alpha_bits);
    else if constexpr (std::is_same_v<AlphaByte, alpha_opaque>)
        return alpha_bits;
    else if constexpr (std::is_same_v<AlphaByte, alpha_and>)
        return _mm_and_si64(_mm_and_si64(s, d), alpha_bits);
    else if constexpr (std::is_same_v<AlphaByte, alpha_or>)
        return _mm_and_si64(_mm_or_si64(s, d), alpha_bits);
    else if constexpr (std::is_same_v<AlphaByte, alpha_xor>)
        return _mm_and_si64(_mm_xor_si64(s, d), alpha_bits);
    else if constexpr (std::is_same_v<AlphaByte, alpha_complement>)
        return _mm_andnot_si64(s, alpha_bits);
    else {
        static_assert(std::is_same_v<AlphaByte, alpha_source>);
        return _mm_and_si64(s, alpha_bits);
    }
}

// Opaque: the mode's colour bytes and the alpha byte rule; Keyed keeps the
// target lane under a source dword 0, alpha byte included.
template <typename Mode, typename AlphaByte, bool Keyed, bool DstAlpha>
struct mmx_tile_rule32 {
    using pixel = uint32_t;
    mmx_tile32_colour<Mode> colour;
    __m64 colour_bits, alpha_bits;

    TRV_MMX_INLINE mmx_tile_rule32() {
        store_mode_cells32<Mode, false>();
        if constexpr (DstAlpha) blit_state.mmx_mask_alpha = lanes32(alpha_bits32);
        colour_bits = mmx32::bytes_of(colour_bytes32);
        alpha_bits = mmx32::bytes_of(alpha_bits32);
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        const __m64 out =
            _mm_or_si64(_mm_and_si64(colour(s, d), colour_bits), mmx32_alpha_byte<AlphaByte>(s, d, alpha_bits));
        if constexpr (Keyed)
            return mmx_keep_where(_mm_cmpeq_pi32(s, _mm_setzero_si64()), d, out);
        else
            return out;
    }
    TRV_MMX_INLINE bool skips(uint32_t s) const { return Keyed && s == 0; }

    static constexpr uint32_t colour_bytes32 = 0x00FFFFFFu;
    static constexpr uint32_t alpha_bits32 = 0xFF000000u;
};

// Global alpha, every pixel drawn: the colour bytes mixed from the target
// towards the mode's colour by blit_alpha, then the alpha byte rule.
template <typename Mode, typename AlphaByte>
struct mmx_tile_rule32a {
    using pixel = uint32_t;
    mmx_tile32_colour<Mode> colour;
    __m64 weight, rest, colour_bits, alpha_bits;

    TRV_MMX_INLINE mmx_tile_rule32a() {
        blit_state_record& st = blit_state;
        store_mode_cells32<Mode, true>();
        st.mmx_alpha = lanes32(static_cast<uint32_t>(st.blit_alpha));
        if constexpr (!std::is_same_v<AlphaByte, alpha_zero>) st.mmx_mask_alpha = lanes32(0xFF000000u);
        const int32_t a = static_cast<int32_t>(st.mmx_alpha & 0xFFFF);
        weight = _mm_set1_pi16(static_cast<short>(a));
        rest = _mm_set1_pi16(static_cast<short>(256 - a));
        colour_bits = mmx32::bytes_of(0x00FFFFFFu);
        alpha_bits = mmx32::bytes_of(0xFF000000u);
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        const __m64 f = colour(s, d);
        const __m64 mixed = _mm_packs_pu16(mmx32::lerp(mmx32::widen_low(d), mmx32::widen_low(f), weight, rest),
                                           mmx32::lerp(mmx32::widen_high(d), mmx32::widen_high(f), weight, rest));
        return _mm_or_si64(_mm_and_si64(mixed, colour_bits), mmx32_alpha_byte<AlphaByte>(s, d, alpha_bits));
    }
    TRV_MMX_INLINE bool skips(uint32_t) const { return false; }
};
