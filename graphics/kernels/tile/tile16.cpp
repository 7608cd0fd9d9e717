// The tile16 family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_rows tile_table_16 = make_family_table<tile16_family>();
constexpr tile_rows tile_table_mmx_16 =
    make_mmx_table<mmx_family_of<tile16_family, tile16_mmx_slots>>(tile_table_16);
