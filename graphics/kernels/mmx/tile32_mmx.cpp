// The render-mode-2 twin of the tile32 table: the slots of tile32_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/tile_mmx_families.h"

constexpr tile_rows tile_table_mmx_32 = make_mmx_table<tile32_mmx_family>();
