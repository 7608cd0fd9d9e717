// The put32 family's table and its render-mode-2 twin.
#include "mmx/mmx_slots.h"
#include "put/put_families.h"

constexpr put_rows put_table_32 = make_family_table<put32_family>();
constexpr put_rows put_table_mmx_32 = make_mmx_table<mmx_family_of<put32_family, put32_mmx_slots>>(put_table_32);
