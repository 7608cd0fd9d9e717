// The render-mode-2 twin of the tile16a table: the slots of tile16a_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/tile_mmx_families.h"

constexpr tile_rows tile_table_mmx_16a = make_mmx_table<tile16a_mmx_family>();
