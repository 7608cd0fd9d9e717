// The tile16 family's table (its render-mode-2 twin is in mmx/).
#include "tile/tile_families.h"

constexpr tile_rows tile_table_16 = make_family_table<tile16_family>();
