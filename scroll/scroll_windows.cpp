// Starting and stopping windows, resolving their graphs, detaching
// processes left without a window, and the published scroll_ops.
#include "scroll/scroll_windows.h"

#include <stdlib.h>

#include "plane_windows.h"
#include "scroll/plane_moves.h"
#include "script_memory.h"
#include "trv/process_locals.h"

// Looks the graph up on the scroll device; a null result means there is no such graph, and
// refresh_plane_graph treats that as a failure.
graphic* resolve_graph(int32_t file, int32_t graph)
{
    return resolve_window_graph(scroll_device(), file, graph);
}

namespace {

// Releases all three allocations and nulls every pointer, including each ring's pixels pointer
// into the graph, so a second call frees nothing twice; clearing active is left to the caller.
void free_window_buffers(scroll_window* w)
{
    free(w->spans);
    free(w->ring[0].buffer);
    free(w->ring[1].buffer);
    w->spans = nullptr;
    w->ring[0].buffer = w->ring[1].buffer = nullptr;
    w->ring[0].pixels = w->ring[1].pixels = nullptr;
}

void clear_positions(int32_t n)
{
    // Zeroes the four position members of window n's script element; when there is no element,
    // nothing is written.
    if (int32_t* s = scroll_element(n))
        s[SCROLL_X0] = s[SCROLL_Y0] = s[SCROLL_X1] = s[SCROLL_Y1] = 0;
}

void set_plane_graph(scroll_window* w, int32_t plane, const graphic* g)
{
    // Plane 1 uses ring 0 and plane 2 uses ring 1; wrap bits are only ever added here, never
    // cleared.
    plane_ring* r = &w->ring[plane - 1];
    r->graph_width = g->width;
    r->graph_height = g->height;
    r->pixels = (const uint8_t*)g->pixels;
    // A graph smaller than the window repeats; an equal size does not have to.
    const int32_t wrap_x = plane == 1 ? 1 : 4, wrap_y = plane == 1 ? 2 : 8;
    if (w->window_width > g->width)
        w->wrap_flags |= wrap_x;
    if (w->window_height > g->height)
        w->wrap_flags |= wrap_y;
}

} // namespace

void stop_window_buffers(int32_t n)
{
    scroll_window* w = &scroll_windows[n];
    // An inactive window is left untouched, so a repeated stop does nothing.
    if (!w->active)
        return;
    free_window_buffers(w);
    w->active = 0;
}

void detach_scroll_processes()
{
    // One bit per window, bit n for window n: with windows 0 and 2 active the mask is 5, which
    // report_windowless_processes receives with the scroll class.
    uint32_t running = 0;
    for (uint32_t n = 0; n < SCROLL_WINDOW_COUNT; ++n)
        running |= scroll_windows[n].active ? 1u << n : 0;
    report_windowless_processes(scroll_host, CTYPE_SCROLL, running);
}

int32_t stop_windows(int32_t n)
{
    // -1 widens the range to every window; any other n stops just that one.
    const int32_t first = n == -1 ? 0 : n, last = n == -1 ? SCROLL_WINDOW_COUNT - 1 : n;
    int32_t stopped = 0;
    for (int32_t k = first; k <= last; ++k) {
        if (scroll_windows[k].active) {
            stop_window_buffers(k);
            ++stopped;
            // The host is told after each stop, so it hears once for every window that was active.
            detach_scroll_processes();
        }
        // Positions are cleared even for windows that were not running, though only active ones
        // count toward the result.
        clear_positions(k);
    }
    return stopped;
}

void stop_all_windows()
{
    // Unlike stop_windows, this tells the host only once, after every window is down.
    for (int32_t n = SCROLL_WINDOW_COUNT - 1; n >= 0; --n) {
        stop_window_buffers(n);
        clear_positions(n);
    }
    detach_scroll_processes();
}

void free_all_windows()
{
    // Only frees buffers: script positions stay as they are and the host is not told.
    for (scroll_window& w : scroll_windows)
        if (w.active) {
            free_window_buffers(&w);
            w.active = 0;
        }
}

int32_t open_window(int32_t n, const scroll_start* start, const graphic* front, const graphic* back)
{
    scroll_window* w = &scroll_windows[n];
    const region_record r = start->region;
    w->file = start->file;
    w->graph = start->graph;
    w->back_graph = start->back_graph;
    w->wrap_flags = start->flags;
    w->window_x = r.x0;
    w->window_y = r.y0;
    // The region's corners are inclusive, so x0 10 and x1 329 give a width of 320.
    w->window_width = r.x1 - r.x0 + 1;
    w->window_height = r.y1 - r.y0 + 1;
    w->pixel_bytes = start->pixel_bytes;
    w->row_bytes = w->window_width * w->pixel_bytes;
    w->pixel_count = w->window_width * w->window_height;
    w->planes = back ? 2 : 1;
    w->span_index = 0;
    // One row more than the window height: a 320x200 window of 1-byte pixels takes 201 × 320 =
    // 64320 bytes per ring.
    const size_t ring_bytes = ((size_t)w->window_height + 1) * (size_t)w->row_bytes;
    w->spans = (row_span_list*)calloc((size_t)w->window_height, sizeof(row_span_list));
    w->ring[0].buffer = (uint8_t*)calloc(ring_bytes, 1);
    // A single-plane window has no second ring, and the failure test below checks ring 1 only when
    // a back graph was given.
    w->ring[1].buffer = back ? (uint8_t*)calloc(ring_bytes, 1) : nullptr;
    if (!w->spans || !w->ring[0].buffer || (back && !w->ring[1].buffer)) {
        // Frees whatever was allocated and returns 0 before active is set.
        free_window_buffers(w);
        return 0;
    }
    for (int32_t plane = 1; plane <= w->planes; ++plane) {
        const graphic* g = plane == 1 ? front : back;
        set_plane_graph(w, plane, g);
        // The graph's first point, when it has one, is the plane's starting scroll position;
        // otherwise the plane starts at 0,0.
        const bool has_point = g->point_count > 0 && g->points;
        fill_scroll_plane(w, plane, has_point ? g->points[0].x : 0, has_point ? g->points[0].y : 0);
    }
    // The window is marked active only after its planes are filled; the positions are written back
    // for window n after that.
    w->active = 1;
    write_back_positions(n);
    return 1;
}

