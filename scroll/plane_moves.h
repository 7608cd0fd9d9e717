// Filling and moving a window's planes.
#pragma once

#include "scroll/scroll_state.h"

const depth_routines* window_routines(const scroll_window* w);
// Clamps (x, y), stores it as the plane's position and refills its ring
// (and plane 1's span records of a two-plane window).
void fill_scroll_plane(scroll_window* w, int32_t plane, int32_t x, int32_t y);
// Moves plane 1 or 2 of window n by (dx, dy) and writes its position back
// into the window's `scroll` element.
void move_scroll_plane(scroll_window* w, int32_t n, int32_t plane, int64_t dx, int64_t dy);
