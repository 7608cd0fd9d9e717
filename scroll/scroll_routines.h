// Choosing the module's routines for the screen depth and render mode.
#pragma once

#include "scroll/scroll_state.h"

const depth_routines* routines_for_depth(int32_t bpp);
int32_t current_render_mode();
void select_scroll_routines();
// Rebuilds all of plane 1's span records of a two-plane window.
void rebuild_plane_spans(scroll_window* w);
