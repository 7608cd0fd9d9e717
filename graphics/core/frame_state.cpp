/*
 * Defines the shared frame state. recreate_collision_graphics replaces both scratch slots in turn
 * at the current bpp.
 */
#include "graphics/core/frame_state.h"

#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "trv/script_errors.h"

struct frame_types frame_types;
struct graphic* collision_graphics[2];
uint8_t first_frame; // set until the first frame hook has run

void recreate_collision_graphics(void)
{
    for (struct graphic*& g : collision_graphics) {
        if (g)
            free_graphic(g);
        g = new_graphic(1, 1, current_video.bpp);
        // On failure the slot stays null.
        if (!g)
            graphics_runtime_error(ERR_NO_MEMORY, "COLLISION", 0, 0);
    }
}
