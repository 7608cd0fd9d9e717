// The renderers for everything drawn at its own size and without rotation:
// blit_put draws a whole graphic anchored by its centre, blit_block copies a
// rectangle cut from a graphic to a place inside a clip rectangle. Each
// validates the entry, clips, fills the put operands of blit_state and calls
// one put kernel for the whole rectangle: 1 when a kernel ran, 0 when the
// entry was refused or nothing was left to draw. Refusals are silent.
#include "graphics/blit/renderers.h"

#include "graphics/blit/blit_geometry.h"
#include "graphics/blit/dispatch_common.h"
#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"

namespace {

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The visible part of the rectangle whose top-left pixel lands on
// (left, top) and whose size is width x height, against the clip cells:
// dst_x, dst_y, blit_width, blit_height, and the columns and rows cut at the
// left and top. False when nothing is visible.
bool clip_rectangle(int64_t left, int64_t top, int64_t width, int64_t height, int32_t* cut_x, int32_t* cut_y) {
    blit_state_record& st = blit_state;
    const int64_t x0 = left > st.clip_x0 ? left : st.clip_x0;
    const int64_t y0 = top > st.clip_y0 ? top : st.clip_y0;
    const int64_t x1 = left + width - 1 < st.clip_x1 ? left + width - 1 : st.clip_x1;
    const int64_t y1 = top + height - 1 < st.clip_y1 ? top + height - 1 : st.clip_y1;
    if (x1 < x0 || y1 < y0) return false;
    st.dst_x = static_cast<int32_t>(x0);
    st.dst_y = static_cast<int32_t>(y0);
    st.blit_width = static_cast<int32_t>(x1 - x0 + 1);
    st.blit_height = static_cast<int32_t>(y1 - y0 + 1);
    *cut_x = static_cast<int32_t>(x0 - left);
    *cut_y = static_cast<int32_t>(y0 - top);
    return true;
}

// Where reading starts and how it steps, for source column col and row row
// of the unmirrored graphic: a horizontally mirrored column reads from the
// mirrored column leftwards, a vertically mirrored one from the mirrored
// row upwards (negative row step).
void set_source_walk(const graphic* source, int32_t col, int32_t row) {
    blit_state_record& st = blit_state;
    const int32_t w = source->width, h = source->height, bw = st.blit_width;
    const bool hmirror = st.blit_flags & column_hmirror_bit;
    const bool vmirror = st.blit_flags & column_vmirror_bit;
    st.src_x = hmirror ? w - 1 - col : col;
    st.src_y = vmirror ? h - 1 - row : row;
    if (!vmirror)
        st.src_row_step = hmirror ? w + bw : w - bw;
    else
        st.src_row_step = hmirror ? bw - w : -(w + bw);
    st.dst_row_step = st.dst_graphic->width - bw;
}

void run_kernel(graphic* target, put_kernel kernel) {
    blit_state.selected_put_kernel = kernel;
    kernel();
    note_target_drawn(target);
}

}  // namespace

int32_t blit_put(graphic* target, blit_entry* e) {
    clip_rect clip;
    if (!accept_entry(target, e, false, &clip)) return 0;
    graphic* source = e->source;
    blit_state_record& st = blit_state;

    // The one-shot centre is used up even when nothing is drawn.
    int32_t cx, cy;
    if (source->centre_override) {
        source->centre_override = 0;
        cx = st.blit_flags & column_hmirror_bit ? source->width - 1 - source->centre_override_x
                                                : source->centre_override_x;
        cy = st.blit_flags & column_vmirror_bit ? source->height - 1 - source->centre_override_y
                                                : source->centre_override_y;
    } else {
        unscaled_centre(source, st.blit_flags, &cx, &cy);
    }
    const int64_t left = static_cast<int64_t>(e->x) - cx;
    const int64_t top = static_cast<int64_t>(e->y) - cy;
    if (clip_is_empty() || left + source->width - 1 < st.clip_x0 || left > st.clip_x1 ||
        top + source->height - 1 < st.clip_y0 || top > st.clip_y1)
        return 0;
    if (st.blit_flags > last_put_column) return 0;
    const put_kernel kernel = choose_entry_kernel(kernel_kind::put, target, e);
    if (kernel == nullptr) return 0;

    int32_t cut_x, cut_y;
    if (!clip_rectangle(left, top, source->width, source->height, &cut_x, &cut_y)) return 0;
    set_source_walk(source, cut_x, cut_y);

    e->box_x0 = st.dst_x;
    e->box_y0 = st.dst_y;
    e->box_x1 = st.dst_x + st.blit_width - 1;
    e->box_y1 = st.dst_y + st.blit_height - 1;
    run_kernel(target, kernel);
    store_process_box(e->process_id, e);
    return 1;
}

int32_t blit_block(graphic* target, blit_entry* e) {
    clip_rect clip;
    if (!accept_entry(target, e, true, &clip)) return 0;
    graphic* source = e->source;
    blit_state_record& st = blit_state;

    // The block is cut from inside the source: its origin clamped into the
    // graphic, its size cut at the far edges.
    const int32_t bx = clamp(e->block_x, 0, source->width);
    const int32_t by = clamp(e->block_y, 0, source->height);
    const int32_t bw = e->block_w < source->width - bx ? e->block_w : source->width - bx;
    const int32_t bh = e->block_h < source->height - by ? e->block_h : source->height - by;
    if (bw < 1 || bh < 1) return 0;

    // (x, y) is relative to the clip rectangle's top-left corner.
    const int64_t clip_width = static_cast<int64_t>(clip.x1) - clip.x0 + 1;
    const int64_t clip_height = static_cast<int64_t>(clip.y1) - clip.y0 + 1;
    st.clip_width = static_cast<int32_t>(clip_width);
    st.clip_height = static_cast<int32_t>(clip_height);
    if (e->x >= clip_width || e->y >= clip_height || clip_is_empty()) return 0;
    if (st.blit_flags > last_put_column) return 0;
    const put_kernel kernel = choose_entry_kernel(kernel_kind::put, target, e);
    if (kernel == nullptr) return 0;

    int32_t cut_x, cut_y;
    const int64_t left = static_cast<int64_t>(clip.x0) + e->x;
    const int64_t top = static_cast<int64_t>(clip.y0) + e->y;
    if (!clip_rectangle(left, top, bw, bh, &cut_x, &cut_y)) return 0;
    set_source_walk(source, bx + cut_x, by + cut_y);
    run_kernel(target, kernel);
    return 1;
}
