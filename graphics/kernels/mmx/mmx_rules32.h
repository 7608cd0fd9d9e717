// Lane rules of the 32-bit MMX kernels, puts and tiles alike: two
// 0xAARRGGBB pixels in a register. Each channel is a byte, so a mode is
// worked on the packed bytes where one byte operation gives the channel rule
// exactly (the saturating addition and subtraction, the bitwise modes, the
// channel selects), and on the bytes widened to 16-bit lanes where a product
// or a sum needs more (255 x 255 fits a 16-bit lane unsigned). Every color
// equals the plain rule of the same mode (blend_modes_*.h); the alpha byte is
// the rule's own (alpha_bytes.h), named by the kernel family.
//
// The walks differ in one thing only, which each names by its lane trait:
// a keyed put tests the key in its single pixels alone, a keyed tile also
// keeps the target under a source word 0 in its vectors.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "mmx/mmx_lanes.h"
#include "mmx/mmx_mask_cells.h"
#include "rules/alpha_bytes.h"
#include "rules/blend_modes_arithmetic.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/blend_modes_source.h"
#include "rules/key_test.h"
#include "rules/pixel_formats.h"
#include "tables/blit_state.h"

namespace mmx32 {

// fn on each pixel of s and d widened to four 16-bit lanes (blue lane 0);
// lanes 0..255 come back narrowed without change.
template <typename Fn>
TRV_MMX_INLINE __m64 by_pixel(__m64 s, __m64 d, const Fn& fn)
{
    const __m64 zero = _mm_setzero_si64();
    return _mm_packs_pu16(fn(_mm_unpacklo_pi8(s, zero), _mm_unpacklo_pi8(d, zero)),
                          fn(_mm_unpackhi_pi8(s, zero), _mm_unpackhi_pi8(d, zero)));
}

TRV_MMX_INLINE __m64 bytes_of(uint32_t v)
{
    return mmx_cell(lanes32(v));
}

TRV_MMX_INLINE __m64 complement(__m64 v)
{
    return _mm_xor_si64(v, _mm_set1_pi32(-1));
}

// (a x b) >> 8 per byte: the product of two bytes, shifted logically.
TRV_MMX_INLINE __m64 multiply_bytes(__m64 a, __m64 b)
{
    return by_pixel(a, b, [](__m64 x, __m64 y) { return _mm_srli_pi16(_mm_mullo_pi16(x, y), 8); });
}

// from + floor((to - from) x w / 256) per byte, w 0..256 in every 16-bit
// lane of w16. The result lies between from and to, so it is known modulo
// 256, and only bits 8..15 of the signed product reach it: the low 16 bits
// of the lane product, shifted logically, added to from with a wrapping byte
// add (the lane's high byte stays 0).
TRV_MMX_INLINE __m64 toward(__m64 from, __m64 to, __m64 w16)
{
    return by_pixel(from, to, [&](__m64 f, __m64 t) {
        return _mm_add_pi8(f, _mm_srli_pi16(_mm_mullo_pi16(_mm_sub_pi16(t, f), w16), 8));
    });
}

// A 16-bit lane of a widened pixel for each channel of a set (blue lane 0).
TRV_MMX_INLINE __m64 widened_mask(int32_t set)
{
    return _mm_set_pi16(0, (set & ch_r) ? -1 : 0, (set & ch_g) ? -1 : 0, (set & ch_b) ? -1 : 0);
}

// The lane traits of the two walks: whether a keyed kernel's vectors keep
// the target under a source word 0 (the tiles) or draw it like any other
// word (the puts, whose only keyed 32-bit MMX mode is additive, where a
// source 0 leaves the color as it was).
struct put_lanes {
    static constexpr bool key_in_vectors = false;
};
struct tile_lanes {
    static constexpr bool key_in_vectors = true;
};

} // namespace mmx32

template <typename Mode>
inline constexpr bool luminance_mode = false;
template <int32_t Lit>
inline constexpr bool luminance_mode<mode_luminance<Lit>> = true;

// mmx32_color<Mode>: the mode's color bytes for two pixels at full
// opacity; the alpha bytes of the result are left to the rule. A mode with
// operands of its own reads them, and writes their lane cells, when it is
// built.
template <typename Mode>
struct mmx32_color;

template <>
struct mmx32_color<mode_source> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64) const { return s; }
};

