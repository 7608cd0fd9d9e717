// The render-mode-2 put families: for each slot of its override list
// (mmx_slots.h) a family gives one instantiation of a mode-2 walk
// (mode2_walks.h) with a lane rule and the plain kernel of the same pixels,
// mostly the plain twin's kernel of the slot, called through the plain table;
// the other slots are read from the plain table.
//   put8      keyed copy in column passes, copy in rows, ghost per pixel
//   put16     keyed fx_solid copy in column passes, the blend modes in rows
//   put16a    every mode in rows, mixed by blit_alpha
//   put32, put32a  additive, and subtractive, multiply and screen without
//             the key, in rows, one walk per destination alpha-channel flag
#pragma once

#include "mmx/mmx_copy_rules.h"
#include "mmx/mmx_put_walk.h"
#include "mmx/mode2_walks.h"
#include "mmx/mmx_rules16.h"
#include "mmx/mmx_rules32.h"
#include "mmx/mmx_slots.h"
#include "put/put_families.h"

// The 8-bit ghost: one pixel at a time through the ghost table, no vector
// work, rows top to bottom as the row steps say.
template <bool Mirrored>
void put8_ghost_by_pixel()
{
    blit_state_record& st = blit_state;
    const uint8_t* src = static_cast<const uint8_t*>(st.src_graphic->pixels);
    uint8_t* dst = static_cast<uint8_t*>(st.dst_graphic->pixels);
    const uint8_t* table = ghost_table;
    int64_t s = static_cast<int64_t>(st.src_y) * st.src_graphic->width + st.src_x;
    int64_t d = static_cast<int64_t>(st.dst_y) * st.dst_graphic->width + st.dst_x;
    for (int32_t row = 0; row < st.blit_height; ++row) {
        for (int32_t i = 0; i < st.blit_width; ++i, s += Mirrored ? -1 : 1, ++d)
            if (src[s] != 0)
                dst[d] = table[src[s] * 256 + dst[d]];
        s += st.src_row_step;
        d += st.dst_row_step;
    }
}

struct put8_mmx_family {
    using plain = put8_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = put8_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel()
    {
        constexpr bool m = variant_mirrored(V);
        constexpr put_kernel twin = mode2::plain_slot_kernel<plain, Row, V>;
        if constexpr (variant_ghost(V))
            return mode2_put<put8_ghost_by_pixel<m>, twin, uint8_t, m, mode2::no_cells>;
        else if constexpr (variant_keyed(V))
            return mode2_column_passes<mmx_keyed_copy<uint8_t>, twin, m>;
        else
            return mode2_row_walk<mmx_copy<uint8_t>, twin, m>;
    }
};

struct put16_mmx_family {
    using plain = put16_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = put16_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel()
    {
        constexpr bool m = variant_mirrored(V);
        constexpr put_kernel twin = mode2::plain_slot_kernel<plain, Row, V>;
        if constexpr (Row == row_solid) {
            if constexpr (V == kernel_variant::key)
                return mode2_column_passes<mmx_keyed_copy<uint16_t>, twin, m>;
            else
                return twin;
        } else {
            return mode2_row_walk<mmx_rule16<row_mode_t<Row>, false, keyed_kernel<V>>, twin, m>;
        }
    }
};

struct put16a_mmx_family {
    using plain = put16a_family;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = put16a_mmx_slots;
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel()
    {
        return mode2_row_walk<mmx_rule16<row_mode_t<Row>, true, keyed_kernel<V>>,
                              mode2::plain_slot_kernel<plain, Row, V>, variant_mirrored(V)>;
    }
};

// The 32-bit plain rules of a class: opaque or at a global alpha.
template <typename Mode, bool GlobalAlpha, bool Keyed>
using plain_rule32_for = std::conditional_t<GlobalAlpha, rule32a_for<Mode, Keyed>, rule32_for<Mode, Keyed>>;

// The vectors of a keyed 32-bit put draw a source 0 like any other word
// (mmx32::put_lanes): their pixels are the no-key plain rule's, and only the
// single pixels take the keyed one.
template <typename Plain, const auto& Overrides>
struct put32_mmx_family_of {
    using plain = Plain;
    static constexpr family_shape shape = plain::shape;
    static constexpr const auto& overrides = Overrides;
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel()
    {
        using mode = row_mode_t<Row>;
        constexpr bool ga = shape.global_alpha, keyed = tests_key<mode, keyed_kernel<V>, ga>, m = variant_mirrored(V);
        constexpr put_kernel twin = mode2::plain_slot_kernel<plain, Row, V>;
        if constexpr (keyed && !mmx32::put_lanes::key_in_vectors)
            return mode2_row_walk_by_dst_alpha<
                mmx_rule32_for<mode, ga, true, mmx32::put_lanes>::template rule,
                mode2::groups_then_singles_by_dst_alpha<plain_rule32_for<mode, ga, false>::template rule,
                                                        plain_rule32_for<mode, ga, true>::template rule, m>,
                m>;
        else
            return mode2_row_walk_by_dst_alpha<
                mmx_rule32_for<mode, ga, keyed_kernel<V>, mmx32::put_lanes>::template rule, twin, m>;
    }
};
using put32_mmx_family = put32_mmx_family_of<put32_family, put32_mmx_slots>;
using put32a_mmx_family = put32_mmx_family_of<put32a_family, put32a_mmx_slots>;
