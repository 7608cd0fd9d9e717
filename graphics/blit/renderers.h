// What the kernel framework gives the core: the six renderers published in
// the device table, and the choice of the color-replacement routine.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

int32_t blit_put(struct graphic* target, struct blit_entry* entry);
int32_t blit_scaled(struct graphic* target, struct blit_entry* entry);
int32_t blit_rotated(struct graphic* target, struct blit_entry* entry);
int32_t blit_rotated_scaled(struct graphic* target, struct blit_entry* entry);
int32_t blit_tiled(struct graphic* target, struct blit_entry* entry);
int32_t blit_block(struct graphic* target, struct blit_entry* entry);

// Replaces every pixel equal to from by to in a graphic of the screen depth.
typedef void (*replace_color_routine)(struct graphic* g, int32_t from, int32_t to);

// The routine for a render mode (1 plain, 2 MMX) and a screen depth (8, 16,
// anything else counts as 32); never null.
replace_color_routine choose_replace_color_kernel(int32_t render_mode, int32_t depth);

// Called, when set, before each row the span renderers hand their kernel,
// with that row's operands in blit_state: lets a test watch every sampled
// position and written pixel. Null in the runtime. While it is set, each
// row is handed to its kernel alone rather than in a list of rows.
extern void (*span_row_watch)(void);
