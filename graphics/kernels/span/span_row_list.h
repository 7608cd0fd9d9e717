// Rows handed to one span kernel call. A span renderer draws many rows with
// one kernel; calling it once a row repeats, for every row, the call, the
// reading of the graphics and the checks that hold for the whole blit, which
// cost as much as drawing a short row. So the renderer lists its rows here
// and calls the kernel once a list: the kernel draws them in order, each as
// if it had been handed alone through blit_state, and leaves the row cells
// of blit_state alone. With no row listed (count 0) a kernel draws the one
// row blit_state gives, as it always does.
#pragma once

#include <stdint.h>

// A row's operands, as blit_state holds them for a single row.
struct span_row_operands {
    int32_t src_x, src_y;           // 16.16 source position of the first pixel
    int32_t src_x_step, src_y_step; // 16.16 advance per destination pixel
    int32_t dst_x, dst_y;           // first destination pixel
    int32_t width;                  // pixels, at least 1
};

inline constexpr int32_t span_list_capacity = 64;

struct span_row_list {
    int32_t count; // 0: the kernel reads its one row from blit_state
    span_row_operands row[span_list_capacity];
};

// Input cell of the span kernels, filled by the span renderers, which set
// count back to 0 after the call. Blitting is single-threaded.
extern span_row_list span_listed_rows;
