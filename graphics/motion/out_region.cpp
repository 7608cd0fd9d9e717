#include "graphics/motion/out_region.h"

#include "graphics/motion/process_blocks.h"
#include "graphics/motion/sprite_views.h"
#include "graphics/resources/graphic_lookup.h"
#include "graphics/resources/regions.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

void script_out_region(struct host_context* hc)
{
    // Every failure gives 0.
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t id = a[0], region = a[1];
    if (region < 0 || region >= REGION_MAX_CAPACITY) {
        script_report(hc, ERR_BAD_REGION, "OUT_REGION", 2, region);
        return script_push(hc, 0);
    }
    // A region the table does not hold, or one never defined, has no edges
    // to be outside of.
    if (region >= region_capacity || !region_table || !region_defined || !region_defined[region])
        return script_push(hc, 0);
    int32_t* locals = process_locals(hc, id);
    if (!locals)
        return script_push(hc, 0);
    if (locals[LOCAL_CTYPE] == CTYPE_MODE7) {
        script_report(hc, ERR_MODE7_PROCESS, "OUT_REGION", 1, id);
        return script_push(hc, 0);
    }
    struct process_graph pg;
    const sprite_lookup found = resolve_process_graph(hc, locals, 0xFE, &pg);
    if (found != SPRITE_FOUND) {
        report_graph_failure(hc, "OUT_REGION", found, &pg);
        return script_push(hc, 0);
    }
    int32_t size_x = locals[LOCAL_SIZE_X], size_y = locals[LOCAL_SIZE_Y];
    if (size_x == 100 && size_y == 100)
        size_x = size_y = locals[LOCAL_SIZE];
    int32_t x = locals[LOCAL_X], y = locals[LOCAL_Y];
    const int32_t resolution = locals[LOCAL_RESOLUTION];
    if (resolution > 0) {
        x /= resolution;
        y /= resolution;
    }
    const region_record box = sprite_box(pg.graphic, x, y, size_x, size_y, pg.angle, pg.flags);
    const int64_t left = box.x0, top = box.y0;
    const int64_t w = (int64_t)box.x1 - box.x0 + 1, h = (int64_t)box.y1 - box.y0 + 1;
    const region_record r = region_table[region];
    if (locals[LOCAL_CTYPE] != CTYPE_SCREEN) // scroll windows answer through the scroll-plane module
        return script_push(hc, 0);
    // The box is taken one pixel wider and taller than it is.
    script_push(hc, left + w < r.x0 || left > r.x1 || top + h < r.y0 || top > r.y1 ? 1 : 0);
}
