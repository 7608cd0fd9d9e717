// The tile32 family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_rows tile_table_32 = make_family_table<tile32_family>();
constexpr tile_rows tile_table_mmx_32 =
    make_mmx_table<mmx_family_of<tile32_family, tile32_mmx_slots>>(tile_table_32);
