// blit_tiled: fills a rectangle with a graphic repeated in both directions,
// through one tile kernel call. The rectangle is the clip rectangle of the
// entry or its region; where it reaches outside the target only its part
// inside is filled, with the pattern placed as for the whole rectangle.
#include <algorithm>

#include "graphics/blit/blit_geometry.h"
#include "graphics/blit/dispatch_common.h"
#include "graphics/blit/renderers.h"
#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"

namespace {

// The tile columns: flags 0 draws keyed, 8 without key; nothing else tiles.
bool tile_flags_valid(int32_t flags)
{
    return flags == 0 || flags == column_nokey;
}

// v mod size in 0 .. size - 1, negative v included.
int64_t wrap(int64_t v, int64_t size)
{
    const int64_t r = v % size;
    return r < 0 ? r + size : r;
}

// The offset along one axis: a rectangle no larger than the source shows
// one unwrapped part of it, so the offset is held inside the source.
int64_t held_offset(int64_t offset, int64_t extent, int64_t size)
{
    if (extent > size)
        return offset;
    if (offset < 0)
        offset = 0;
    if (offset + extent >= size)
        offset = size - extent;
    return offset;
}

} // namespace

int32_t blit_tiled(graphic* target, blit_entry* e)
{
    accepted_entry a;
    if (!accept_entry(target, e, false, &a))
        return 0;
    if (target == device_table.ground_graphic && e->region > 65536)
        return 0;
    graphic* source = e->source;
    if (!tile_flags_valid(a.request.column))
        return 0;

    // The anchor: the one-shot centre, else point 0; never mirrored.
    int32_t cx, cy;
    if (source->centre_override) {
        source->centre_override = 0;
        cx = source->centre_override_x;
        cy = source->centre_override_y;
    } else {
        unscaled_centre(source, 0, &cx, &cy);
    }
    const clip_rect& clip = a.clip;
    const clip_rect& inside = a.inside;
    const int64_t w = source->width, h = source->height;
    const int64_t width = static_cast<int64_t>(clip.x1) - clip.x0 + 1;
    const int64_t height = static_cast<int64_t>(clip.y1) - clip.y0 + 1;
    // An undefined or empty rectangle, or one wholly off the target, fills
    // nothing.
    if (clip_is_empty(inside) || width < 1 || height < 1 || w < 1 || h < 1)
        return 0;
    const int64_t ox = held_offset(static_cast<int64_t>(e->x) - cx, width, w);
    const int64_t oy = held_offset(static_cast<int64_t>(e->y) - cy, height, h);

    chosen_kernel k;
    if (!choose_kernel_slot(kernel_kind::tile, a.request, &k))
        return 0;

    // The pattern is placed for the whole rectangle; its part inside the
    // target starts that many columns and rows further on.
    blit_state_record& st = blit_state;
    set_blit_operands(a, k);
    st.tile_region_x0 = inside.x0;
    st.tile_region_y0 = inside.y0;
    st.tile_region_width = inside.x1 - inside.x0 + 1;
    st.tile_region_height = inside.y1 - inside.y0 + 1;
    st.tile_src_width = static_cast<int32_t>(w);
    st.tile_src_height = static_cast<int32_t>(h);
    st.tile_start_col = static_cast<int32_t>(wrap(ox + (inside.x0 - static_cast<int64_t>(clip.x0)), w));
    st.tile_start_row = static_cast<int32_t>(wrap(oy + (inside.y0 - static_cast<int64_t>(clip.y0)), h));
    st.tile_cols_to_wrap = st.tile_src_width - st.tile_start_col;
    st.tile_rows_to_wrap = st.tile_src_height - st.tile_start_row;
    k.kernel();
    note_target_drawn(target);
    return 1;
}
