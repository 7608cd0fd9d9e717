// The put families that have landed: each one's kernel for a row and variant
// is one instantiation of the put walk with that row's pixel rule.
//   put8     8-bit: key copy, ghost table, copy
//   put16    opaque RGB565: fx_solid copies and ghost, then the blend modes
//   put16a   RGB565 with global alpha, every row a blend mode
//   put32    opaque 0xAARRGGBB: fx_solid copies and ghost, then the blend modes
//   put32a   0xAARRGGBB with global alpha, every row a blend mode
//   put32p   a source with its own alpha channel: every row a blend mode
//            weighted by it, and the ghost in row 0
//   put32pa  a source with its own alpha channel at a global alpha
#pragma once

#include "put/blend_put_kernels.h"
#include "put/solid_put_kernels.h"
#include "rules/weighted_rules.h"
#include "tables/kernel_families.h"

// The pixel mode of each row, from the row list.
template <int Row>
struct row_mode;
#define TRV_ROW_MODE(name, mode_type, columns)                                                            \
    template <>                                                                                           \
    struct row_mode<row_##name> {                                                                         \
        using type = mode_type;                                                                           \
        static_assert(row_has_nokey_kernels[row_##name] != zero_source_neutral<mode_type>,               \
                      "a row has no-key kernels exactly when a source 0 can change the destination");     \
    };
TRV_BLEND_ROWS(TRV_ROW_MODE)
#undef TRV_ROW_MODE
template <int Row>
using row_mode_t = typename row_mode<Row>::type;

// The fx_solid and 8-bit kernels: one rule per key, ghost and no-key variant.
template <typename Key, typename Ghost, typename NoKey, kernel_variant V>
consteval put_kernel solid_put() {
    if constexpr (variant_ghost(V)) return put_walk<Ghost, variant_mirrored(V)>;
    else if constexpr (variant_keyed(V)) return put_walk<Key, variant_mirrored(V)>;
    else return put_walk<NoKey, variant_mirrored(V)>;
}

template <kernel_variant V>
consteval put_kernel solid_put32() {
    if constexpr (variant_ghost(V)) return put_walk_by_dst_alpha<rule32_ghost, variant_mirrored(V)>;
    else if constexpr (variant_keyed(V)) return put_walk_by_dst_alpha<rule32_key, variant_mirrored(V)>;
    else return put_walk_by_dst_alpha<rule32_nokey, variant_mirrored(V)>;
}

// Blend kernels: the key test is dropped only in the no-key variants.
template <kernel_variant V>
inline constexpr bool keyed_kernel = !(V == kernel_variant::nokey || V == kernel_variant::nokey_hmirror);

struct put8_family {
    static constexpr family_shape shape = {kernel_kind::put, 8, false, false};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() { return solid_put<rule8_key, rule8_ghost, rule8_nokey, V>(); }
};

struct put16_family {
    static constexpr family_shape shape = {kernel_kind::put, 16, false, false};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() {
        if constexpr (Row == row_solid) return solid_put<rule16_key, rule16_ghost, rule16_nokey, V>();
        else return put16_of<row_mode_t<Row>, keyed_kernel<V>, variant_mirrored(V)>;
    }
};

struct put16a_family {
    static constexpr family_shape shape = {kernel_kind::put, 16, true, false};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() { return put16a_of<row_mode_t<Row>, keyed_kernel<V>, variant_mirrored(V)>; }
};

struct put32_family {
    static constexpr family_shape shape = {kernel_kind::put, 32, false, false};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() {
        if constexpr (Row == row_solid) return solid_put32<V>();
        else return put32_of<row_mode_t<Row>, keyed_kernel<V>, variant_mirrored(V)>;
    }
};

struct put32a_family {
    static constexpr family_shape shape = {kernel_kind::put, 32, true, false};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() {
        return put_walk_by_dst_alpha<rule32a_for<row_mode_t<Row>, keyed_kernel<V>>::template rule, variant_mirrored(V)>;
    }
};

struct put32p_family {
    static constexpr family_shape shape = {kernel_kind::put, 32, false, true};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() {
        if constexpr (variant_ghost(V)) return put_walk_by_dst_alpha<rule32p_ghost, variant_mirrored(V)>;
        else return put_walk_by_dst_alpha<rule32p_for<row_mode_t<Row>>::template rule, variant_mirrored(V)>;
    }
};

struct put32pa_family {
    static constexpr family_shape shape = {kernel_kind::put, 32, true, true};
    template <int Row, kernel_variant V>
    static consteval put_kernel kernel() {
        return put_walk_by_dst_alpha<rule32pa_for<row_mode_t<Row>>::template rule, variant_mirrored(V)>;
    }
};
