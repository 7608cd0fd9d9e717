// Moving a plane: clamping on its non-wrapping axes, then one-pixel steps
// of the ring (with plane 1's span upkeep in render mode 1), or a refill
// when the move is more than half the window.
#include "scroll/plane_moves.h"

#include "scroll/scroll_routines.h"

void clamp_plane_position(const scroll_window* w, int32_t plane, int32_t* x, int32_t* y)
{
    const plane_ring* r = &w->ring[plane - 1];
    // Bits 1 and 2 of wrap_flags let plane 1 wrap on x and y, and bits 4 and 8 do the same for
    // plane 2. An axis that wraps is not clamped.
    const int32_t wrap_x = plane == 1 ? 1 : 4, wrap_y = plane == 1 ? 2 : 8;
    if (!(w->wrap_flags & wrap_x)) {
        // With a graph 640 wide and a window 320 wide, x -3 becomes 0 and x 400 becomes 320, flush
        // with the graph's last column.
        if (*x < 0)
            *x = 0;
        else if ((int64_t)*x + w->window_width >= r->graph_width)
            *x = r->graph_width - w->window_width;
    }
    if (!(w->wrap_flags & wrap_y)) {
        if (*y < 0)
            *y = 0;
        else if ((int64_t)*y + w->window_height >= r->graph_height)
            *y = r->graph_height - w->window_height;
    }
}

const depth_routines* window_routines(const scroll_window* w)
{
    // The depth in bits is pixel bytes times 8, so 2 bytes give 16. When there are no routines for
    // that depth, fill and move do nothing.
    return routines_for_depth(w->pixel_bytes * 8);
}

void fill_scroll_plane(scroll_window* w, int32_t plane, int32_t x, int32_t y)
{
    const depth_routines* r = window_routines(w);
    if (!r)
        return;
    w->ring[plane - 1].pos_x = x;
    w->ring[plane - 1].pos_y = y;
    r->fill(w, plane);
}

void move_scroll_plane(scroll_window* w, int32_t n, int32_t plane, int64_t dx, int64_t dy)
{
    const depth_routines* r = window_routines(w);
    if (!r)
        return;
    plane_ring* ring = &w->ring[plane - 1];
    int32_t nx = add_wrapping(ring->pos_x, dx), ny = add_wrapping(ring->pos_y, dy);
    clamp_plane_position(w, plane, &nx, &ny);
    // mx and my are the moves left after clamping, so a push against a closed edge takes no steps.
    const int64_t mx = (int64_t)nx - ring->pos_x, my = (int64_t)ny - ring->pos_y;
    const int64_t mx_abs = mx < 0 ? -mx : mx, my_abs = my < 0 ? -my : my;
    // With window_width 320, a move of 161 columns refills the ring, while a move of 160 takes 160
    // single steps.
    if (mx_abs > w->window_width / 2 || my_abs > w->window_height / 2) {
        fill_scroll_plane(w, plane, nx, ny);
        write_back_positions(n);
        return;
    }
    int32_t x = ring->pos_x, y = ring->pos_y;
    // The target is stored first while x and y walk from the old position, so each step routine
    // gets the position from before its own step. The row steps run after all the column steps.
    ring->pos_x = nx;
    ring->pos_y = ny;
    const bool spans = scroll_routines.span_upkeep && keeps_spans(w, plane);
    for (int64_t i = 0; i < mx; ++i, x = add_wrapping(x, 1)) {
        r->step_right(w, plane, x, y);
        // The span update follows the step, so it reads the new column already in the ring.
        if (spans)
            r->spans_after_step_right(w);
    }
    for (int64_t i = 0; i < -mx; ++i, x = add_wrapping(x, -1)) {
        r->step_left(w, plane, x, y);
        if (spans)
            r->spans_after_step_left(w);
    }
    for (int64_t i = 0; i < my; ++i, y = add_wrapping(y, 1)) {
        r->step_down(w, plane, x, y);
        if (spans) {
            // Turning span_index makes row 1's record the record of row 0, so only the new bottom
            // row has to be built.
            w->span_index = (w->span_index + 1) % w->window_height;
            r->build_row_spans(w, w->window_height - 1);
        }
    }
    for (int64_t i = 0; i < -my; ++i, y = add_wrapping(y, -1)) {
        r->step_up(w, plane, x, y);
        if (spans) {
            w->span_index = w->span_index == 0 ? w->window_height - 1 : w->span_index - 1;
            r->build_row_spans(w, 0);
        }
    }
    int32_t* s = scroll_element(n);
    if (s) {
        s[plane == 1 ? SCROLL_X0 : SCROLL_X1] = ring->pos_x;
        s[plane == 1 ? SCROLL_Y0 : SCROLL_Y1] = ring->pos_y;
    }
}
