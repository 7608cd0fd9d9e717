// The table the scroll-plane module publishes in the graphics_device_table's
// scroll slot. The graphics module calls it for processes whose ctype is 1
// (collision, overlap and out-of-region tests); the slot is null while the
// scroll-plane module is not loaded. Window numbers are compared unsigned, so
// a negative number counts as above 9. `cnumber` selects window n when it is
// 0 or has bit n set.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SCROLL_WINDOW_COUNT 10

struct scroll_ops {
    // The renderer of a window's entry in render list 0: composes the planes
    // and draws the window's processes; 1 when drawn, 0 when not.
    blit_renderer draw_scroll_window;
    // A box in plane-1 coordinates to the screen, clipped to the window:
    // out = {x0, x1, y0, y1} with x1 and y1 one past the last column and row.
    int32_t (*scroll_box_to_screen)(int32_t n, int32_t cnumber, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t* out);
    // out = what to add to a plane-1 position to get the screen position.
    int32_t (*scroll_window_offset)(int32_t n, int32_t cnumber, int32_t* out);
    int32_t (*scroll_window_accepts)(int32_t n, int32_t cnumber);
    int32_t (*scroll_window_excluded)(int32_t n, int32_t cnumber);
    void (*stop_scroll_window)(int32_t n);
    void (*stop_all_scroll_windows)(void);
};

#ifdef __cplusplus
}
#endif
