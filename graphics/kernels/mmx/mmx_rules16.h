// Lane rules of the 16-bit MMX put kernels: each blend mode's color for
// four RGB565 words at once, the global-alpha mix, and the key select. The
// results are those of the plain rules of the same modes (blend_modes_*.h):
// every product fits a 16-bit lane, so each multiply keeps the low half.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "mmx/mmx_lanes.h"
#include "mmx/mmx_mask_cells.h"
#include "rules/blend_modes_arithmetic.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/blend_modes_source.h"
#include "put/blend_put_kernels.h"

// The three channels of four words, each in the low bits of its lane.
struct mmx_channels {
    __m64 r, g, b;
};

// The masks every 16-bit kernel splits with (their cells are written by the
// modes that split, store_mode_cells16).
struct mmx_masks16 {
    __m64 m5, m6;
    TRV_MMX_INLINE mmx_masks16()
    {
        m5 = mmx_cell(lanes16(0x001F));
        m6 = mmx_cell(lanes16(0x003F));
    }
    TRV_MMX_INLINE mmx_channels split(__m64 w) const
    {
        return {_mm_srli_pi16(w, 11), _mm_and_si64(_mm_srli_pi16(w, 5), m6), _mm_and_si64(w, m5)};
    }
    static TRV_MMX_INLINE __m64 pack(const mmx_channels& c)
    {
        return _mm_or_si64(_mm_or_si64(_mm_slli_pi16(c.r, 11), _mm_slli_pi16(c.g, 5)), c.b);
    }
};

// Channel bits of a set, as four lanes.
TRV_MMX_INLINE __m64 mmx_channel_mask(int32_t set)
{
    return _mm_set1_pi16(static_cast<short>(channel_mask<rgb565>(set)));
}

// mmx16_color<Mode>: the mode's color at full opacity.
template <typename Mode>
struct mmx16_color;

template <>
struct mmx16_color<mode_source> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16&, __m64 s, __m64) const { return s; }
};

// Byte lanes saturate at 255: widened channels (<= 252) add to
// min(s + d, top) once narrowed again.
TRV_MMX_INLINE mmx_channels widen8(const mmx_channels& c)
{
    return {_mm_slli_pi16(c.r, 3), _mm_slli_pi16(c.g, 2), _mm_slli_pi16(c.b, 3)};
}

template <>
struct mmx16_color<mode_additive> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64 d) const
    {
        const mmx_channels s8 = widen8(k.split(s)), d8 = widen8(k.split(d));
        return mmx_masks16::pack({_mm_srli_pi16(_mm_adds_pu8(s8.r, d8.r), 3),
                                  _mm_srli_pi16(_mm_adds_pu8(s8.g, d8.g), 2),
                                  _mm_srli_pi16(_mm_adds_pu8(s8.b, d8.b), 3)});
    }
};

// Per-channel modes at native widths: 32 and 64 stand for 2^bits. The
// subtrahends are kept in lane cells, other ones in the opaque and in the
// global-alpha kernels.
template <>
struct mmx16_color<mode_subtractive> {
    __m64 minus5 = _mm_set1_pi16(0x0020), minus6 = _mm_set1_pi16(0x0040);
    template <bool GlobalAlpha>
    static void store_cells()
    {
        blit_state_record& st = blit_state;
        if constexpr (GlobalAlpha) {
            st.mmx_round = lanes16(0x0020);
            st.mmx_weight_g = lanes16(0x0040);
        } else {
            st.mmx_mask_red = lanes16(0x001F);
            st.mmx_mask_blue = lanes16(0x001F);
            st.mmx_mask_5bit = lanes16(0x0020);
            st.mmx_round = lanes16(0x0040);
        }
    }
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64 d) const
    {
        const mmx_channels a = k.split(s), c = k.split(d);
        return mmx_masks16::pack({_mm_subs_pu16(_mm_add_pi16(a.r, c.r), minus5),
                                  _mm_subs_pu16(_mm_add_pi16(a.g, c.g), minus6),
                                  _mm_subs_pu16(_mm_add_pi16(a.b, c.b), minus5)});
    }
};

template <>
struct mmx16_color<mode_multiply> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64 d) const
    {
        const mmx_channels a = k.split(s), c = k.split(d);
        return mmx_masks16::pack({_mm_srli_pi16(_mm_mullo_pi16(a.r, c.r), 5),
                                  _mm_srli_pi16(_mm_mullo_pi16(a.g, c.g), 6),
                                  _mm_srli_pi16(_mm_mullo_pi16(a.b, c.b), 5)});
    }
};

