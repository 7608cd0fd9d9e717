// Lane rules of the 32-bit MMX put kernels: additive, subtractive, multiply
// and screen for two 0xAARRGGBB pixels at once, opaque or moved towards by
// blit_alpha, onto a destination with or without an alpha channel. The
// results are those of the plain rules of the same modes
// (blend_modes_arithmetic.h, weighted_rules.h); each channel is a byte, so
// the colours are worked on the packed bytes where one byte operation gives
// the channel rule exactly, and on bytes widened to 16-bit lanes where a
// product is needed (255 x 255 fits a 16-bit lane unsigned).
#pragma once

#include <stdint.h>

#include <type_traits>

#include "mmx/mmx_lanes.h"
#include "rules/blend_modes_arithmetic.h"
#include "rules/key_test.h"
#include "tables/blit_state.h"

// mmx32_colour<Mode>: the mode's colour bytes at full opacity for the two
// pixels of a vector; the alpha bytes it leaves are cleared by the rule. The
// constructor writes the lane cells the mode's kernels stand by.
template <typename Mode>
struct mmx32_colour;

// The bytes of a vector widened into two vectors of four 16-bit lanes, and
// narrowed back (each lane within 0..255).
struct mmx_wide {
    __m64 lo, hi;
};
TRV_MMX_INLINE mmx_wide mmx_widen(__m64 v) {
    const __m64 zero = _mm_setzero_si64();
    return {_mm_unpacklo_pi8(v, zero), _mm_unpackhi_pi8(v, zero)};
}
TRV_MMX_INLINE __m64 mmx_narrow(const mmx_wide& w) { return _mm_packs_pu16(w.lo, w.hi); }

// (s x d) >> 8 per byte: the product of two bytes, shifted logically.
TRV_MMX_INLINE __m64 mmx_multiply_bytes(__m64 s, __m64 d) {
    const mmx_wide a = mmx_widen(s), b = mmx_widen(d);
    return mmx_narrow({_mm_srli_pi16(_mm_mullo_pi16(a.lo, b.lo), 8), _mm_srli_pi16(_mm_mullo_pi16(a.hi, b.hi), 8)});
}

TRV_MMX_INLINE __m64 mmx_complement(__m64 v) { return _mm_xor_si64(v, _mm_set1_pi32(-1)); }

// min(s + d, 255): the unsigned saturating byte add.
template <>
struct mmx32_colour<mode_additive> {
    TRV_MMX_INLINE mmx32_colour() { blit_state.mmx_round = lanes32(0x000000FF); }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return _mm_adds_pu8(s, d); }
};

// max(s + d - 256, 0) = max(max(s - (255 - d), 0) - 1, 0): two saturating
// byte subtractions.
template <>
struct mmx32_colour<mode_subtractive> {
    TRV_MMX_INLINE mmx32_colour() {
        blit_state.mmx_mask_red = lanes32(255);
        blit_state.mmx_mask_6bit = lanes32(255);
        blit_state.mmx_mask_blue = lanes32(255);
        blit_state.mmx_round = lanes32(256);
    }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return _mm_subs_pu8(_mm_subs_pu8(s, mmx_complement(d)), _mm_set1_pi8(1));
    }
};

template <>
struct mmx32_colour<mode_multiply> {
    TRV_MMX_INLINE mmx32_colour() { blit_state.mmx_round = lanes32(255); }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const { return mmx_multiply_bytes(s, d); }
};

// 255 - ((255 - s)(255 - d) >> 8): the complement of the product of the
// complements.
template <>
struct mmx32_colour<mode_screen> {
    TRV_MMX_INLINE mmx32_colour() { blit_state.mmx_round = lanes32(255); }
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        return mmx_complement(mmx_multiply_bytes(mmx_complement(s), mmx_complement(d)));
    }
};

// d + floor((f - d) x alpha / 256) per byte, alpha 0..254. The result lies
// between d and f, so it is known modulo 256, and only bits 8..15 of the
// signed product reach it: the low 16 bits of the lane product, shifted
// logically, added to d with a wrapping byte add.
TRV_MMX_INLINE __m64 mmx_toward32(__m64 d, __m64 f, __m64 alpha16) {
    const mmx_wide dw = mmx_widen(d), fw = mmx_widen(f);
    const auto one = [&](__m64 dv, __m64 fv) {
        return _mm_add_pi8(dv, _mm_srli_pi16(_mm_mullo_pi16(_mm_sub_pi16(fv, dv), alpha16), 8));
    };
    return mmx_narrow({one(dw.lo, fw.lo), one(dw.hi, fw.hi)});
}

// A 32-bit lane rule: the mode's colour, mixed by blit_alpha for the
// global-alpha tables, with alpha byte 0 on a destination without an alpha
// channel and the destination's own alpha byte on one with it. The key is
// tested in single pixels only: the vectors of a keyed kernel draw a source
// word 0 like any other (only the additive rows have keyed MMX kernels at
// 32 bits, and there a source 0 leaves the colour as it was).
template <typename Mode, bool GlobalAlpha, bool Keyed, bool DstAlpha>
struct mmx_rule32 {
    using pixel = uint32_t;
    static constexpr bool keyed = tests_key<Mode, Keyed, GlobalAlpha>;
    static_assert(!keyed || std::is_same_v<Mode, mode_additive>,
                  "a keyed 32-bit MMX kernel draws a source 0 in its vectors; only additive leaves its colour");
    mmx32_colour<Mode> colour;
    __m64 colour_bytes, alpha_kept, alpha16;

    TRV_MMX_INLINE mmx_rule32() {
        colour_bytes = _mm_set1_pi32(0x00FFFFFF);
        if constexpr (DstAlpha) {
            blit_state.mmx_mask_alpha = lanes32(0xFF000000u);
            alpha_kept = mmx_cell(blit_state.mmx_mask_alpha);
        } else {
            alpha_kept = _mm_setzero_si64();
        }
        if constexpr (GlobalAlpha) {
            blit_state.mmx_alpha = lanes32(static_cast<uint32_t>(blit_state.blit_alpha));
            const __m64 cell = mmx_cell(blit_state.mmx_alpha);   // alpha in the low half of each dword
            alpha16 = _mm_or_si64(cell, _mm_slli_pi32(cell, 16));
        } else {
            alpha16 = _mm_setzero_si64();
        }
    }

    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const {
        __m64 f = colour(s, d);
        if constexpr (GlobalAlpha) f = mmx_toward32(d, f, alpha16);
        f = _mm_and_si64(f, colour_bytes);
        if constexpr (DstAlpha) f = _mm_or_si64(f, _mm_and_si64(d, alpha_kept));
        return f;
    }
    TRV_MMX_INLINE bool skips(uint32_t s) const { return keyed && s == 0; }
};

template <typename Mode, bool GlobalAlpha, bool Keyed>
struct mmx_rule32_for {
    template <bool DstAlpha>
    using rule = mmx_rule32<Mode, GlobalAlpha, Keyed, DstAlpha>;
};
