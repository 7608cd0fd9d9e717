// The module's globals and the access to the `scroll` structure.
#include "scroll/scroll_state.h"

#include "script_memory.h"

host_context* scroll_host;
scroll_window scroll_windows[SCROLL_WINDOW_COUNT];
int32_t scroll_camera_offset = -1;
int32_t scroll_list_index = -1;
scroll_window* current_window;
int32_t current_window_number;
scroll_routine_slots scroll_routines;

int32_t* scroll_element(int32_t n)
{
    // The result is null without a host, without a found scroll.camera offset, or for a window
    // number out of range.
    if (!scroll_host || scroll_camera_offset < 0 || (uint32_t)n >= SCROLL_WINDOW_COUNT)
        return nullptr;
    // Elements are SCROLL_MEMBERS (10) ints apart, so element 2 starts 20 ints after
    // scroll.camera.
    return script_ints(scroll_host, scroll_camera_offset + SCROLL_MEMBERS * n, SCROLL_MEMBERS);
}

void write_back_positions(int32_t n)
{
    int32_t* s = scroll_element(n);
    if (!s)
        return;
    const scroll_window* w = &scroll_windows[n];
    s[SCROLL_X0] = w->ring[0].pos_x;
    s[SCROLL_Y0] = w->ring[0].pos_y;
    // Plane 2's values are written even for one-plane windows.
    s[SCROLL_X1] = w->ring[1].pos_x;
    s[SCROLL_Y1] = w->ring[1].pos_y;
}
