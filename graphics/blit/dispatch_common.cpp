/*
 * Finds an entry's clip rectangle, from its own fields or its region, and copies a drawn box into
 * a process's four box locals, writing nothing when the host or script memory is missing.
 */
#include "graphics/blit/dispatch_common.h"

#include "graphics/resources/regions.h"
#include "script_memory.h"
#include "trv/process_locals.h"

found_clip region_clip(const blit_entry* e)
{
    const int32_t regions = count_regions();
    if (regions <= 0 || region_table == nullptr)
        return {false, {}};
    // A region past the end takes the last one: region 7 of 5 regions reads region 4.
    const int32_t region = e->region < regions ? e->region : regions - 1;
    // A clip_x0 of -1 means the entry has no rectangle of its own.
    if (e->clip_x0 != -1)
        return {true, {e->clip_x0, e->clip_x1, e->clip_y0, e->clip_y1}};
    const region_record& r = region_table[region];
    return {true, {r.x0, r.x1, r.y0, r.y1}};
}

void write_process_box(int32_t process_id, const blit_entry* e)
{
    if (graphics_host == nullptr)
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