// min(s + d, 255): the unsigned saturating byte add.
template <>
struct mmx32_color<mode_additive> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_adds_pu8(s, d); }
};

// max(s + d - 256, 0) = max(max(s - (255 - d), 0) - 1, 0): two saturating
// byte subtractions.
template <>
struct mmx32_color<mode_subtractive> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        return _mm_subs_pu8(_mm_subs_pu8(s, mmx32::complement(d)), _mm_set1_pi8(1));
    }
};

template <>
struct mmx32_color<mode_multiply> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return mmx32::multiply_bytes(s, d); }
};

template <>
struct mmx32_color<mode_average> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        return mmx32::by_pixel(s, d, [](__m64 a, __m64 b) { return _mm_srli_pi16(_mm_add_pi16(a, b), 1); });
    }
};

// 255 - ((255 - s)(255 - d) >> 8): the complement of the product of the
// complements.
template <>
struct mmx32_color<mode_screen> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        return mmx32::complement(mmx32::multiply_bytes(mmx32::complement(s), mmx32::complement(d)));
    }
};

template <int32_t Kept>
struct mmx32_color<mode_keep<Kept>> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        return mmx_keep_where(mmx32::bytes_of(channel_mask<xrgb8888>(Kept)), d, s);
    }
};

template <>
struct mmx32_color<mode_and> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_and_si64(s, d); }
};
template <>
struct mmx32_color<mode_or> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_or_si64(s, d); }
};
template <>
struct mmx32_color<mode_xor> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_xor_si64(s, d); }
};

template <int32_t Inverted>
struct mmx32_color<mode_invert<Inverted>> {
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64) const
    {
        return _mm_xor_si64(s, mmx32::bytes_of(channel_mask<xrgb8888>(Inverted)));
    }
};

// Luminance: ((c + 1) * weight) >> 8 for each channel in its own lane (each
// product at most 38400, read unsigned), the three terms summed by a
// multiply-add with 1, then spread over the lit channels.
template <int32_t Lit>
struct mmx32_color<mode_luminance<Lit>> {
    static constexpr short weight_r = 76, weight_g = 150, weight_b = 29;
    __m64 one = _mm_set1_pi16(1), weights = _mm_set_pi16(0, weight_r, weight_g, weight_b),
          lit = mmx32::widened_mask(Lit);
    static void store_cells()
    {
        blit_state.mmx_mask_byte = lanes32(0xFF);
        blit_state.mmx_round = lanes32(1);
        blit_state.mmx_weight_r = lanes32(weight_r);
        blit_state.mmx_weight_g = lanes32(weight_g);
        blit_state.mmx_weight_b = lanes32(weight_b);
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        return mmx32::by_pixel(s, d, [&](__m64 a, __m64) {
            const __m64 terms = _mm_srli_pi16(_mm_mullo_pi16(_mm_add_pi16(a, one), weights), 8);
            const __m64 pairs = _mm_madd_pi16(terms, one); // blue + green, red + 0
            const __m64 sum = _mm_add_pi32(pairs, _mm_srli_si64(pairs, 32));
            const __m64 spread = _mm_unpacklo_pi16(sum, sum); // L, L, 0, 0
            return _mm_and_si64(_mm_unpacklo_pi32(spread, spread), lit);
        });
    }
};

// Tint: s + floor((t - s) * intensity / 256) per channel, the source moved
// towards the tint color like a global-alpha mix (intensity 0..255, the
// tint channels 0..255); the tint cells hold each operand in both 32-bit
// lanes.
template <>
struct mmx32_color<mode_tint> {
    __m64 intensity = _mm_set1_pi16(static_cast<short>(blit_state.tint_intensity)),
          tint =
              mmx32::bytes_of(static_cast<uint32_t>(blit_state.tint_r) << 16 |
                              static_cast<uint32_t>(blit_state.tint_g) << 8 | static_cast<uint32_t>(blit_state.tint_b));
    static void store_cells()
    {
        blit_state_record& st = blit_state;
        st.mmx_tint_intensity = lanes32(static_cast<uint32_t>(st.tint_intensity));
        st.mmx_tint_r = lanes32(static_cast<uint32_t>(st.tint_r));
        st.mmx_tint_g = lanes32(static_cast<uint32_t>(st.tint_g));
        st.mmx_tint_b = lanes32(static_cast<uint32_t>(st.tint_b));
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64) const { return mmx32::toward(s, tint, intensity); }
};

