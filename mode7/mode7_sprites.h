// The processes standing on a mode-7 plane: projected from the eye, sorted
// farthest first and drawn scaled inside the window.
#pragma once

#include "mode7/mode7_state.h"

// eye_x and ey16 in 16.16 plane pixels (ey16 the eye's plane y, positive
// downward); a the camera's angle in radians.
void draw_mode7_sprites(graphic* target, int32_t eye_x, int32_t ey16, float a);

// Sorts entries 0..last: depth descending, then the larger z first; equal
// entries keep their order.
void sort_mode7_sprites(mode7_sprite* entries, int32_t last);
