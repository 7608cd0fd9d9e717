// The put8 family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "put/put_families.h"

constexpr put_row put_table_8 = make_family_table<put8_family>();
constexpr put_row put_table_mmx_8 = make_mmx_table<mmx_family_of<put8_family, put8_mmx_slots>>(put_table_8);
