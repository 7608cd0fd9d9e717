// The camera follow of a window's planes.
#pragma once

#include "scroll/scroll_state.h"

// The locals of a live process, or null.
const int32_t* live_process_locals(int32_t id);
// Computes and applies the frame's move of window n's planes.
void follow_scroll_camera(scroll_window* w, int32_t n);
