// The render-mode-2 twin of the tile32 table: the plain table with the
// slots of tile32_mmx_slots drawn by MMX kernels.
#include "mmx/tile_mmx_families.h"

constexpr tile_rows tile_table_mmx_32 = make_mmx_table<tile32_mmx_family>(make_family_table<tile32_family>());
