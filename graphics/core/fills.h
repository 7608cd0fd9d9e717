// Filling a whole graphic with one pixel value, and clearing the background.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

// A fill routine writes count pixels of its depth from the start of pixels.
typedef void (*fill_routine)(void* pixels, int32_t value, int32_t count);

extern fill_routine fill_kernel_slot; // the routine last picked

void fill8(void* pixels, int32_t value, int32_t count);
void fill16(void* pixels, int32_t value, int32_t count);
void fill32(void* pixels, int32_t value, int32_t count);

// The fill routine for a depth under the current render mode; null for a
// depth other than 8, 16 and 32.
fill_routine choose_fill_routine(int32_t depth);

// 1 after setting every pixel to value (a pixel of the graphic's own depth);
// 0 for a null graphic or one without pixels.
int32_t fill_graphic(struct graphic* g, int32_t value);

// Clears the background to 0 and forgets that anything was drawn on it.
// 0 before the first mode has made the background, else 1.
int32_t clear_ground_graphic(void);
