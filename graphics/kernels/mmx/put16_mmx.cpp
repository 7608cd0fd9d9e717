// The render-mode-2 twin of the put16 table: the slots of put16_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/put_mmx_families.h"

constexpr put_rows put_table_mmx_16 = make_mmx_table<put16_mmx_family>();
