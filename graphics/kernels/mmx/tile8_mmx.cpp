// The render-mode-2 twin of the tile8 table: the plain table with the
// slots of tile8_mmx_slots drawn by MMX kernels.
#include "mmx/tile_mmx_families.h"

constexpr tile_row tile_table_mmx_8 = make_mmx_table<tile8_mmx_family>(make_family_table<tile8_family>());
