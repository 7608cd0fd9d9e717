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
//
// That pixel-by-pixel order is visible only when the target's rectangle
// shares bytes with the source (a graphic tiled onto itself), and it is kept
// exactly then. Otherwise (a tile onto another graphic, the usual case) each
// row is drawn as runs of consecutive source pixels, one per stretch between
// two horizontal wraps, each through the put walk's plain row, so the rules'
// vector forms and lanes serve tiles too, with the same bits. A source
// narrower than a few lanes is first laid out repeated in a local row, so
// the runs stay long. Either way the walk writes no cell of blit_state.
#pragma once

#include <assert.h>
#include <stdint.h>

#include "put/plain_row.h"
#include "tables/blit_state.h"

// The kernels' precondition, which the dispatcher guarantees: a rectangle at
// least 1 x 1 inside the target, a source at least 1 x 1 and wrap counters
// that agree with the start column and row. Sums are formed in 64 bits so a
// wild rectangle cannot wrap into range.
inline bool tile_operands_sound(const blit_state_record& st)
{
    const graphic* dst = st.dst_graphic;
    const graphic* src = st.src_graphic;
    if (dst == nullptr || src == nullptr || dst->pixels == nullptr || src->pixels == nullptr)
        return false;
    if (st.tile_region_width < 1 || st.tile_region_height < 1)
        return false;
    if (st.tile_region_x0 < 0 || st.tile_region_y0 < 0)
        return false;
    if (int64_t{st.tile_region_x0} + st.tile_region_width > dst->width)
        return false;
    if (int64_t{st.tile_region_y0} + st.tile_region_height > dst->height)
        return false;
    if (st.tile_src_width < 1 || st.tile_src_height < 1)
        return false;
    if (int64_t{st.tile_src_width} * st.tile_src_height > src->pixel_count)
        return false;
    if (st.tile_start_col < 0 || st.tile_start_col >= st.tile_src_width)
        return false;
    if (st.tile_start_row < 0 || st.tile_start_row >= st.tile_src_height)
        return false;
    return st.tile_cols_to_wrap == st.tile_src_width - st.tile_start_col &&
           st.tile_rows_to_wrap == st.tile_src_height - st.tile_start_row;
}

template <typename Rule>
inline void tile_rectangle_in_order(const Rule& rule)
{
    using pixel = typename Rule::pixel;
    const blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels);
    const int32_t src_width = st.tile_src_width;
    const int32_t src_height = st.tile_src_height;
    const int32_t dst_width = st.dst_graphic->width;
    const int32_t width = st.tile_region_width;
    const int32_t cols_to_wrap = st.tile_cols_to_wrap;
    // Positions are pixel indexes; a graphic holds at most 2^30 pixels, so
    // they fit an int32.
    const int32_t row_restart = st.tile_start_col; // source row 0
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

// Whether the target's rectangle shares a byte with the source: the source
// as a whole (its rows lie at tile_src_width pixels) against the span from
// the rectangle's first pixel to its last.
template <typename Pixel>
inline bool tile_bytes_meet(const blit_state_record& st)
{
    const int64_t src_last = int64_t{st.tile_src_width} * st.tile_src_height - 1;
    const int64_t dst_width = st.dst_graphic->width;
    const int64_t d_first = st.tile_region_y0 * dst_width + st.tile_region_x0;
    const int64_t d_last = d_first + (st.tile_region_height - 1) * dst_width + st.tile_region_width - 1;
    return pixel_spans_meet(st.src_graphic->pixels, 0, src_last, st.dst_graphic->pixels, d_first, d_last,
                            static_cast<int64_t>(sizeof(Pixel)));
}

// The local row a narrow source is repeated into, in bytes.
inline constexpr int32_t tile_repeat_bytes = 4096;
// Sources narrower than this many pixels are repeated first.
inline constexpr int32_t tile_repeat_below = 32;

// The local row, one for each pixel size and thread, shared by the tile
// kernels of a source file. Kept off the stack: at a fixed place its
// distance to the target's rows, which decides how often its loads wait on
// stores to unrelated bytes of the same 4 KiB offset, no longer moves with
// the caller's stack depth (render mode 2 calls the same kernel one frame
// deeper). Static, not inline: an inline thread-local becomes a unique
// symbol, which keeps the module loaded after it is closed.
template <typename Pixel>
alignas(64) static thread_local Pixel tile_repeated_row[tile_repeat_bytes / sizeof(Pixel)];

