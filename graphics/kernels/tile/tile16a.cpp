// The tile16a family's table (its render-mode-2 twin is in mmx/).
#include "tile/tile_families.h"

constexpr tile_rows tile_table_16a = make_family_table<tile16a_family>();
