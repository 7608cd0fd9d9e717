// The scroll-plane module's records and globals: the ten windows, the
// current window the routines work on, the `scroll` structure in script
// memory and the routine slots chosen for the screen depth and render mode.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"
#include "trv/scroll_ops.h"

constexpr int32_t SPAN_RUNS = 64;

// Plane 1's alternating runs of 0 and non-0 pixels along one view row:
// runs[0] counts the leading 0 pixels, runs[1] the non-0 pixels after them,
// and so on. run_count is the index of the last run; at 64 or more only the
// first 64 runs are recorded and the row is composed pixel by pixel.
struct row_span_list {
    int32_t run_count;
    int16_t runs[SPAN_RUNS];
};

// One plane's ring: H + 1 rows of W pixels (the last is the guard row), the
// cursor at the top view row's first pixel and the rows from it to the end
// of the ring. Cursor and buffer offsets are in pixels.
struct plane_ring {
    uint8_t* buffer;
    int32_t cursor;
    int32_t rows_to_wrap;
    int32_t pos_x, pos_y; // graph pixel shown at the window's top-left
    int32_t graph_width, graph_height;
    const uint8_t* pixels; // the graph's pixels as last resolved; null when stopped
};

struct scroll_window {
    uint8_t active;
    int32_t planes;                  // 1 or 2
    int32_t file, graph, back_graph; // back_graph 0 for one plane
    int32_t wrap_flags;              // bits 0, 1 plane 1 x, y; bits 2, 3 plane 2
    int32_t window_width, window_height;
    int32_t pixel_bytes; // of the screen depth the window was started at
    int32_t row_bytes;
    int32_t window_x, window_y;
    int32_t pixel_count; // W x H
    int32_t span_index;  // ring index of plane 1's span records
    row_span_list* spans;
    plane_ring ring[2];
};

// The members of one `scroll` element, in order.
enum scroll_member {
    SCROLL_CAMERA,
    SCROLL_RATIO,
    SCROLL_REGION1,
    SCROLL_REGION2,
    SCROLL_SPEED,
    SCROLL_X0,
    SCROLL_Y0,
    SCROLL_X1,
    SCROLL_Y1,
    SCROLL_Z,
    SCROLL_MEMBERS
};

// The per-depth routines; the members differ only in the pixel width.
struct depth_routines {
    void (*fill)(scroll_window* w, int32_t plane);
    void (*step_right)(scroll_window* w, int32_t plane, int32_t x, int32_t y);
    void (*step_left)(scroll_window* w, int32_t plane, int32_t x, int32_t y);
    void (*step_down)(scroll_window* w, int32_t plane, int32_t x, int32_t y);
    void (*step_up)(scroll_window* w, int32_t plane, int32_t x, int32_t y);
    void (*build_row_spans)(scroll_window* w, int32_t k);
    void (*spans_after_step_right)(scroll_window* w);
    void (*spans_after_step_left)(scroll_window* w);
    void (*copy_plane)(scroll_window* w, graphic* target);
    void (*compose_by_spans)(scroll_window* w, graphic* target);
    void (*compose_by_select)(scroll_window* w, graphic* target);
};

// The slots select_scroll_routines fills.
struct scroll_routine_slots {
    const depth_routines* depth; // null until a depth of 8, 16 or 32 was seen
    bool span_upkeep;            // render mode 1: moves keep the span lists and compose by them
};

extern host_context* scroll_host;
extern scroll_window scroll_windows[SCROLL_WINDOW_COUNT];
extern int32_t scroll_camera_offset; // data offset of scroll.camera, -1 when not found
extern int32_t scroll_list_index;    // the render list "SCROLL2D"
extern scroll_window* current_window;
extern int32_t current_window_number;
extern scroll_routine_slots scroll_routines;
extern scroll_ops published_scroll_ops;

inline graphics_device_table* scroll_device()
{
    return scroll_host ? scroll_host->graphics : nullptr;
}

// The members of element n of `scroll`, or null when not in script memory.
int32_t* scroll_element(int32_t n);

// v floor-mod m (m > 0): the graph repeats without end on a wrapping axis.
inline int32_t floor_mod(int64_t v, int32_t m)
{
    int64_t r = v % m;
    return (int32_t)(r < 0 ? r + m : r);
}

// 32-bit wrap-around addition, written out.
inline int32_t add_wrapping(int32_t a, int64_t b)
{
    return (int32_t)((uint32_t)a + (uint32_t)(uint64_t)b);
}

// Offset in pixels of view row k of a ring.
inline int64_t view_row_start(const scroll_window* w, const plane_ring* r, int32_t k)
{
    const int64_t width = w->window_width;
    return k < r->rows_to_wrap ? r->cursor + (int64_t)k * width : r->cursor + ((int64_t)k - w->window_height) * width;
}

// Plane 1 of a two-plane window keeps span records.
inline bool keeps_spans(const scroll_window* w, int32_t plane)
{
    return plane == 1 && w->planes == 2;
}

// Clamps (x, y) on the plane's non-wrapping axes so the window stays inside
// the graph.
void clamp_plane_position(const scroll_window* w, int32_t plane, int32_t* x, int32_t* y);

// Writes the planes' positions into x0, y0, x1, y1 of the window's element.
void write_back_positions(int32_t n);

// cnumber selects window n when it is 0 or has bit n set.
inline bool cnumber_selects(int32_t cnumber, uint32_t n)
{
    return cnumber == 0 || ((uint32_t)cnumber >> n & 1u);
}
