// How a kernel family fills its table. A family is a type with
//   static constexpr family_shape shape;        kind, depth and alpha class
//   template <int Row, kernel_variant V>
//   static consteval void (*kernel())();        the kernel of one variant
// and the generator asks it only for the variants its shape has, so each
// named kernel is instantiated once, in the family's own source file.
// A render-mode-2 (MMX) family adds
//   using plain = <its plain twin>;
//   static constexpr mmx_override overrides[];  the slots it replaces
// and its table holds those slots alone; the others read the plain twin's.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <type_traits>
#include <utility>

#include "tables/kernel_tables.h"

// The kernels of one row: the key test or not, the ghost rule, mirrored or
// not. Tile and span kernels have no mirrored variants.
enum class kernel_variant : int32_t { key, key_hmirror, ghost, ghost_hmirror, nokey, nokey_hmirror, none };
inline constexpr int kernel_variants = 6;
inline constexpr const char* kernel_variant_suffix[kernel_variants] = {
    "", "_hmirror", "_ghost", "_ghost_hmirror", "_nokey", "_nokey_hmirror"};

constexpr bool variant_keyed(kernel_variant v)
{
    return v == kernel_variant::key || v == kernel_variant::key_hmirror;
}
constexpr bool variant_ghost(kernel_variant v)
{
    return v == kernel_variant::ghost || v == kernel_variant::ghost_hmirror;
}
constexpr bool variant_mirrored(kernel_variant v)
{
    return v == kernel_variant::key_hmirror || v == kernel_variant::ghost_hmirror || v == kernel_variant::nokey_hmirror;
}

struct family_shape {
    kernel_kind kind;
    int32_t depth;     // 8: one row (fx_solid), named without the row
    bool global_alpha; // reads blit_alpha; no ghost kernels
    bool source_alpha; // blends by the source's alpha byte: no no-key kernels, tiles in one column
};

constexpr int32_t shape_rows(const family_shape& f)
{
    return f.depth == 8 ? 1 : blend_rows;
}
constexpr int32_t shape_columns(const family_shape& f)
{
    return f.kind == kernel_kind::tile ? (f.source_alpha ? 1 : tile_columns) : put_columns;
}

// The variant whose kernel a slot holds, or none for an empty slot. Put and
// span columns: 0..3 key, 4..7 ghost (row 0 of the opaque put and span
// families only), 8..11 no key; odd put columns mirrored, columns 2 and 3
// repeat 0 and 1. Tile columns: 0 key, 1 no key. Where a row or a family has
// no no-key kernels, the key kernels serve those columns.
constexpr kernel_variant serving_variant(const family_shape& f, int32_t row, int32_t column)
{
    using v = kernel_variant;
    const bool nokey = !f.source_alpha && row_has_nokey_kernels[row];
    if (f.kind == kernel_kind::tile)
        return column == 1 && nokey ? v::nokey : v::key;
    const bool mirrored = f.kind == kernel_kind::put && (column & 1);
    switch (column / 4) {
    case 0: return mirrored ? v::key_hmirror : v::key;
    case 1:
        if (row != row_solid || f.global_alpha)
            return v::none;
        return mirrored ? v::ghost_hmirror : v::ghost;
    default:
        if (!nokey)
            return mirrored ? v::key_hmirror : v::key;
        return mirrored ? v::nokey_hmirror : v::nokey;
    }
}

// Whether a family has a kernel of that variant in that row.
constexpr bool variant_exists(const family_shape& f, int32_t row, kernel_variant v)
{
    for (int32_t column = 0; column < shape_columns(f); ++column)
        if (serving_variant(f, row, column) == v)
            return true;
    return false;
}

// The first slot of a row holding a variant's kernel, or -1.
constexpr int32_t variant_column(const family_shape& f, int32_t row, kernel_variant v)
{
    for (int32_t column = 0; column < shape_columns(f); ++column)
        if (serving_variant(f, row, column) == v)
            return column;
    return -1;
}

// One entry of an MMX override list: the variants (a mask of 1 << variant)
// of rows first..last whose slots hold MMX kernels. Variants a row does not
// have are ignored, so "every variant" may span rows of different shapes.
struct mmx_override {
    int32_t first_row, last_row;
    uint32_t variants;
};
inline constexpr uint32_t mmx_keyed = 1u << 0 | 1u << 1;
inline constexpr uint32_t mmx_nokey = 1u << 4 | 1u << 5;
inline constexpr uint32_t mmx_every = 0x3Fu;
inline constexpr uint32_t mmx_key_only = 1u << 0;

