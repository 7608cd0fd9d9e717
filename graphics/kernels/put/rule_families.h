// The families of kernels built from the put rules, for any walk: the put
// walk (one rectangle) and the span walk (one sampled row) instantiate the
// same rule types, so each blend mode's pixel is written once. A walk set is
// a type with
//   static constexpr kernel_kind kind;
//   template <typename Rule, bool Mirrored> static constexpr void (*one)();
//   template <template <bool> class Rule, bool Mirrored>
//   static constexpr void (*by_dst_alpha)();
// where a walk without mirrored variants ignores Mirrored.
//   family8_of     8-bit: key copy, ghost table, copy
//   family16_of    opaque RGB565: fx_solid copies and ghost, then the blend modes
//   family16a_of   RGB565 with global alpha, every row a blend mode
//   family32_of    opaque 0xAARRGGBB: fx_solid copies and ghost, then the blend modes
//   family32a_of   0xAARRGGBB with global alpha, every row a blend mode
//   family32p_of   a source with its own alpha channel: every row weighted by
//                  it, and the ghost in row 0
//   family32pa_of  a source with its own alpha channel at a global alpha
#pragma once

#include "put/blend_put_kernels.h"
#include "put/solid_put_kernels.h"
#include "rules/weighted_rules.h"
#include "tables/kernel_families.h"

// The pixel mode of each row, from the row list.
template <int Row>
struct row_mode;
#define TRV_ROW_MODE(name, mode_type, columns)                                                        \
    template <>                                                                                       \
    struct row_mode<row_##name> {                                                                     \
        using type = mode_type;                                                                       \
        static_assert(row_has_nokey_kernels[row_##name] != zero_source_neutral<mode_type>,            \
                      "a row has no-key kernels exactly when a source 0 can change the destination"); \
    };
TRV_BLEND_ROWS(TRV_ROW_MODE)
#undef TRV_ROW_MODE
template <int Row>
using row_mode_t = typename row_mode<Row>::type;

// The fx_solid and 8-bit kernels: one rule per key, ghost and no-key variant.
template <typename Walks, typename Key, typename Ghost, typename NoKey, kernel_variant V>
consteval void (*solid_kernel())()
{
    if constexpr (variant_ghost(V))
        return Walks::template one<Ghost, variant_mirrored(V)>;
    else if constexpr (variant_keyed(V))
        return Walks::template one<Key, variant_mirrored(V)>;
    else
        return Walks::template one<NoKey, variant_mirrored(V)>;
}

template <typename Walks, kernel_variant V>
consteval void (*solid_kernel32())()
{
    if constexpr (variant_ghost(V))
        return Walks::template by_dst_alpha<rule32_ghost, variant_mirrored(V)>;
    else if constexpr (variant_keyed(V))
        return Walks::template by_dst_alpha<rule32_key, variant_mirrored(V)>;
    else
        return Walks::template by_dst_alpha<rule32_nokey, variant_mirrored(V)>;
}

// Blend kernels: the key test is dropped only in the no-key variants.
template <kernel_variant V>
inline constexpr bool keyed_kernel = !(V == kernel_variant::nokey || V == kernel_variant::nokey_hmirror);

template <typename Walks>
struct family8_of {
    static constexpr family_shape shape = {Walks::kind, 8, false, false};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        return solid_kernel<Walks, rule8_key, rule8_ghost, rule8_nokey, V>();
    }
};

template <typename Walks>
struct family16_of {
    static constexpr family_shape shape = {Walks::kind, 16, false, false};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        if constexpr (Row == row_solid)
            return solid_kernel<Walks, rule16_key, rule16_ghost, rule16_nokey, V>();
        else
            return Walks::template one<rule16_blend<row_mode_t<Row>, class16_opaque, keyed_kernel<V>>,
                                       variant_mirrored(V)>;
    }
};

template <typename Walks>
struct family16a_of {
    static constexpr family_shape shape = {Walks::kind, 16, true, false};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        return Walks::template one<rule16_blend<row_mode_t<Row>, class16_global_alpha, keyed_kernel<V>>,
                                   variant_mirrored(V)>;
    }
};

template <typename Walks>
struct family32_of {
    static constexpr family_shape shape = {Walks::kind, 32, false, false};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        if constexpr (Row == row_solid)
            return solid_kernel32<Walks, V>();
        else
            return Walks::template by_dst_alpha<rule32_for<row_mode_t<Row>, keyed_kernel<V>>::template rule,
                                                variant_mirrored(V)>;
    }
};

template <typename Walks>
struct family32a_of {
    static constexpr family_shape shape = {Walks::kind, 32, true, false};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        return Walks::template by_dst_alpha<rule32a_for<row_mode_t<Row>, keyed_kernel<V>>::template rule,
                                            variant_mirrored(V)>;
    }
};

template <typename Walks>
struct family32p_of {
    static constexpr family_shape shape = {Walks::kind, 32, false, true};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        if constexpr (variant_ghost(V))
            return Walks::template by_dst_alpha<rule32p_ghost, variant_mirrored(V)>;
        else
            return Walks::template by_dst_alpha<rule32p_for<row_mode_t<Row>>::template rule, variant_mirrored(V)>;
    }
};

template <typename Walks>
struct family32pa_of {
    static constexpr family_shape shape = {Walks::kind, 32, true, true};
    template <int Row, kernel_variant V>
    static consteval void (*kernel())()
    {
        return Walks::template by_dst_alpha<rule32pa_for<row_mode_t<Row>>::template rule, variant_mirrored(V)>;
    }
};
