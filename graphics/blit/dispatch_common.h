// What every blit dispatcher does the same way before and after its kernel
// runs: the entry checks and clamps, the clip rectangle, the kernel choice
// for the entry, and the drawn box handed to the process.
#pragma once

#include <stdint.h>

#include "graphics/kernels/tables/kernel_tables.h"
#include "trv/graphics_device.h"

struct clip_rect {
    int32_t x0, x1, y0, y1;   // inclusive
};

// The checks and clamps every dispatcher makes, in order: null graphics,
// depths that differ, the whole background, a block without size (block),
// an unknown blend mode; region, alpha and flags clamped into blit_state.
// Leaves the chosen clip rectangle as the entry or region gives it in *clip
// and its part inside the target in blit_state's clip cells.
bool accept_entry(graphic* target, blit_entry* e, bool block, clip_rect* clip);

// Whether the clip cells hold no pixel of the target.
bool clip_is_empty();

// The kernel of the kind for the entry as accept_entry left it, or null.
void (*choose_entry_kernel(kernel_kind kind, graphic* target, const blit_entry* e))();

// Drawing onto the background makes the frame restore from it.
void note_target_drawn(const graphic* target);

// The drawn box also goes to the process's box locals, through checked
// script memory (a stale process id writes nothing).
void store_process_box(int32_t process_id, const blit_entry* e);
