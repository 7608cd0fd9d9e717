// The walk every plain tile kernel shares: the rectangle of the target is
// filled with the source repeated in both directions. A kernel is tile_walk
// (or tile_walk_by_dst_alpha) instantiated with a pixel rule of the same form
// the put walk takes (put/put_walk.h).
//
// The source position follows two down-counters instead of a modulo: the
// column counter starts at tile_cols_to_wrap and, at 0, steps the source back
// one source row width; the row counter starts at tile_rows_to_wrap and, at
// 0, sends the row start back to source row 0 at tile_start_col. Both loops
// test their counter after the step, as the counters were laid out for.
#pragma once

#include <assert.h>
#include <stdint.h>

#include "tables/blit_state.h"

// The kernels' precondition, which the dispatcher guarantees: a rectangle at
// least 1 x 1 inside the target, a source at least 1 x 1 and wrap counters
// that agree with the start column and row. Sums are formed in 64 bits so a
// wild rectangle cannot wrap into range.
inline bool tile_operands_sound(const blit_state_record& st) {
    const graphic* dst = st.dst_graphic;
    const graphic* src = st.src_graphic;
    if (dst == nullptr || src == nullptr || dst->pixels == nullptr || src->pixels == nullptr) return false;
    if (st.tile_region_width < 1 || st.tile_region_height < 1) return false;
    if (st.tile_region_x0 < 0 || st.tile_region_y0 < 0) return false;
    if (int64_t{st.tile_region_x0} + st.tile_region_width > dst->width) return false;
    if (int64_t{st.tile_region_y0} + st.tile_region_height > dst->height) return false;
    if (st.tile_src_width < 1 || st.tile_src_height < 1) return false;
    if (int64_t{st.tile_src_width} * st.tile_src_height > src->pixel_count) return false;
    if (st.tile_start_col < 0 || st.tile_start_col >= st.tile_src_width) return false;
    if (st.tile_start_row < 0 || st.tile_start_row >= st.tile_src_height) return false;
    return st.tile_cols_to_wrap == st.tile_src_width - st.tile_start_col &&
           st.tile_rows_to_wrap == st.tile_src_height - st.tile_start_row;
}

template <typename Rule>
inline void tile_rectangle(const Rule& rule) {
    using pixel = typename Rule::pixel;
    const blit_state_record& st = blit_state;
    assert(tile_operands_sound(st));
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels);
    const int32_t src_width = st.tile_src_width;
    const int32_t src_height = st.tile_src_height;
    const int32_t dst_width = st.dst_graphic->width;
    const int32_t width = st.tile_region_width;
    const int32_t cols_to_wrap = st.tile_cols_to_wrap;
    // Positions are pixel indexes; a graphic holds at most 2^30 pixels, so
    // they fit an int32.
    const int32_t row_restart = st.tile_start_col;   // source row 0
    int32_t row_start = st.tile_start_row * src_width + st.tile_start_col;
    int32_t rows_to_wrap = st.tile_rows_to_wrap;
    int32_t rows_left = st.tile_region_height;
    int32_t d_row = st.tile_region_y0 * dst_width + st.tile_region_x0;
    do {
        int32_t s = row_start;
        int32_t d = d_row;
        int32_t left = width;
        int32_t cols = cols_to_wrap;
        do {
            rule(src[s], &dst[d]);
            ++s;
            ++d;
            if (--cols == 0) {
                s -= src_width;
                cols = src_width;
            }
        } while (--left != 0);
        if (--rows_to_wrap == 0) {
            rows_to_wrap = src_height;
            row_start = row_restart;
        } else {
            row_start += src_width;
        }
        d_row += dst_width;
    } while (--rows_left != 0);
}

// A tile kernel with one pixel rule.
template <typename Rule>
void tile_walk() {
    const Rule rule;
    tile_rectangle<Rule>(rule);
}

// A 32-bit tile kernel whose rule depends on whether the target keeps an
// alpha channel: the flag is read once and one of two walks runs.
template <template <bool> class Rule>
void tile_walk_by_dst_alpha() {
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        tile_rectangle<Rule<true>>(rule);
    } else {
        const Rule<false> rule;
        tile_rectangle<Rule<false>>(rule);
    }
}
