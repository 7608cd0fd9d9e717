// One line per kernel table, for the slot lookup and the name registry: what
// kernel_table_describe reports, the family's shape, the slots in row-major
// order (with its plain twin's) and, for a render-mode-2 table, its MMX
// slots.
#pragma once

#include "tables/kernel_families.h"

struct table_line {
    kernel_table_info info;
    family_shape shape;
    const put_kernel* slots;       // rows x columns
    const put_kernel* twin_slots;  // the plain twin's, read where slots has none; null but in render mode 2
    const mmx_override* mmx_slots; // render-mode-2 tables; null otherwise
    int32_t mmx_slot_count;
};

const table_line& kernel_table_line(kernel_table_id table);
