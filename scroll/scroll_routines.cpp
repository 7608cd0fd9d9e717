// The routine slots: one table of routines per screen depth, and the choice
// between moves with span upkeep and span composition (render mode 1) and
// moves without it and the per-pixel select (render mode 2).
#include "scroll/scroll_routines.h"

#include "scroll/plane_compose_pixels.h"

namespace {

template <typename T>
constexpr depth_routines routines_of()
{
    return {fill_plane_px<T>,
            step_right_px<T>,
            step_left_px<T>,
            step_down_px<T>,
            step_up_px<T>,
            build_row_spans_px<T>,
            spans_after_step_right_px<T>,
            spans_after_step_left_px<T>,
            copy_plane_px<T>,
            compose_by_spans_px<T>,
            compose_by_select_px<T>};
}

const depth_routines routines8 = routines_of<uint8_t>();
const depth_routines routines16 = routines_of<uint16_t>();
const depth_routines routines32 = routines_of<uint32_t>();

} // namespace

const depth_routines* routines_for_depth(int32_t bpp)
{
    switch (bpp) {
    case 8: return &routines8;
    case 16: return &routines16;
    case 32: return &routines32;
    default: return nullptr;
    }
}

int32_t current_render_mode()
{
    graphics_device_table* d = scroll_device();
    return d && d->render_mode ? *d->render_mode : 1;
}

void select_scroll_routines()
{
    graphics_device_table* d = scroll_device();
    if (!d)
        return;
    const bool mmx = current_render_mode() == 2;
    scroll_routines.span_upkeep = !mmx;
    // Another depth keeps the routines chosen before.
    if (const depth_routines* chosen = d->video_info ? routines_for_depth(d->video_info->bpp) : nullptr)
        scroll_routines.depth = chosen;
}

// The records are rebuilt from the ring, which holds the same pixels as the
// graph at the plane's position.
void rebuild_plane_spans(scroll_window* w)
{
    const depth_routines* r = routines_for_depth(w->pixel_bytes * 8);
    if (!r || !w->spans)
        return;
    w->span_index = 0;
    for (int32_t k = 0; k < w->window_height; ++k)
        r->build_row_spans(w, k);
}
