// The render-mode-2 tile families: for each slot of its override list
// (mmx_slots.h) a family gives one instantiation of the mode-2 tile walk
// (mode2_walks.h) with a lane rule and the plain kernel of the same pixels,
// mostly the plain twin's kernel of the slot, called through the plain table;
// the other slots are read from the plain table.
//   tile8    keyed copy, copy
//   tile16   keyed copy, copy, then the blend modes of the MMX puts
//   tile16a  the blend modes of the MMX puts, mixed by blit_alpha
//   tile32   the 32-bit lane rules with the alpha byte the target's flag
//            asks for; the one-operand modes (inverts, luminance, tint) run
//            the plain loop onto a target with an alpha channel
//   tile32a  the same, mixed by blit_alpha, no key column
#pragma once

#include <type_traits>

#include "mmx/mmx_copy_rules.h"
#include "mmx/mmx_rules16.h"
#include "mmx/mmx_rules32.h"
#include "mmx/mmx_slots.h"
#include "mmx/mmx_tile_walk.h"
#include "mmx/mode2_walks.h"
#include "tile/tile_families.h"

template <typename P, kernel_variant V, tile_kernel Plain>
consteval tile_kernel mmx_tile_copy()
{
    if constexpr (keyed_kernel<V>)
        return mode2_tile_walk<mmx_keyed_copy<P>, Plain>;
    else
        return mode2_tile_walk<mmx_copy<P>, Plain>;
}

// The modes whose color comes from the source alone and which a target
// with an alpha channel composes over itself.
template <typename Mode>
inline constexpr bool composed_over_target = std::is_same_v<typename Mode::weighted_dst, dst_composite>;

struct tile8_mmx_family {
    using plain = tile8_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = tile8_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return mmx_tile_copy<uint8_t, V, mode2::plain_slot_kernel<plain, Row, V>>();
    }
};

struct tile16_mmx_family {
    using plain = tile16_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = tile16_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        if constexpr (Row == row_solid)
            return mmx_tile_copy<uint16_t, V, mode2::plain_slot_kernel<plain, Row, V>>();
        else
            return mode2_tile_walk<mmx_rule16<row_mode_t<Row>, false, keyed_kernel<V>>,
                                   mode2::plain_slot_kernel<plain, Row, V>>;
    }
};

struct tile16a_mmx_family {
    using plain = tile16a_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = tile16a_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return mode2_tile_walk<mmx_rule16<row_mode_t<Row>, true, keyed_kernel<V>>,
                               mode2::plain_slot_kernel<plain, Row, V>>;
    }
};

// Opaque 32 bits. fx_solid copies the source dword, forcing the alpha byte
// to 255 onto an alpha channel.
template <bool DstAlpha>
using mmx_tile_solid32 = mmx_rule32<mode_source, std::conditional_t<DstAlpha, alpha_opaque, alpha_source>, false,
                                    DstAlpha, false, mmx32::tile_lanes>;

// The opaque rule of a mode, keyed or not.
template <typename Mode, bool Keyed>
using mmx_tile_rule32_for = mmx_rule32_for<Mode, false, Keyed, mmx32::tile_lanes>;

struct tile32_mmx_family {
    using plain = tile32_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = tile32_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        using mode = row_mode_t<Row>;
        constexpr tile_kernel twin = mode2::plain_slot_kernel<plain, Row, V>;
        if constexpr (Row == row_solid) {
            static_assert(!keyed_kernel<V>, "the keyed fx_solid tile stays plain");
            return mode2_tile_walk_by_dst_alpha<mmx_tile_solid32, twin>;
        } else if constexpr (composed_over_target<mode>) {
            return mode2_tile_walk_or_plain<typename mmx_tile_rule32_for<mode, keyed_kernel<V>>::template rule<false>,
                                            rule32_blend<mode, keyed_kernel<V>, true>, twin>;
        } else {
            return mode2_tile_walk_by_dst_alpha<mmx_tile_rule32_for<mode, keyed_kernel<V>>::template rule, twin>;
        }
    }
};

// Global alpha, 32 bits (no-key column only). Onto a plain target the
// luminance modes write the target's own alpha byte back where the plain
// kernels write 0; onto an alpha channel fx_solid mixes towards the source
// like the combining modes and keeps the target's alpha byte, where the
// plain kernel composes the source over the target.
template <typename Mode>
struct mmx_tile_rule32a_for {
    template <bool DstAlpha>
    using rule = mmx_rule32<Mode, std::conditional_t<DstAlpha || luminance_mode<Mode>, alpha_kept, alpha_zero>, true,
                            DstAlpha, false, mmx32::tile_lanes>;
    // Whether the MMX tile keeps the target's alpha byte for a flag where the
    // plain kernel of the slot does not (mmx_differences.h), and the plain
    // rule of the MMX tile's pixels: the one for a target without an alpha
    // channel, with the target's alpha byte kept, there.
    static constexpr bool keeps_alpha_byte(bool dst_alpha)
    {
        return dst_alpha ? std::is_same_v<Mode, mode_source> : luminance_mode<Mode>;
    }
    template <bool DstAlpha>
    using plain = std::conditional_t<keeps_alpha_byte(DstAlpha), rule_keeping_target_alpha<rule32a<Mode, false, false>>,
                                     rule32a<Mode, false, DstAlpha>>;
    // The plain kernel of those pixels: the twin's where they are the same.
    template <tile_kernel Twin>
    static consteval tile_kernel plain_kernel()
    {
        if constexpr (keeps_alpha_byte(false) || keeps_alpha_byte(true))
            return tile_walk_by_dst_alpha<plain>;
        else
            return Twin;
    }
};

struct tile32a_mmx_family {
    using plain = tile32a_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = tile32a_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        using mode = row_mode_t<Row>;
        static_assert(!keyed_kernel<V>, "the keyed translucent 32-bit tiles stay plain");
        using rules = mmx_tile_rule32a_for<mode>;
        constexpr tile_kernel pixels = rules::template plain_kernel<mode2::plain_slot_kernel<plain, Row, V>>();
        if constexpr (composed_over_target<mode>)
            return mode2_tile_walk_or_plain<typename rules::template rule<false>, rule32a<mode, false, true>, pixels>;
        else
            return mode2_tile_walk_by_dst_alpha<rules::template rule, pixels>;
    }
};
