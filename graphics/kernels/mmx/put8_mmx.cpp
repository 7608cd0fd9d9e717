// The render-mode-2 twin of the put8 table: the slots of put8_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/put_mmx_families.h"

constexpr put_row put_table_mmx_8 = make_mmx_table<put8_mmx_family>();
