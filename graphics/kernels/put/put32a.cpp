// The put32a family's table and its render-mode-2 twin, whose MMX slots
// stand for these kernels until the MMX kernels land.
#include "mmx/mmx_slots.h"
#include "put/put_families.h"

constexpr put_rows put_table_32a = make_family_table<put32a_family>();
constexpr put_rows put_table_mmx_32a = make_mmx_table<mmx_family_of<put32a_family, put32a_mmx_slots>>(put_table_32a);
