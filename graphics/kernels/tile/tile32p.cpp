// The tile32p family's table; render mode 2 uses the same kernels.
#include "mmx/mmx_slots.h"
#include "tile/tile_families.h"

constexpr tile_column tile_table_32p = make_family_table<tile32p_family>();
constexpr tile_column tile_table_mmx_32p = make_mmx_table<mmx_family_of<tile32p_family, no_mmx_slots>>();
