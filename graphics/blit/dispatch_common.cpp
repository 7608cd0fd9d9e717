#include "graphics/blit/dispatch_common.h"

#include <algorithm>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/resources/regions.h"
#include "script_memory.h"
#include "trv/process_locals.h"

bool accept_entry(graphic* target, const blit_entry* e, bool block, accepted_entry* out)
{
    graphic* source = e->source;
    if (source == nullptr || target == nullptr)
        return false;
    // A source of another depth would be read with the target's pixel size,
    // past the end of its buffer; a shell without pixels has nothing to give.
    if (source->depth != target->depth || source->pixels == nullptr || target->pixels == nullptr)
        return false;
    if (e->region < 0 && target == device_table.ground_graphic)
        return false; // never the whole background
    if (block && (e->block_w <= 0 || e->block_h <= 0))
        return false;
    const int32_t row = blend_row_of(e->fxmode);
    if (row < 0)
        return false;

    int32_t region = e->region < -1 ? -1 : e->region;
    if (region >= 0) {
        const int32_t regions = count_regions();
        if (regions <= 0 || region_table == nullptr)
            return false;
        if (region >= regions)
            region = regions - 1;
    }
    out->target = target;
    out->source = source;
    out->request = {target, source, e->flags & 15, row, std::clamp(e->alpha, 0, 255), e->fxcolor, e->fxintensity};

    clip_rect& clip = out->clip;
    if (region == -1)
        clip = {0, target->width - 1, 0, target->height - 1};
    else if (e->clip_x0 != -1)
        clip = {e->clip_x0, e->clip_x1, e->clip_y0, e->clip_y1};
    else
        clip = {region_table[region].x0, region_table[region].x1, region_table[region].y0, region_table[region].y1};

    // Whatever the region or the entry says, nothing is written outside the
    // target: an undefined or stale rectangle clips to nothing.
    out->inside = {clip.x0 > 0 ? clip.x0 : 0, clip.x1 < target->width - 1 ? clip.x1 : target->width - 1,
                   clip.y0 > 0 ? clip.y0 : 0, clip.y1 < target->height - 1 ? clip.y1 : target->height - 1};
    return true;
}

bool clip_is_empty(const clip_rect& r)
{
    return r.x1 < r.x0 || r.y1 < r.y0;
}

void set_blit_operands(const accepted_entry& a, const chosen_kernel& k)
{
    blit_state.src_graphic = a.source;
    blit_state.dst_graphic = a.target;
    set_class_operands(k, a.request);
}

void note_target_drawn(const graphic* target)
{
    if (target == device_table.ground_graphic)
        ground_drawn = 1;
}

void store_process_box(int32_t process_id, const blit_entry* e)
{
    if (process_id == 0 || graphics_host == nullptr)
        return;
    // box_x0, box_y0, box_x1 and box_y1 stand in a row.
    const int64_t offset = static_cast<int64_t>(process_id) + LOCAL_BOX_X0;
    if (offset > INT32_MAX)
        return;
    int32_t* box = script_ints(graphics_host, static_cast<int32_t>(offset), 4);
    if (box == nullptr)
        return;
    box[0] = e->box_x0;
    box[1] = e->box_y0;
    box[2] = e->box_x1;
    box[3] = e->box_y1;
}
