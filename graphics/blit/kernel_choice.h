// The kernel choice every blit dispatcher makes the same way: by destination
// depth, flags column, blend row, alpha, render mode and, at 32 bits, the
// source's alpha channel. The choice also prepares the class operands the
// chosen kernel reads (blit_alpha, the tint cells) and, for an 8-bit ghost
// blit, brings the ghost table up to date.
#pragma once

#include <stdint.h>

#include "graphics/kernels/tables/kernel_tables.h"

struct kernel_request {
    const graphic* target;
    const graphic* source;
    int32_t column;      // flags AND 15; 0..11 for put and span, 0 or 1 for tile
    int32_t row;         // blend row 0..29
    int32_t alpha;       // 0..255
    int32_t fxcolor;     // fx_tint only
    int32_t fxintensity; // fx_tint only
};

// The put or span kernel for the request, or null when none may run, with
// its class operands prepared.
void (*choose_kernel(kernel_kind kind, const kernel_request& request))();

// The table and slot choose_kernel reads, without preparing anything: for
// tests and for a reference sweep that wants to name the slot it runs.
struct kernel_slot_position {
    kernel_table_id table;
    int32_t row;
    int32_t column;
};
bool locate_kernel(kernel_kind kind, const kernel_request& request, int32_t render_mode, kernel_slot_position* out);

// A chosen kernel: the kernel, its slot, and which class operands it reads.
struct chosen_kernel {
    void (*kernel)();
    kernel_slot_position slot;
    int32_t depth;
    bool global_alpha; // reads blit_alpha
    bool tint;         // reads the tint cells (row fx_tint above 8 bits)
};

// The kernel for the request in the current render mode; false when none may
// run (a depth without tables, a column outside 0..11, an 8-bit ghost blit
// without a ghost table). Brings the ghost table up to date for an 8-bit
// ghost blit; writes no kernel operand.
bool choose_kernel_slot(kernel_kind kind, const kernel_request& request, chosen_kernel* out);

// Writes the class operands the chosen kernel reads, as
// prepare_kernel_operands does for its slot.
void set_class_operands(const chosen_kernel& k, const kernel_request& request);

// Writes blit_alpha and the tint cells as a dispatcher does for the kernel in
// that slot: blit_alpha for global-alpha tables, the tint for row fx_tint.
void prepare_kernel_operands(const kernel_slot_position& slot, const kernel_request& request);