// One source row laid out from start_col on, repeated over the first count
// pixels of out: the first period (or what of it fits) by two copies, then
// doubling, each copy a whole number of periods.
template <typename Pixel>
inline void repeat_source_row(const Pixel* s_row, int32_t src_width, int32_t start_col, Pixel* out, int32_t count)
{
    const int32_t to_wrap = src_width - start_col;
    const int32_t first = to_wrap < count ? to_wrap : count;
    const int32_t second = start_col < count - first ? start_col : count - first;
    memcpy(out, s_row + start_col, static_cast<size_t>(first) * sizeof(Pixel));
    memcpy(out + first, s_row, static_cast<size_t>(second) * sizeof(Pixel));
    for (int32_t filled = first + second; filled < count;) {
        const int32_t more = filled < count - filled ? filled : count - filled;
        memcpy(out + filled, out, static_cast<size_t>(more) * sizeof(Pixel));
        filled += more;
    }
}

// The rows drawn as runs between the source's wraps; the rectangle does not
// meet the source.
template <typename Rule>
inline void tile_rectangle_in_runs(const Rule& rule)
{
    using pixel = typename Rule::pixel;
    const blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels);
    const int32_t src_width = st.tile_src_width;
    const int32_t src_height = st.tile_src_height;
    const int32_t width = st.tile_region_width;
    const int32_t start_col = st.tile_start_col;
    const int32_t first_run = st.tile_cols_to_wrap < width ? st.tile_cols_to_wrap : width;
    const int64_t dst_width = st.dst_graphic->width;
    // A repeated row holds whole source periods, so every chunk of it begins
    // at start_col again.
    constexpr int32_t repeat_capacity = tile_repeat_bytes / static_cast<int32_t>(sizeof(pixel));
    const bool repeat = src_width < tile_repeat_below && width > first_run;
    const int32_t period = repeat ? src_width * (repeat_capacity / src_width) : 0;
    const int32_t chunk = period < width ? period : width;
    pixel* const repeated = tile_repeated_row<pixel>;
    const pixel* repeated_from = nullptr; // the source row the local row holds

    int32_t src_row = st.tile_start_row;
    int32_t rows_to_wrap = st.tile_rows_to_wrap;
    pixel* d = dst + st.tile_region_y0 * dst_width + st.tile_region_x0;
    for (int32_t rows_left = st.tile_region_height; rows_left > 0; --rows_left, d += dst_width) {
        const pixel* s_row = src + int64_t{src_row} * src_width; // column 0
        if (repeat && rule_is_block_copy<Rule>) {
            // A plain copy repeats the source row straight into the target.
            repeat_source_row(s_row, src_width, start_col, d, width);
        } else if (repeat) {
            if (s_row != repeated_from) {
                repeat_source_row(s_row, src_width, start_col, repeated, chunk);
                repeated_from = s_row;
            }
            for (int32_t done = 0; done < width; done += chunk)
                plain_row<Rule, walk_forward>(rule, repeated, d + done, chunk < width - done ? chunk : width - done);
        } else {
            plain_row<Rule, walk_forward>(rule, s_row + start_col, d, first_run);
            for (int32_t done = first_run; done < width; done += src_width)
                plain_row<Rule, walk_forward>(rule, s_row, d + done,
                                              src_width < width - done ? src_width : width - done);
        }
        if (--rows_to_wrap == 0) {
            rows_to_wrap = src_height;
            src_row = 0;
        } else {
            ++src_row;
        }
    }
}

template <typename Rule>
inline void tile_rectangle(const Rule& rule)
{
    assert(tile_operands_sound(blit_state));
    if (tile_bytes_meet<typename Rule::pixel>(blit_state))
        tile_rectangle_in_order<Rule>(rule);
    else
        tile_rectangle_in_runs<Rule>(rule);
}

// A tile kernel with one pixel rule.
template <typename Rule>
void tile_walk()
{
    const Rule rule;
    tile_rectangle<Rule>(rule);
}

// A 32-bit tile kernel whose rule depends on whether the target keeps an
// alpha channel: the flag is read once and one of two walks runs.
template <template <bool> class Rule>
void tile_walk_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        tile_rectangle<Rule<true>>(rule);
    } else {
        const Rule<false> rule;
        tile_rectangle<Rule<false>>(rule);
    }
}
