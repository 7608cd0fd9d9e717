// What every blit dispatcher does the same way: accept an entry (its checks
// and clamps, the kernel request its fields make and its clip rectangle),
// write the cells every kernel reads besides its geometry once the kernel is
// chosen (choose_kernel_slot), and hand the drawn box to the process. A dispatcher writes blit_state in one
// place, just before its kernel runs; nothing before that touches it.
#pragma once

#include <stdint.h>

#include "graphics/blit/kernel_choice.h"
#include "trv/graphics_device.h"

struct clip_rect {
    int32_t x0, x1, y0, y1; // inclusive
};

// An entry a dispatcher has accepted: the graphics, the kernel request its
// fields make (flags AND 15 as the column, its blend row, alpha held in
// 0..255), the clip rectangle as the entry or its region gives it, and that
// rectangle's part inside the target, which may be empty.
struct accepted_entry {
    graphic* target;
    graphic* source;
    kernel_request request;
    clip_rect clip;
    clip_rect inside;
};

// The checks and clamps every dispatcher makes, in order: null graphics,
// depths that differ, the whole background, a block without size (block),
// an unknown blend mode; then the region held within the table. False when
// the entry is refused.
bool accept_entry(graphic* target, const blit_entry* e, bool block, accepted_entry* out);

// Whether a rectangle holds no pixel.
bool clip_is_empty(const clip_rect& r);

// The cells every kernel of the choice reads besides its geometry: the two
// graphics and the class operands (global alpha, the tint).
void set_blit_operands(const accepted_entry& a, const chosen_kernel& k);

// Drawing onto the background makes the frame restore from it.
void note_target_drawn(const graphic* target);

// The drawn box also goes to the process's box locals, through checked
// script memory (a stale process id writes nothing).
void store_process_box(int32_t process_id, const blit_entry* e);
