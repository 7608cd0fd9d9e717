// What every screen kernel shares: the rule that decides between the whole
// frame and the dirty spans, and the walk over the spans. The walk trusts
// nothing in the span list: lines stop at the screen's height and at the
// list's end, and spans are cut to the row.
#pragma once

#include <stdint.h>

#include "screen/screen_kernels.h"

// Whole frame when asked, while a force flag is set, and for screens taller
// than the span list.
static inline bool screen_whole_frame(int32_t whole, int32_t screen_height)
{
    return whole == 1 || first_frame_full || force_full_dump || screen_height > DIRTY_SPAN_LINES;
}

// Lines of the span list the partial paths may read for a screen this tall.
static inline int32_t dirty_lines(int32_t screen_height)
{
    int32_t lines = dirty_line_count;
    if (lines > DIRTY_SPAN_LINES)
        lines = DIRTY_SPAN_LINES;
    if (lines > screen_height)
        lines = screen_height;
    return lines > 0 ? lines : 0;
}

// Calls treat(x, n) for the part of span (x, len) inside a row of width
// pixels, when there is one.
template <typename Treat>
inline void treat_span(int32_t x, int32_t len, int32_t width, Treat&& treat)
{
    int32_t start = x > 0 ? x : 0;
    int32_t end = x + len < width ? x + len : width;
    if (len > 0 && end > start)
        treat(start, end - start);
}

// Calls treat(y, x, n) for every span of every dirty line of a screen of
// width x height, span 0 before span 1.
template <typename Treat>
inline void walk_dirty_spans(int32_t width, int32_t height, Treat&& treat)
{
    const int32_t lines = dirty_lines(height);
    for (int32_t y = 0; y < lines; ++y) {
        const dirty_span& e = dirty_span_list[y];
        treat_span(e.x0, e.len0, width, [&](int32_t x, int32_t n) { treat(y, x, n); });
        treat_span(e.x1, e.len1, width, [&](int32_t x, int32_t n) { treat(y, x, n); });
    }
}

// The pair walk of the unscaled scanline presents: pair k covers lines 2k and
// 2k + 1 and takes the spans of both lines; an odd line count still gives its
// last line a pair. Calls treat(k, x, n).
template <typename Treat>
inline void walk_dirty_pairs(int32_t width, int32_t height, Treat&& treat)
{
    const int32_t lines = dirty_lines(height);
    for (int32_t k = 0; 2 * k < lines; ++k) {
        for (int32_t y = 2 * k; y < 2 * k + 2 && y < lines; ++y) {
            const dirty_span& e = dirty_span_list[y];
            treat_span(e.x0, e.len0, width, [&](int32_t x, int32_t n) { treat(k, x, n); });
            treat_span(e.x1, e.len1, width, [&](int32_t x, int32_t n) { treat(k, x, n); });
        }
    }
}

// Row y of a graphic, as pixels of type P.
template <typename P>
inline P* graphic_row(const graphic* g, int32_t y)
{
    return reinterpret_cast<P*>(static_cast<uint8_t*>(g->pixels) + static_cast<int64_t>(y) * g->pitch);
}
