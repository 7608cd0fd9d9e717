// The tile families that have landed: each one's kernel for a row and column
// is one instantiation of the tile walk with the pixel rule the put kernels
// of the same class use, so a tile pixel and a put pixel of one mode agree.
//   tile8    8-bit: key copy, copy
//   tile16   opaque RGB565: fx_solid copies, then the blend modes
//   tile16a  RGB565 with global alpha, every row a blend mode
//   tile32   opaque 0xAARRGGBB: fx_solid copies, then the blend modes
//   tile32a  0xAARRGGBB with global alpha, every row a blend mode
//   tile32p  a source with an alpha channel, weighed by its alpha byte
//   tile32pa the same with the weight scaled by global alpha
#pragma once

#include "put/put_families.h"
#include "rules/weighted_rules.h"
#include "tile/tile_walk.h"

// The fx_solid and 8-bit kernels: the key or the no-key copy.
template <typename Key, typename NoKey, kernel_variant V>
consteval tile_kernel solid_tile()
{
    if constexpr (keyed_kernel<V>)
        return tile_walk<Key>;
    else
        return tile_walk<NoKey>;
}

struct tile8_family {
    static constexpr family_shape shape = {kernel_kind::tile, 8, false, false};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return solid_tile<rule8_key, rule8_nokey, V>();
    }
};

struct tile16_family {
    static constexpr family_shape shape = {kernel_kind::tile, 16, false, false};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        if constexpr (Row == row_solid)
            return solid_tile<rule16_key, rule16_nokey, V>();
        else
            return tile_walk<rule16_blend<row_mode_t<Row>, class16_opaque, keyed_kernel<V>>>;
    }
};

struct tile16a_family {
    static constexpr family_shape shape = {kernel_kind::tile, 16, true, false};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return tile_walk<rule16_blend<row_mode_t<Row>, class16_global_alpha, keyed_kernel<V>>>;
    }
};

struct tile32_family {
    static constexpr family_shape shape = {kernel_kind::tile, 32, false, false};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        if constexpr (Row == row_solid) {
            if constexpr (keyed_kernel<V>)
                return tile_walk_by_dst_alpha<rule32_key>;
            else
                return tile_walk_by_dst_alpha<rule32_nokey>;
        } else {
            return tile_walk_by_dst_alpha<rule32_for<row_mode_t<Row>, keyed_kernel<V>>::template rule>;
        }
    }
};

struct tile32a_family {
    static constexpr family_shape shape = {kernel_kind::tile, 32, true, false};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return tile_walk_by_dst_alpha<rule32a_for<row_mode_t<Row>, keyed_kernel<V>>::template rule>;
    }
};

// Source-alpha tiles have one kernel per row, with no key test.
struct tile32p_family {
    static constexpr family_shape shape = {kernel_kind::tile, 32, false, true};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return tile_walk_by_dst_alpha<rule32p_for<row_mode_t<Row>>::template rule>;
    }
};

struct tile32pa_family {
    static constexpr family_shape shape = {kernel_kind::tile, 32, true, true};
    template <int Row, kernel_variant V>
    static consteval tile_kernel kernel()
    {
        return tile_walk_by_dst_alpha<rule32pa_for<row_mode_t<Row>>::template rule>;
    }
};
