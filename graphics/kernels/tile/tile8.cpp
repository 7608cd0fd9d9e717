// The tile8 family's table (its render-mode-2 twin is in mmx/).
#include "tile/tile_families.h"

constexpr tile_row tile_table_8 = make_family_table<tile8_family>();
