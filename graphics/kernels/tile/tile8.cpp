// The tile8 family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_row tile_table_8 = make_family_table<tile8_family>();
constexpr tile_row tile_table_mmx_8 =
    make_mmx_table<mmx_family_of<tile8_family, tile8_mmx_slots>>(tile_table_8);
