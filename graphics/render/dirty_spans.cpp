/*
 * Keeps, for each screen line, up to two column spans drawn this frame. track_dirty_spans walks
 * the current blit list, clips each entry's drawn box, merges it into every line it covers, and
 * raises dirty_line_count to one past the lowest line touched. reset_dirty_spans clears all lines
 * and the count.
 */
#include "graphics/render/dirty_spans.h"

#include <string.h>

#include "graphics/core/graphics_state.h"
#include "graphics/core/blit_lists.h"
#include "graphics/kernels/screen/screen_kernels.h"

void reset_dirty_spans(void)
{
    memset(dirty_span_list, 0, sizeof dirty_span_list);
    dirty_line_count = 0;
}

// Merges columns [a, a + w) into one line's spans: joined to a span it
// touches, else kept as a second span, else added to the nearer one.
static void merge_span(struct dirty_span* s, int32_t a, int32_t w)
{
    const int32_t end = a + w;
    int32_t x0 = s->x0, end0 = s->x0 + s->len0, x1 = s->x1, end1 = s->x1 + s->len1;
    auto lo = [](int32_t p, int32_t q) { return p < q ? p : q; };
    auto hi = [](int32_t p, int32_t q) { return p > q ? p : q; };
    // An empty line takes the new span as its first span.
    if (s->len0 == 0) {
        x0 = a, end0 = end;
    } else if (s->len1 == 0) {
        // Spans are half-open, so a span that starts exactly at end0 counts as touching and is
        // joined.
        if (a <= end0 && end >= x0) {
            x0 = lo(x0, a), end0 = hi(end0, end);
        } else if (a > x0) {
            x1 = a, end1 = end;
        } else {
            x1 = x0, end1 = end0;
            x0 = a, end0 = end;
        }
    } else if (a <= end0 && end >= x1) {
        x0 = lo(x0, a), end0 = hi(end1, end);
        x1 = 0, end1 = 0;
    } else if (a <= end0 && end >= x0) {
        x0 = lo(x0, a), end0 = hi(end0, end);
    } else if (a <= end1 && end >= x1) {
        x1 = lo(x1, a), end1 = hi(end1, end);
    } else {
        // Each gap is the distance to a span on whichever side the new span lies. For example,
        // spans [0,10) and [50,60) with new [20,25) give gap0 = 10 and gap1 = 25, so span 0 grows
        // to [0,25).
        const int32_t gap0 = end <= x0 ? x0 - end : a - end0;
        const int32_t gap1 = end <= x1 ? x1 - end : a - end1;
        if (gap0 <= gap1)
            x0 = lo(x0, a), end0 = hi(end0, end);
        else
            x1 = lo(x1, a), end1 = hi(end1, end);
    }
    // The records are 16-bit, which is why track_dirty_spans caps the width at INT16_MAX.
    s->x0 = (int16_t)x0;
    s->len0 = (int16_t)(end0 - x0);
    s->x1 = (int16_t)x1;
    s->len1 = (int16_t)(end1 - x1);
}

void track_dirty_spans(void)
{
    const struct graphic* screen = device_table.screen_graphic;
    struct blit_list* list = get_blit_list();
    if (!screen || !list)
        return;
    // Boxes are cut to the screen and to what the span records can hold.
    const int32_t height = screen->height < DIRTY_SPAN_LINES ? screen->height : DIRTY_SPAN_LINES;
    const int32_t width = screen->width < INT16_MAX ? screen->width : INT16_MAX;
    for (int32_t i = 0; i < list->count; ++i) {
        const struct blit_entry* e = &list->entries[i];
        // An entry whose box starts left of column 0 is skipped, while a negative top is clamped
        // to 0 below.
        if (e->box_x0 < 0 || e->box_x1 < e->box_x0 || e->box_y1 < e->box_y0)
            continue;
        const int32_t x0 = e->box_x0, x1 = e->box_x1 < width - 1 ? e->box_x1 : width - 1;
        const int32_t y0 = e->box_y0 > 0 ? e->box_y0 : 0, y1 = e->box_y1 < height - 1 ? e->box_y1 : height - 1;
        if (x1 < x0 || y1 < y0)
            continue;
        // Kept one past the lowest dirty line, so readers need only walk that many lines.
        if (dirty_line_count < y1 + 1)
            dirty_line_count = y1 + 1;
        for (int32_t y = y0; y <= y1; ++y)
            merge_span(&dirty_span_list[y], x0, x1 - x0 + 1);
    }
}