// The lane cells a 32-bit kernel leaves behind, one 32-bit value in both
// lanes: the byte masks and biases of its mode, as the kernel's constants.
// Nothing reads them after the call; they are written so that a call leaves
// blit_state the same whichever way the lanes are computed. The luminance
// and tint cells are written by their color rules' store_cells.
template <typename Mode, bool GlobalAlpha>
TRV_MMX_INLINE void store_mode_cells32()
{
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
        store_invert_masks<xrgb8888, inverted_channels<Mode>>();
    } else if constexpr (std::is_same_v<Mode, mode_additive> || std::is_same_v<Mode, mode_multiply> ||
                         std::is_same_v<Mode, mode_screen> || std::is_same_v<Mode, mode_tint> || GlobalAlpha) {
        // The byte mask (in screen also the 255 the complements start from).
        if constexpr (!luminance_mode<Mode>)
            st.mmx_round = lanes32(0xFF);
    }
}

// The alpha byte of a rule (alpha_bytes.h) for two pixels at once.
template <typename AlphaByte>
TRV_MMX_INLINE __m64 mmx32_alpha_byte(__m64 s, __m64 d, __m64 alpha_bits)
{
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

// The alpha byte rule a mode names for a target with or without an alpha
// channel.
template <typename Mode, bool DstAlpha>
using mode_alpha_byte =
    std::conditional_t<DstAlpha, typename Mode::alpha_with_channel, typename Mode::alpha_no_channel>;

// A 32-bit lane rule: the mode's color bytes, mixed from the target towards
// them by blit_alpha in the global-alpha tables, then the alpha byte rule.
// DstAlpha is the target's alpha-channel flag: the alpha mask cell is written
// where the target has one or its alpha byte is kept. Keyed skips a single
// source pixel 0; the walk's lane trait says whether the vectors do too.
template <typename Mode, typename AlphaByte, bool GlobalAlpha, bool DstAlpha, bool Keyed, typename Lanes>
struct mmx_rule32 {
    using pixel = uint32_t;
    static_assert(!Keyed || Lanes::key_in_vectors || std::is_same_v<Mode, mode_additive>,
                  "vectors that draw a source 0 of a keyed kernel leave its colour only in additive");
    mmx32_color<Mode> color;
    __m64 color_bits = mmx32::bytes_of(0x00FFFFFFu), alpha_bits = mmx32::bytes_of(0xFF000000u);
    __m64 alpha16 = GlobalAlpha ? _mm_set1_pi16(static_cast<short>(blit_state.blit_alpha)) : _mm_setzero_si64();

    TRV_MMX_INLINE mmx_rule32() { store_cells(); }

    static void store_cells()
    {
        blit_state_record& st = blit_state;
        store_mode_cells32<Mode, GlobalAlpha>();
        if constexpr (requires { mmx32_color<Mode>::store_cells(); })
            mmx32_color<Mode>::store_cells();
        if constexpr (DstAlpha || std::is_same_v<AlphaByte, alpha_kept>)
            st.mmx_mask_alpha = lanes32(0xFF000000u);
        if constexpr (GlobalAlpha)
            st.mmx_alpha = lanes32(static_cast<uint32_t>(st.blit_alpha));
    }

    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        __m64 f = color(s, d);
        if constexpr (GlobalAlpha)
            f = mmx32::toward(d, f, alpha16);
        f = _mm_and_si64(f, color_bits);
        if constexpr (!std::is_same_v<AlphaByte, alpha_zero>)
            f = _mm_or_si64(f, mmx32_alpha_byte<AlphaByte>(s, d, alpha_bits));
        if constexpr (Keyed && Lanes::key_in_vectors)
            return mmx_keep_where(_mm_cmpeq_pi32(s, _mm_setzero_si64()), d, f);
        else
            return f;
    }
    TRV_MMX_INLINE bool skips(uint32_t s) const { return Keyed && s == 0; }
};

// The rule of a mode for either target alpha-channel flag, with the alpha
// byte the mode names for it.
template <typename Mode, bool GlobalAlpha, bool Keyed, typename Lanes>
struct mmx_rule32_for {
    template <bool DstAlpha>
    using rule = mmx_rule32<Mode, mode_alpha_byte<Mode, DstAlpha>, GlobalAlpha, DstAlpha,
                            tests_key<Mode, Keyed, GlobalAlpha>, Lanes>;
};
