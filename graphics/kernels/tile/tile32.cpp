// The tile32 family's table (its render-mode-2 twin is in mmx/).
#include "tile/tile_families.h"

constexpr tile_rows tile_table_32 = make_family_table<tile32_family>();
