// The ring routines on pixels of one width (uint8_t, uint16_t, uint32_t):
// the fill and the four single-pixel steps of a plane's ring.
#pragma once

#include <string.h>

#include "scroll/scroll_state.h"

template <typename T>
void build_row_spans_px(scroll_window* w, int32_t k);

template <typename T>
T* ring_pixels(plane_ring* r)
{
    return (T*)r->buffer;
}

template <typename T>
const T* graph_row(const plane_ring* r, int32_t gy)
{
    return (const T*)r->pixels + (size_t)gy * (size_t)r->graph_width;
}

// W pixels of graph row gy from column gx on, going on at column 0 after the
// last column, without a division per pixel.
template <typename T>
void copy_graph_run(T* out, const plane_ring* r, int32_t gx, int32_t gy, int32_t count)
{
    const T* row = graph_row<T>(r, gy);
    int32_t x = gx;
    for (int32_t i = 0; i < count;) {
        // gx must lie in 0..graph_width-1. With a graph 100 wide, gx 90 and count 30, 10 pixels
        // come from column 90 and then 20 from column 0.
        int32_t n = r->graph_width - x;
        if (n > count - i)
            n = count - i;
        memcpy(out + i, row + x, (size_t)n * sizeof(T));
        i += n;
        x = 0;
    }
}

template <typename T>
void fill_plane_px(scroll_window* w, int32_t plane)
{
    plane_ring* r = &w->ring[plane - 1];
    // Clamping through the ring's own fields also stores the clamped position.
    clamp_plane_position(w, plane, &r->pos_x, &r->pos_y);
    r->cursor = 0;
    // From here on, rows_to_wrap stays equal to window_height minus cursor / window_width: 4 rows
    // of 320 with cursor 700 give 2.
    r->rows_to_wrap = w->window_height;
    // floor_mod maps a wrapped or negative position into the graph: pos_x -5 on a graph 100 wide
    // starts at column 95.
    const int32_t gx = floor_mod(r->pos_x, r->graph_width);
    const int32_t gy = floor_mod(r->pos_y, r->graph_height);
    T* ring = ring_pixels<T>(r);
    const int32_t width = w->window_width;
    int32_t row = gy;
    for (int32_t k = 0; k < w->window_height; ++k) {
        copy_graph_run<T>(ring + (size_t)k * width, r, gx, row, width);
        if (++row == r->graph_height)
            row = 0;
    }
    if (keeps_spans(w, plane)) {
        w->span_index = 0;
        for (int32_t k = 0; k < w->window_height; ++k)
            build_row_spans_px<T>(w, k);
    }
}

// Writes one graph column into one column of the view (first or last).
template <typename T>
void write_view_column(scroll_window* w, plane_ring* r, int32_t column, int32_t gx, int32_t y)
{
    T* ring = ring_pixels<T>(r);
    int32_t gy = floor_mod(y, r->graph_height);
    for (int32_t k = 0; k < w->window_height; ++k) {
        ring[view_row_start(w, r, k) + column] = graph_row<T>(r, gy)[gx];
        // The column follows the graph's vertical wrap back to row 0.
        if (++gy == r->graph_height)
            gy = 0;
    }
}

// The guard row (ring row H) and ring row 0.
template <typename T>
void copy_guard_to_row0(scroll_window* w, plane_ring* r)
{
    memcpy(r->buffer, r->buffer + (size_t)w->pixel_count * sizeof(T), (size_t)w->row_bytes);
}
template <typename T>
void copy_row0_to_guard(scroll_window* w, plane_ring* r)
{
    memcpy(r->buffer + (size_t)w->pixel_count * sizeof(T), r->buffer, (size_t)w->row_bytes);
}

template <typename T>
void step_right_px(scroll_window* w, int32_t plane, int32_t x, int32_t y)
{
    plane_ring* r = &w->ring[plane - 1];
    r->cursor += 1;
    // Each crossing into a next ring row first copies the guard row into ring row 0, and so does
    // the return from the last cell to cursor 0. rows_to_wrap loses one on a crossing, or resets
    // to window_height at 0.
    if (r->cursor == w->pixel_count) {
        copy_guard_to_row0<T>(w, r);
        r->cursor = 0;
        r->rows_to_wrap = w->window_height;
    } else if (r->cursor % w->window_width == 0) {
        copy_guard_to_row0<T>(w, r);
        r->rows_to_wrap -= 1;
    }
    // x is the position before the step, so the new right column is graph column x + window_width:
    // a window 320 wide at x 10 fetches column 330.
    write_view_column<T>(w, r, w->window_width - 1, floor_mod((int64_t)x + w->window_width, r->graph_width), y);
}

template <typename T>
void step_left_px(scroll_window* w, int32_t plane, int32_t x, int32_t y)
{
    plane_ring* r = &w->ring[plane - 1];
    // Stepping back before cell 0, or over a row start, copies ring row 0 into the guard row
    // instead, the reverse of the right step.
    if (r->cursor == 0) {
        copy_row0_to_guard<T>(w, r);
        r->cursor = w->pixel_count - 1;
        r->rows_to_wrap = 1;
    } else {
        if (r->cursor % w->window_width == 0) {
            copy_row0_to_guard<T>(w, r);
            r->rows_to_wrap += 1;
        }
        r->cursor -= 1;
    }
    write_view_column<T>(w, r, 0, floor_mod((int64_t)x - 1, r->graph_width), y);
}

template <typename T>
void step_down_px(scroll_window* w, int32_t plane, int32_t x, int32_t y)
{
    plane_ring* r = &w->ring[plane - 1];
    r->cursor += w->window_width;
    // A whole-row move keeps the cursor's column. Past the ring's end, the cursor drops by
    // pixel_count back into ring row 0.
    if (r->cursor < w->pixel_count) {
        r->rows_to_wrap -= 1;
    } else {
        r->cursor -= w->pixel_count;
        r->rows_to_wrap = w->window_height;
    }
    const int64_t last = view_row_start(w, r, w->window_height - 1);
    // The new bottom row is graph row y + window_height, written whole at the start of view row
    // window_height - 1.
    copy_graph_run<T>(ring_pixels<T>(r) + last, r, floor_mod(x, r->graph_width),
                      floor_mod((int64_t)y + w->window_height, r->graph_height), w->window_width);
}

template <typename T>
void step_up_px(scroll_window* w, int32_t plane, int32_t x, int32_t y)
{
    plane_ring* r = &w->ring[plane - 1];
    r->cursor -= w->window_width;
    if (r->cursor < 0) {
        r->cursor += w->pixel_count;
        r->rows_to_wrap = 1;
    } else {
        r->rows_to_wrap += 1;
    }
    // The new top row, graph row y - 1, goes to the cursor, which is now the start of view row 0.
    copy_graph_run<T>(ring_pixels<T>(r) + r->cursor, r, floor_mod(x, r->graph_width),
                      floor_mod((int64_t)y - 1, r->graph_height), w->window_width);
}
