#include "graphics/draw/drawings.h"

#include <stdlib.h>

#include "graphics/core/blit_lists.h"
#include "graphics/core/graphics_state.h"
#include "graphics/draw/rasteriser.h"
#include "graphics/resources/regions.h"
#include "growable.h"

struct draw_record* drawing_list;
int32_t drawing_capacity;
int32_t drawings_in_use;
int32_t drawings_fixed;
int32_t drawings_locked;
int32_t drawing_frame_z = -255;

void create_drawing_list(void)
{
    free_drawing_list();
    drawing_list = (struct draw_record*)alloc_zeroed(DRAWING_START_CAPACITY, sizeof(struct draw_record));
    if (drawing_list)
        drawing_capacity = DRAWING_START_CAPACITY;
    else
        graphics_fatal("ENGINE 2D: Error to Create DRAW2D list");
}

void reset_drawing_state(void)
{
    drawings_in_use = 0;
    drawings_fixed = 0;
    drawings_locked = 0;
    drawing_frame_z = -255;
}

void free_drawing_list(void)
{
    free(drawing_list);
    drawing_list = nullptr;
    drawing_capacity = 0;
    drawings_in_use = 0;
    drawings_fixed = 0;
    drawings_locked = 0;
    drawing_frame_z = -255;
}

int32_t grow_drawing_list(void)
{
    return grow_list((void**)&drawing_list, &drawing_capacity, 16, DRAWING_MAX_CAPACITY, sizeof(struct draw_record),
                     graphics_host, "ENGINE 2D: Error to Resize DRAW2D list");
}

// A region the table does not hold, or one not defined, shows nothing.
static const struct region_record* drawing_region(int32_t region)
{
    if (!region_table || region < 0 || region >= region_capacity || !region_defined || !region_defined[region])
        return nullptr;
    return &region_table[region];
}

int32_t render_draw_entry(struct graphic* target, struct blit_entry* entry)
{
    if (entry->owner < 0 || entry->owner >= drawing_capacity)
        return 1;
    const struct draw_record* r = &drawing_list[entry->owner];
    // Drawings are always blended, also at full alpha.
    raster_alpha = r->alpha;
    raster_color = r->color;
    raster_blend_on = 1;
    const graphics_device_table& t = device_table;
    switch (r->type) {
    case 1: t.put_graphic_line(target, r->x0, r->y0, r->x1, r->y1, r->color); break;
    case 2:
    case 3: t.put_graphic_rect(target, r->x0, r->y0, r->x1, r->y1, r->color, r->type == 3); break;
    case 4:
    case 5: t.put_graphic_ellipse(target, r->x0, r->y0, r->x1, r->y1, r->color, r->type == 5); break;
    default: break;
    }
    raster_blend_on = 0;
    return 1;
}

void collect_draws(void)
{
    if (drawings_in_use == 0)
        return;
    const int32_t* z = script_variable(script_vars.draw_z);
    drawing_frame_z = z ? *z : -255;
    for (int32_t i = 0; i < drawing_capacity; ++i) {
        const struct draw_record* r = &drawing_list[i];
        if (!r->in_use)
            continue;
        // The corners as stored: the test takes x0 <= x1 and y0 <= y1.
        const struct region_record* rg = drawing_region(r->region);
        if (!rg || r->x1 < rg->x0 || r->x0 > rg->x1 || r->y1 < rg->y0 || r->y0 > rg->y1)
            continue;
        struct blit_entry* e = next_blit_entry();
        if (!e)
            return;
        e->owner = i;
        e->process_id = 0;
        e->z = r->locked ? r->z : drawing_frame_z;
        e->region = r->region;
        e->alpha = r->alpha;
        e->box_x0 = r->x0;
        e->box_x1 = r->x1;
        e->box_y0 = r->y0;
        e->box_y1 = r->y1;
        e->clip_x0 = -1;
        e->source = nullptr;
        e->renderer = render_draw_entry;
        commit_blit_entry();
    }
}
