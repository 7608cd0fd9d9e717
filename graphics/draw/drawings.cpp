#include "graphics/draw/drawings.h"

#include <stdlib.h>

#include "graphics/core/graphics_state.h"
#include "graphics/core/growable.h"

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
                     "ENGINE 2D: Error to Resize DRAW2D list");
}

void collect_draws(void) {}