constexpr bool overrides_slot(const mmx_override* list, int32_t count, int32_t row, kernel_variant v)
{
    for (int32_t i = 0; i < count; ++i)
        if (row >= list[i].first_row && row <= list[i].last_row && (list[i].variants >> static_cast<int>(v) & 1u))
            return true;
    return false;
}

template <size_t N>
constexpr bool overrides_slot(const mmx_override (&list)[N], int32_t row, kernel_variant v)
{
    return overrides_slot(list, static_cast<int32_t>(N), row, v);
}

// The table type of a family's shape (family_table, kernel_tables.h).
template <typename Family>
using family_table_t = typename family_table<Family::shape.kind, Family::shape.depth, Family::shape.source_alpha>::type;

namespace family_detail {

template <typename Family>
constexpr void (*&slot_of(family_table_t<Family>& t, int32_t row, int32_t column))()
{
    constexpr family_shape f = Family::shape;
    if constexpr (f.depth == 8)
        return t[column];
    else if constexpr (f.kind == kernel_kind::tile && f.source_alpha)
        return t[row];
    else
        return t[row][column];
}

// Writes a kernel into every slot its variant serves in a row.
template <typename Family>
constexpr void place(family_table_t<Family>& t, int32_t row, kernel_variant v, void (*kernel)())
{
    for (int32_t column = 0; column < shape_columns(Family::shape); ++column)
        if (serving_variant(Family::shape, row, column) == v)
            slot_of<Family>(t, row, column) = kernel;
}

template <typename Family, int Row, int... V>
constexpr void fill_row(family_table_t<Family>& t, std::integer_sequence<int, V...>)
{
    (
        [&] {
            constexpr auto v = static_cast<kernel_variant>(V);
            if constexpr (variant_exists(Family::shape, Row, v))
                place<Family>(t, Row, v, Family::template kernel<Row, v>());
        }(),
        ...);
}

template <typename Family, int Row, int... V>
constexpr void override_row(family_table_t<Family>& t, std::integer_sequence<int, V...>)
{
    (
        [&] {
            constexpr auto v = static_cast<kernel_variant>(V);
            if constexpr (variant_exists(Family::shape, Row, v) && overrides_slot(Family::overrides, Row, v))
                place<Family>(t, Row, v, Family::template kernel<Row, v>());
        }(),
        ...);
}

} // namespace family_detail

// A plain family's table: every slot its shape has, from the family's kernels.
template <typename Family>
constexpr family_table_t<Family> make_family_table()
{
    family_table_t<Family> t{};
    [&]<int... R>(std::integer_sequence<int, R...>)
    {
        (family_detail::fill_row<Family, R>(t, std::make_integer_sequence<int, kernel_variants>{}), ...);
    }
    (std::make_integer_sequence<int, shape_rows(Family::shape)>{});
    return t;
}

// A render-mode-2 table: the overridden slots alone, from the MMX family;
// every other slot is null here and read from the plain twin's table
// (table_slot, kernel_tables.h). The MMX source thus compiles only its own
// kernels, not a second copy of the plain family.
template <typename MmxFamily>
constexpr family_table_t<MmxFamily> make_mmx_table()
{
    static_assert(std::is_same_v<family_table_t<MmxFamily>, family_table_t<typename MmxFamily::plain>>);
    family_table_t<MmxFamily> t{};
    [&]<int... R>(std::integer_sequence<int, R...>)
    {
        (family_detail::override_row<MmxFamily, R>(t, std::make_integer_sequence<int, kernel_variants>{}), ...);
    }
    (std::make_integer_sequence<int, shape_rows(MmxFamily::shape)>{});
    return t;
}

// A family whose kernels have not landed: every slot its shape has holds
// kernel_placeholder.
template <kernel_kind Kind, int32_t Depth, bool GlobalAlpha, bool SourceAlpha>
struct unbuilt_family {
    static constexpr family_shape shape = {Kind, Depth, GlobalAlpha, SourceAlpha};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        return kernel_placeholder;
    }
};

// The MMX twin of a family whose MMX kernels have not landed: its overridden
// slots hold the plain kernel of the same slot, under their own MMX names.
template <typename Plain, const auto& Overrides>
struct mmx_family_of {
    using plain = Plain;
    static constexpr family_shape shape = Plain::shape;
    static constexpr const auto& overrides = Overrides;
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        return Plain::template kernel<Row, V>();
    }
};