template <>
struct mmx16_color<mode_average> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64 d) const
    {
        const mmx_channels a = k.split(s), c = k.split(d);
        return mmx_masks16::pack({_mm_srli_pi16(_mm_add_pi16(a.r, c.r), 1), _mm_srli_pi16(_mm_add_pi16(a.g, c.g), 1),
                                  _mm_srli_pi16(_mm_add_pi16(a.b, c.b), 1)});
    }
};

// top - ((top - s) * (top - d) >> bits): the complements are the channel
// XOR its mask.
template <>
struct mmx16_color<mode_screen> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64 d) const
    {
        const mmx_channels a = k.split(s), c = k.split(d);
        const auto one = [](__m64 x, __m64 y, __m64 top, int bits) {
            return _mm_xor_si64(_mm_srli_pi16(_mm_mullo_pi16(_mm_xor_si64(x, top), _mm_xor_si64(y, top)), bits), top);
        };
        return mmx_masks16::pack({one(a.r, c.r, k.m5, 5), one(a.g, c.g, k.m6, 6), one(a.b, c.b, k.m5, 5)});
    }
};

template <int32_t Kept>
struct mmx16_color<mode_keep<Kept>> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16&, __m64 s, __m64 d) const
    {
        return mmx_keep_where(mmx_channel_mask(Kept), d, s);
    }
};

template <>
struct mmx16_color<mode_and> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16&, __m64 s, __m64 d) const { return _mm_and_si64(s, d); }
};
template <>
struct mmx16_color<mode_or> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16&, __m64 s, __m64 d) const { return _mm_or_si64(s, d); }
};
template <>
struct mmx16_color<mode_xor> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16&, __m64 s, __m64 d) const { return _mm_xor_si64(s, d); }
};

template <int32_t Inverted>
struct mmx16_color<mode_invert<Inverted>> {
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16&, __m64 s, __m64) const
    {
        return _mm_xor_si64(s, mmx_channel_mask(Inverted));
    }
};

// Luminance in 8-bit units, each product an unsigned 16-bit value (the
// green one reaches 37950) shifted logically, each term floored alone.
template <int32_t Lit>
struct mmx16_color<mode_luminance<Lit>> {
    static constexpr uint16_t weight_r = 76, weight_g = 150, weight_b = 29;
    __m64 one = _mm_set1_pi16(1), wr = _mm_set1_pi16(weight_r), wg = _mm_set1_pi16(weight_g),
          wb = _mm_set1_pi16(weight_b);
    template <bool>
    static void store_cells()
    {
        blit_state.mmx_round = lanes16(1);
        blit_state.mmx_weight_r = lanes16(weight_r);
        blit_state.mmx_weight_g = lanes16(weight_g);
        blit_state.mmx_weight_b = lanes16(weight_b);
    }
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64) const
    {
        const mmx_channels c = widen8(k.split(s));
        const auto term = [&](__m64 v, __m64 w) { return _mm_srli_pi16(_mm_mullo_pi16(_mm_add_pi16(v, one), w), 8); };
        const __m64 l = _mm_add_pi16(_mm_add_pi16(term(c.r, wr), term(c.g, wg)), term(c.b, wb));
        const __m64 zero = _mm_setzero_si64();
        return mmx_masks16::pack({(Lit & ch_r) ? _mm_srli_pi16(l, 3) : zero, (Lit & ch_g) ? _mm_srli_pi16(l, 2) : zero,
                                  (Lit & ch_b) ? _mm_srli_pi16(l, 3) : zero});
    }
};

// The global-alpha step: d + ((f - d) * alpha >> 8) with a signed product
// (|f - d| <= 63, alpha <= 254) and an arithmetic shift, so it floors.
TRV_MMX_INLINE __m64 mmx_toward(__m64 d, __m64 f, __m64 alpha)
{
    return _mm_add_pi16(d, _mm_srai_pi16(_mm_mullo_pi16(_mm_sub_pi16(f, d), alpha), 8));
}

template <>
struct mmx16_color<mode_tint> {
    __m64 intensity = _mm_set1_pi16(static_cast<short>(blit_state.tint_intensity)),
          tr = _mm_set1_pi16(static_cast<short>(blit_state.tint_r)),
          tg = _mm_set1_pi16(static_cast<short>(blit_state.tint_g)),
          tb = _mm_set1_pi16(static_cast<short>(blit_state.tint_b));
    template <bool>
    static void store_cells()
    {
        blit_state_record& st = blit_state;
        st.mmx_tint_intensity = lanes16(static_cast<uint16_t>(st.tint_intensity));
        st.mmx_tint_r = lanes16(static_cast<uint16_t>(st.tint_r));
        st.mmx_tint_g = lanes16(static_cast<uint16_t>(st.tint_g));
        st.mmx_tint_b = lanes16(static_cast<uint16_t>(st.tint_b));
    }
    TRV_MMX_INLINE __m64 operator()(const mmx_masks16& k, __m64 s, __m64) const
    {
        const mmx_channels c = k.split(s);
        return mmx_masks16::pack(
            {mmx_toward(c.r, tr, intensity), mmx_toward(c.g, tg, intensity), mmx_toward(c.b, tb, intensity)});
    }
};

