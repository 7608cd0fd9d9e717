// The tables of the families whose kernels have not landed: every slot their
// shape has holds kernel_placeholder. When a family lands, its table moves to
// a source file of its own in put/, span/ or tile/ with its family type.
#include "mmx/mmx_slots.h"
#include "tables/kernel_families.h"

void kernel_placeholder() {}
