// The put16 family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "put/put_families.h"

constexpr put_rows put_table_16 = make_family_table<put16_family>();
constexpr put_rows put_table_mmx_16 = make_mmx_table<mmx_family_of<put16_family, put16_mmx_slots>>(put_table_16);