// The lane cells a 16-bit kernel leaves behind, one 16-bit value in every
// lane, as the kernel's constants: the field masks where the mode takes the
// words apart (every global-alpha kernel does, to mix), the channel masks of
// the opaque channel selects and inverts, and the complement of fx_invert.
// Nothing reads them after the call. The subtrahends of fx_subtractiveblend
// are written after these, the luminance and tint cells by their color
// rules' store_cells.
template <typename Mode>
inline constexpr int32_t kept_channels = -1;
template <int32_t Kept>
inline constexpr int32_t kept_channels<mode_keep<Kept>> = Kept;

template <typename Mode, bool GlobalAlpha>
TRV_MMX_INLINE void store_mode_cells16()
{
    blit_state_record& st = blit_state;
    constexpr bool bitwise = std::is_same_v<Mode, mode_and> || std::is_same_v<Mode, mode_or> ||
                             std::is_same_v<Mode, mode_xor> || std::is_same_v<Mode, mode_source>;
    constexpr bool splits = !bitwise && kept_channels<Mode> < 0 && inverted_channels<Mode> == 0;
    if constexpr (GlobalAlpha || splits) {
        st.mmx_mask_5bit = lanes16(0x001F);
        st.mmx_mask_6bit = lanes16(0x003F);
    }
    if constexpr (std::is_same_v<Mode, mode_invert<ch_rgb>>) {
        st.mmx_round = lanes16(0xFFFF);
    } else if constexpr (!GlobalAlpha && kept_channels<Mode> >= 0) {
        st.mmx_mask_red = mask_lanes<rgb565>(ch_r);
        st.mmx_mask_6bit = mask_lanes<rgb565>(ch_g);
        st.mmx_mask_blue = mask_lanes<rgb565>(ch_b);
    } else if constexpr (!GlobalAlpha && inverted_channels<Mode> != 0) {
        store_invert_masks<rgb565, inverted_channels<Mode>>();
    }
}

// A 16-bit lane rule: the mode's color, mixed towards by blit_alpha for the
// global-alpha tables, and the key select where the plain kernel of the
// slot tests the key.
template <typename Mode, bool GlobalAlpha, bool Keyed>
struct mmx_rule16 {
    using pixel = uint16_t;
    static constexpr bool keyed = tests_key<Mode, Keyed, GlobalAlpha>;
    mmx_masks16 masks;
    mmx16_color<Mode> color;
    __m64 alpha = GlobalAlpha ? _mm_set1_pi16(static_cast<short>(blit_state.blit_alpha)) : _mm_setzero_si64();

    TRV_MMX_INLINE mmx_rule16() { store_cells(); }

    static void store_cells()
    {
        store_mode_cells16<Mode, GlobalAlpha>();
        if constexpr (requires { mmx16_color<Mode>::template store_cells<GlobalAlpha>(); })
            mmx16_color<Mode>::template store_cells<GlobalAlpha>();
        if constexpr (GlobalAlpha)
            blit_state.mmx_alpha = lanes16(static_cast<uint16_t>(blit_state.blit_alpha));
    }

    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        __m64 out;
        if constexpr (!GlobalAlpha) {
            out = color(masks, s, d);
        } else if constexpr (global_alpha_at_8_bits<Mode>) {
            // Additive mixes at 8 bits: the saturated sum is 255, not 248.
            const mmx_channels s8 = widen8(masks.split(s)), d8 = widen8(masks.split(d));
            const auto mix = [&](__m64 sv, __m64 dv, int narrow) {
                const __m64 up = _mm_sub_pi16(_mm_adds_pu8(sv, dv), dv); // 0..255
                return _mm_srli_pi16(_mm_add_pi16(dv, _mm_srli_pi16(_mm_mullo_pi16(up, alpha), 8)), narrow);
            };
            out = mmx_masks16::pack({mix(s8.r, d8.r, 3), mix(s8.g, d8.g, 2), mix(s8.b, d8.b, 3)});
        } else {
            const mmx_channels f = masks.split(color(masks, s, d)), c = masks.split(d);
            out = mmx_masks16::pack(
                {mmx_toward(c.r, f.r, alpha), mmx_toward(c.g, f.g, alpha), mmx_toward(c.b, f.b, alpha)});
        }
        if constexpr (keyed)
            return mmx_keep_where(_mm_cmpeq_pi16(s, _mm_setzero_si64()), d, out);
        else
            return out;
    }
    TRV_MMX_INLINE bool skips(uint32_t s) const { return keyed && s == 0; }
};