bool refresh_plane_graph(scroll_window* w, int32_t n, int32_t plane)
{
    const graphic* g = resolve_graph(w->file, plane == 1 ? w->graph : w->back_graph);
    // Fails when the graph is missing or its depth no longer matches the window's pixel size:
    // 2-byte pixels need a 16-bit graph.
    if (!g || g->depth != w->pixel_bytes * 8)
        return false;
    plane_ring* r = &w->ring[plane - 1];
    if (g->width != r->graph_width || g->height != r->graph_height) {
        // Replaced by a graph of another size: take the new size and refill.
        set_plane_graph(w, plane, g);
        // Refilled at the plane's current scroll position, so the view keeps its place on the new
        // graph.
        fill_scroll_plane(w, plane, r->pos_x, r->pos_y);
        write_back_positions(n);
    }
    // The pixel pointer is taken again on every call, not only after a size change.
    r->pixels = (const uint8_t*)g->pixels;
    return true;
}

bool refresh_window_graphs(int32_t n)
{
    scroll_window* w = &scroll_windows[n];
    // Stops at the first plane that fails, so the back plane is not refreshed when the front one
    // fails.
    for (int32_t plane = 1; plane <= w->planes; ++plane)
        if (!refresh_plane_graph(w, n, plane))
            return false;
    return true;
}

// ---- scroll_ops -----------------------------------------------------------------------

namespace {

bool accepts(int32_t n, int32_t cnumber)
{
    // The unsigned cast makes a negative n fail the same bound test as one past the end.
    return (uint32_t)n < SCROLL_WINDOW_COUNT && scroll_windows[n].active && cnumber_selects(cnumber, (uint32_t)n);
}

int32_t op_box_to_screen(int32_t n, int32_t cnumber, int32_t x, int32_t y, int32_t width, int32_t height, int32_t* out)
{
    if (!out || !accepts(n, cnumber))
        return 0;
    const scroll_window* w = &scroll_windows[n];
    // Screen coordinate minus plane 1's graph coordinate, taken in 64 bits so the sums below
    // cannot overflow: window_x 10 and pos_x 100 give -90, so a box at x 120 with width 50 maps to
    // 30..80 before the cut.
    const int64_t ox = (int64_t)w->window_x - w->ring[0].pos_x, oy = (int64_t)w->window_y - w->ring[0].pos_y;
    auto max64 = [](int64_t a, int64_t b) { return a > b ? a : b; };
    auto min64 = [](int64_t a, int64_t b) { return a < b ? a : b; };
    // The box cut by the window. Only the side facing each edge is cut, so a
    // box beside the window comes back empty (x0 >= x1 or y0 >= y1) with its
    // far corner where it lies. A corner beyond 32 bits is held at the
    // limit, which keeps such a box empty.
    auto to32 = [&](int64_t v) { return (int32_t)min64(max64(v, INT32_MIN), INT32_MAX); };
    out[0] = to32(max64(x + ox, w->window_x));
    out[1] = to32(min64(x + ox + width, (int64_t)w->window_x + w->window_width));
    out[2] = to32(max64(y + oy, w->window_y));
    out[3] = to32(min64(y + oy + height, (int64_t)w->window_y + w->window_height));
    return 1;
}

int32_t op_window_offset(int32_t n, int32_t cnumber, int32_t* out)
{
    if (!out || !accepts(n, cnumber))
        return 0;
    const scroll_window* w = &scroll_windows[n];
    // The same offset op_box_to_screen adds, window position minus plane 1's scroll position,
    // taken in 64 bits and handed to add_wrapping.
    out[0] = add_wrapping(w->window_x, -(int64_t)w->ring[0].pos_x);
    out[1] = add_wrapping(w->window_y, -(int64_t)w->ring[0].pos_y);
    return 1;
}

int32_t op_window_accepts(int32_t n, int32_t cnumber)
{
    return accepts(n, cnumber) ? 1 : 0;
}

int32_t op_window_excluded(int32_t n, int32_t cnumber)
{
    // Needs no active window: returns 1 just when cnumber is nonzero and does not select window n,
    // so cnumber 0 never excludes.
    return (uint32_t)n < SCROLL_WINDOW_COUNT && cnumber != 0 && !cnumber_selects(cnumber, (uint32_t)n) ? 1 : 0;
}

void op_stop_window(int32_t n)
{
    // Unlike stop_windows, this ignores an out-of-range n, including -1.
    if ((uint32_t)n >= SCROLL_WINDOW_COUNT)
        return;
    stop_window_buffers(n);
    clear_positions(n);
    detach_scroll_processes();
}

} // namespace

// The entries are positional, so their order must follow the fields of scroll_ops.
scroll_ops published_scroll_ops = {draw_scroll_window, op_box_to_screen, op_window_offset, op_window_accepts,
                                   op_window_excluded, op_stop_window,   stop_all_windows};
