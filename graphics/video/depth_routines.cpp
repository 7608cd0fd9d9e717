/*
 * Fills device_table with the routines that the current screen depth and render mode need. The
 * replace-color choice is also kept in a module slot next to its table entry.
 */
#include "graphics/video/depth_routines.h"

#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"

replace_color_routine replace_color_slot;

void select_replace_color_kernel(void)
{
    replace_color_slot = choose_replace_color_kernel(render_mode, screen_depth());
    device_table.replace_color = replace_color_slot;
}

void select_depth_routines(void)
{
    struct graphics_device_table* t = &device_table;
    switch (screen_depth()) {
    case 16:
        t->pack_rgb = pack_rgb16;
        t->pack_rgbx = pack_rgb16;
        t->pack_rgba = pack_rgb16a;
        t->unpack_rgb = unpack_rgb16;
        t->unpack_rgba = unpack_rgb16a;
        break;
    case 32:
        t->pack_rgb = pack_rgb32;
        t->pack_rgbx = pack_rgbx32;
        t->pack_rgba = pack_rgba32;
        t->unpack_rgb = unpack_rgb32;
        t->unpack_rgba = unpack_rgba32;
        break;
    // Other depths, 8 bits included, leave the table's pack and unpack entries untouched.
    default: break;
    }
}
