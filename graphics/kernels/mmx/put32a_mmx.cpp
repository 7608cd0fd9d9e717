// The render-mode-2 twin of the put32a table: the slots of put32a_mmx_slots, drawn
// by MMX kernels; every other slot is read from the plain table.
#include "mmx/put_mmx_families.h"

constexpr put_rows put_table_mmx_32a = make_mmx_table<put32a_mmx_family>();
