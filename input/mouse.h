// The mouse and its pointer: the device read, the pointer position that
// follows the mouse (or the arrow keys), the `mouse` structure and the
// pointer's render-list entry.
#pragma once

#include <stdint.h>

// The mouse step of the frame hook.
void mouse_frame(void);
// Puts the pointer at the screen centre (set-up).
void centre_pointer(void);
// input_callbacks entry 5.
int32_t place_os_cursor(int32_t centre);
