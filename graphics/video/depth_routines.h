// Choices made again when the screen depth or the render mode changes.
#pragma once

#include "graphics/blit/renderers.h"

extern replace_color_routine replace_color_slot;

// The replace-color routine for the render mode and screen depth, into the
// module slot and the device table.
void select_replace_color_kernel(void);

// The per-depth routine set. At 16 and 32 bits the pack and unpack routines
// go into the device table; at 8 bits they stay as they were (null when the
// program never left 8 bits), so nothing may call them on an 8-bit screen.
void select_depth_routines(void);
