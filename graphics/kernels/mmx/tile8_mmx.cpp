// The render-mode-2 twin of the tile8 table: the slots of tile8_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/tile_mmx_families.h"

constexpr tile_row tile_table_mmx_8 = make_mmx_table<tile8_mmx_family>();
