// Putting a window's planes onto the target on pixels of one width: the
// opaque copy of one plane, and the two-plane composition by span records
// (render mode 1) or by a per-pixel select without records (render mode 2).
#pragma once

#include <string.h>

#include "scroll/plane_select_rows.h"
#include "scroll/row_spans_pixels.h"

template <typename T>
T* window_target_row(scroll_window* w, graphic* target, int32_t k)
{
    return (T*)((uint8_t*)target->pixels + ((size_t)w->window_y + (size_t)k) * (size_t)target->pitch) + w->window_x;
}

template <typename T>
void copy_plane_px(scroll_window* w, graphic* target)
{
    for (int32_t k = 0; k < w->window_height; ++k)
        memcpy(window_target_row<T>(w, target, k), plane_view_row<T>(w, 1, k), (size_t)w->row_bytes);
}

template <typename T>
void compose_by_spans_px(scroll_window* w, graphic* target)
{
    for (int32_t k = 0; k < w->window_height; ++k) {
        const row_span_list* rec = span_record(w, k);
        const T* front = plane_view_row<T>(w, 1, k);
        const T* back = plane_view_row<T>(w, 2, k);
        T* out = window_target_row<T>(w, target, k);
        if (rec->run_count >= SPAN_RUNS) {
            select_plane_row(out, front, back, w->window_width);
            continue;
        }
        int32_t x = 0;
        for (int32_t i = 0; i <= rec->run_count; ++i) {
            const int32_t n = rec->runs[i];
            if (n == 0)
                continue;
            memcpy(out + x, (i & 1 ? front : back) + x, (size_t)n * sizeof(T));
            x += n;
        }
    }
}

// Render mode 2: no span records are kept; every row is selected lane by
// lane, and the picture is the span composition's.
template <typename T>
void compose_by_select_px(scroll_window* w, graphic* target)
{
    for (int32_t k = 0; k < w->window_height; ++k)
        select_plane_row(window_target_row<T>(w, target, k), plane_view_row<T>(w, 1, k), plane_view_row<T>(w, 2, k),
                         w->window_width);
}
