// The render-mode-2 twin of the put16a table: the slots of put16a_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/put_mmx_families.h"

constexpr put_rows put_table_mmx_16a = make_mmx_table<put16a_mmx_family>();
