// The tile32pa family's table; render mode 2 uses the same kernels.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_column tile_table_32pa = make_family_table<tile32pa_family>();
constexpr tile_column tile_table_mmx_32pa = make_mmx_table<mmx_family_of<tile32pa_family, no_mmx_slots>>();
