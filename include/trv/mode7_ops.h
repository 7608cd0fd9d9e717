// The table the mode-7 module publishes in the graphics_device_table's
// mode-7 slot. The graphics module never calls it; the slot is null while the
// mode-7 module is not loaded. Window numbers are compared unsigned.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MODE7_WINDOW_COUNT 10

struct mode7_ops {
    // The renderer of a window's entry in render list 0: the floor, then the
    // window's processes. 1 when the window's graphs resolve, 0 when not.
    blit_renderer draw_mode7_window;
    void (*stop_mode7_window)(int32_t n);
    void (*stop_all_mode7_windows)(void);
};

#ifdef __cplusplus
}
#endif
