// The kernel that stands in every slot of a table defined before its
// family's kernels land (make_family_table<unbuilt_family<...>>): it draws
// nothing, and the tests and benchmarks skip it by its address. Every table's
// family has landed, so no slot holds it now.
#include "tables/kernel_tables.h"

void kernel_placeholder() {}
