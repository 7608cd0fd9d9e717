// The three screen-kernel slots the frame and the video device call, and the
// rules that fill them from the screen depth, the output surface, the render
// mode, the screen filter and the screen color.
#pragma once

#include <stdint.h>

#include "graphics/kernels/screen/screen_kernels.h"

extern screen_kernel clear_kernel_slot;
extern screen_kernel restore_kernel_slot;
extern screen_kernel dump_kernel_slot;

// The screen color's depth marker and, after an 8-bit set_screen_color,
// its red, green and blue bytes.
extern int32_t screen_color_depth;
extern uint8_t screen_color_rgb[3];

// Fills the clear and restore slots, and the dump slot when the output
// surface exists and a record fits.
void select_screen_kernels(void);

// Moves the screen color to a deeper screen depth.
void convert_screen_color(void);

// Calls a screen-kernel slot when it holds a kernel.
static inline void run_screen_kernel(screen_kernel kernel, int32_t whole)
{
    if (kernel)
        kernel(whole);
}
