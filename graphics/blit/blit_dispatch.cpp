// The renderers for everything drawn at its own size and without rotation:
// blit_put draws a whole graphic anchored by its centre, blit_block copies a
// rectangle cut from a graphic to a place inside a clip rectangle. Each
// validates the entry, clips, chooses one put kernel for the whole rectangle,
// then writes every cell the kernel reads and calls it: 1 when a kernel ran,
// 0 when the entry was refused or nothing was left to draw. Refusals are
// silent.
#include "graphics/blit/renderers.h"

#include <stddef.h>
#include <string.h>

#include <algorithm>

#include "graphics/blit/blit_geometry.h"
#include "graphics/blit/dispatch_common.h"
#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"

namespace {

// The put operands of one rectangle, in the order of their cells in
// blit_state (src_x .. dst_row_step): where reading starts, where the
// rectangle lands, its size and how both walks step from row to row.
struct put_rectangle {
    int32_t src_x, src_y, dst_x, dst_y, width, height, src_row_step, dst_row_step;
};
static_assert(offsetof(blit_state_record, blit_width) - offsetof(blit_state_record, src_x) == 16 &&
                  offsetof(blit_state_record, dst_row_step) - offsetof(blit_state_record, blit_width) == 12,
              "the put cells follow one another as in put_rectangle");

// The visible part of the rectangle whose top-left pixel lands on
// (left, top) and whose size is width x height, inside the clip: where it
// lands and its size, with the columns and rows cut at the left and top.
// False when nothing is visible.
bool clip_rectangle(const clip_rect& inside, int64_t left, int64_t top, int64_t width, int64_t height, put_rectangle* r,
                    int32_t* cut_x, int32_t* cut_y)
{
    const int64_t x0 = left > inside.x0 ? left : inside.x0;
    const int64_t y0 = top > inside.y0 ? top : inside.y0;
    const int64_t x1 = left + width - 1 < inside.x1 ? left + width - 1 : inside.x1;
    const int64_t y1 = top + height - 1 < inside.y1 ? top + height - 1 : inside.y1;
    if (x1 < x0 || y1 < y0)
        return false;
    r->dst_x = static_cast<int32_t>(x0);
    r->dst_y = static_cast<int32_t>(y0);
    r->width = static_cast<int32_t>(x1 - x0 + 1);
    r->height = static_cast<int32_t>(y1 - y0 + 1);
    *cut_x = static_cast<int32_t>(x0 - left);
    *cut_y = static_cast<int32_t>(y0 - top);
    return true;
}

// Where reading starts and how it steps, for source column col and row row
// of the unmirrored graphic: a horizontally mirrored column reads from the
// mirrored column leftwards, a vertically mirrored one from the mirrored
// row upwards (negative row step).
void set_source_walk(put_rectangle* r, const graphic* source, const graphic* target, int32_t flags, int32_t col,
                     int32_t row)
{
    const int32_t w = source->width, h = source->height, bw = r->width;
    const bool hmirror = flags & column_hmirror_bit;
    const bool vmirror = flags & column_vmirror_bit;
    r->src_x = hmirror ? w - 1 - col : col;
    r->src_y = vmirror ? h - 1 - row : row;
    if (!vmirror)
        r->src_row_step = hmirror ? w + bw : w - bw;
    else
        r->src_row_step = hmirror ? bw - w : -(w + bw);
    r->dst_row_step = target->width - bw;
}

// Every cell the put kernel reads, written together, then the kernel.
void run_put_kernel(const accepted_entry& a, const chosen_kernel& k, const put_rectangle& r)
{
    set_blit_operands(a, k);
    // Two 16-byte stores: a kernel that reads neighbouring cells together
    // then takes them straight from the store, where four-byte stores would
    // hold its loads until they reach the cache.
    typedef int32_t four_cells __attribute__((vector_size(16)));
    const four_cells first = {r.src_x, r.src_y, r.dst_x, r.dst_y};
    const four_cells second = {r.width, r.height, r.src_row_step, r.dst_row_step};
    memcpy(&blit_state.src_x, &first, sizeof first);
    memcpy(&blit_state.blit_width, &second, sizeof second);
    k.kernel();
    note_target_drawn(a.target);
}

} // namespace

int32_t blit_put(graphic* target, blit_entry* e)
{
    accepted_entry a;
    if (!accept_entry(target, e, false, &a))
        return 0;
    graphic* source = e->source;
    const int32_t flags = a.request.column;

    // The one-shot centre is used up even when nothing is drawn.
    int32_t cx, cy;
    if (source->centre_override) {
        source->centre_override = 0;
        cx = flags & column_hmirror_bit ? source->width - 1 - source->centre_override_x : source->centre_override_x;
        cy = flags & column_vmirror_bit ? source->height - 1 - source->centre_override_y : source->centre_override_y;
    } else {
        unscaled_centre(source, flags, &cx, &cy);
    }
    put_rectangle r;
    int32_t cut_x, cut_y;
    if (!clip_rectangle(a.inside, static_cast<int64_t>(e->x) - cx, static_cast<int64_t>(e->y) - cy, source->width,
                        source->height, &r, &cut_x, &cut_y))
        return 0;
    chosen_kernel k;
    if (!choose_kernel_slot(kernel_kind::put, a.request, &k))
        return 0;
    set_source_walk(&r, source, target, flags, cut_x, cut_y);

    e->box_x0 = r.dst_x;
    e->box_y0 = r.dst_y;
    e->box_x1 = r.dst_x + r.width - 1;
    e->box_y1 = r.dst_y + r.height - 1;
    run_put_kernel(a, k, r);
    store_process_box(e->process_id, e);
    return 1;
}

int32_t blit_block(graphic* target, blit_entry* e)
{
    accepted_entry a;
    if (!accept_entry(target, e, true, &a))
        return 0;
    graphic* source = e->source;

    // The block is cut from inside the source: its origin clamped into the
    // graphic, its size cut at the far edges.
    const int32_t bx = std::clamp(e->block_x, 0, source->width);
    const int32_t by = std::clamp(e->block_y, 0, source->height);
    const int32_t bw = e->block_w < source->width - bx ? e->block_w : source->width - bx;
    const int32_t bh = e->block_h < source->height - by ? e->block_h : source->height - by;
    if (bw < 1 || bh < 1)
        return 0;

    // (x, y) is relative to the clip rectangle's top-left corner.
    const clip_rect& clip = a.clip;
    const int64_t clip_width = static_cast<int64_t>(clip.x1) - clip.x0 + 1;
    const int64_t clip_height = static_cast<int64_t>(clip.y1) - clip.y0 + 1;
    if (e->x >= clip_width || e->y >= clip_height || clip_is_empty(a.inside))
        return 0;
    chosen_kernel k;
    if (!choose_kernel_slot(kernel_kind::put, a.request, &k))
        return 0;

    put_rectangle r;
    int32_t cut_x, cut_y;
    if (!clip_rectangle(a.inside, static_cast<int64_t>(clip.x0) + e->x, static_cast<int64_t>(clip.y0) + e->y, bw, bh,
                        &r, &cut_x, &cut_y))
        return 0;
    set_source_walk(&r, source, target, a.request.column, bx + cut_x, by + cut_y);
    run_put_kernel(a, k, r);
    return 1;
}
