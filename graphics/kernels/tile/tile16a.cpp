// The tile16a family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_rows tile_table_16a = make_family_table<tile16a_family>();
constexpr tile_rows tile_table_mmx_16a =
    make_mmx_table<mmx_family_of<tile16a_family, tile16a_mmx_slots>>(tile_table_16a);
