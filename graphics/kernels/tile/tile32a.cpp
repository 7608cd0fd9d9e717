// The tile32a family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_rows tile_table_32a = make_family_table<tile32a_family>();
constexpr tile_rows tile_table_mmx_32a =
    make_mmx_table<mmx_family_of<tile32a_family, tile32a_mmx_slots>>(tile_table_32a);
