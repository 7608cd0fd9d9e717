// The put16a family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "put/put_families.h"

constexpr put_rows put_table_16a = make_family_table<put16a_family>();
constexpr put_rows put_table_mmx_16a = make_mmx_table<mmx_family_of<put16a_family, put16a_mmx_slots>>(put_table_16a);
