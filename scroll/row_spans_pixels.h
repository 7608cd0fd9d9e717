// Plane 1's span records on pixels of one width: building a row's runs and
// keeping them up to date in place after a sideways step.
#pragma once

#include <string.h>

#include "scroll/plane_ring_pixels.h"

inline row_span_list* span_record(scroll_window* w, int32_t k)
{
    // Records form a ring like the pixels do: view row k uses record (span_index + k) mod
    // window_height.
    return &w->spans[((int64_t)w->span_index + k) % w->window_height];
}

template <typename T>
void build_spans_of_row(row_span_list* rec, const T* row, int32_t width)
{
    int32_t i = 0;
    // Runs alternate between zero and nonzero pixels, with zero runs at even indexes; the first
    // run is 0 long when the row begins nonzero. run_count is the last run's index, so row 0 0 5 5
    // 0 gives runs 2, 2, 1 and run_count 2.
    rec->runs[0] = 0;
    bool current_nonzero = false;
    for (int32_t x = 0; x < width; ++x) {
        const bool nonzero = row[x] != 0;
        if (nonzero == current_nonzero) {
            // From index SPAN_RUNS on, runs are counted but not stored, and such a record is
            // incomplete.
            if (i < SPAN_RUNS)
                rec->runs[i] = (int16_t)(rec->runs[i] + 1);
        } else {
            ++i;
            current_nonzero = nonzero;
            if (i < SPAN_RUNS)
                rec->runs[i] = 1;
        }
    }
    rec->run_count = i;
}

template <typename T>
const T* plane_view_row(scroll_window* w, int32_t plane, int32_t k)
{
    plane_ring* r = &w->ring[plane - 1];
    return ring_pixels<T>(r) + view_row_start(w, r, k);
}

template <typename T>
void build_row_spans_px(scroll_window* w, int32_t k)
{
    build_spans_of_row<T>(span_record(w, k), plane_view_row<T>(w, 1, k), w->window_width);
}

template <typename T>
void spans_after_step_right_px(scroll_window* w)
{
    const int32_t last = w->window_width - 1;
    for (int32_t k = 0; k < w->window_height; ++k) {
        row_span_list* rec = span_record(w, k);
        // Drop the first pixel.
        if (rec->runs[0] > 0) {
            rec->runs[0]--;
        } else {
            if (rec->runs[1] > 0)
                rec->runs[1]--;
            // With the empty zero run and the first nonzero run both gone, a shift by two makes
            // the next zero run runs[0].
            if (rec->runs[1] == 0) {
                const int32_t before = rec->run_count;
                rec->run_count -= 2;
                memmove(&rec->runs[0], &rec->runs[2], (SPAN_RUNS - 2) * sizeof rec->runs[0]);
                // When the record becomes complete again, it is rebuilt from the ring, which
                // already holds the new last pixel, so the append is skipped.
                if (before >= SPAN_RUNS && rec->run_count < SPAN_RUNS) {
                    build_row_spans_px<T>(w, k); // the unrecorded runs are needed now
                    continue;
                }
            }
        }
        // Append the new last pixel.
        const bool nonzero = plane_view_row<T>(w, 1, k)[last] != 0;
        const int32_t t = rec->run_count;
        // Runs 2, 3 (t is 1, so the last run is nonzero) with a new 0 pixel start run 2, giving
        // runs 2, 3, 1.
        if (nonzero == ((t & 1) == 0)) {
            rec->run_count = t + 1;
            if (t + 1 < SPAN_RUNS)
                rec->runs[t + 1] = 1;
        } else if (t < SPAN_RUNS) {
            rec->runs[t]++;
        }
    }
}

template <typename T>
void spans_after_step_left_px(scroll_window* w)
{
    const int32_t last = w->window_width - 1;
    for (int32_t k = 0; k < w->window_height; ++k) {
        row_span_list* rec = span_record(w, k);
        const T* row = plane_view_row<T>(w, 1, k);
        // Drop the last pixel.
        if (rec->run_count < SPAN_RUNS) {
            if (--rec->runs[rec->run_count] == 0)
                rec->run_count--;
        } else {
            const bool last_run_nonzero = (rec->run_count & 1) != 0;
            // An unstored last run shows only its kind. If the remaining last pixel is of the
            // other kind, the dropped pixel was that whole run.
            if ((row[last] != 0) != last_run_nonzero) {
                if (--rec->run_count == SPAN_RUNS - 1) {
                    build_row_spans_px<T>(w, k);
                    continue;
                }
            }
        }
        // Prepend the new first pixel.
        if (row[0] == 0) {
            rec->runs[0]++;
        } else if (rec->runs[0] == 0) {
            rec->runs[1]++;
        } else {
            // A nonzero pixel before a zero run puts an empty zero run and a one-pixel nonzero run
            // in front. When they overflow the record, they are only counted.
            rec->run_count += 2;
            if (rec->run_count < SPAN_RUNS) {
                memmove(&rec->runs[2], &rec->runs[0], (SPAN_RUNS - 2) * sizeof rec->runs[0]);
                rec->runs[0] = 0;
                rec->runs[1] = 1;
            }
        }
    }
}
