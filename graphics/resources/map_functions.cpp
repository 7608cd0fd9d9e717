/*
 * Implements the script calls that create, clone and free single graphics in file 0's codes from
 * 1000. Each new graphic takes the first free code from find_free_fpg0_code, which may grow file
 * 0. It is stored through store_single_graphic under the map kind, so unload_map frees only
 * graphics of that kind.
 */
#include "graphics/resources/map_functions.h"

#include "graphics/resources/collection_functions.h"
#include "graphics/resources/collections.h"
#include "graphics/core/fills.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"
#include "graphics/core/placed_args.h"

void script_new_map(struct host_context* hc)
{
    // Registered with 2 to 6 parameters, read as the six-parameter form
    // (width, height, cx, cy, color, alpha).
    static const int8_t places[5][6] = {
        {0, 1}, {0, 1, 4}, {0, 1, 4, 5}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5},
    };
    int32_t args[6];
    // With three parameters the third is the color; cx and cy are given only with five or six.
    int32_t count = pop_placed_args(hc, &places[0][0], 2, 6, args);
    // Without cx and cy the centre is half the size, rounded down: 64 by 31 gives (32, 15).
    if (count < 5) {
        args[2] = args[0] / 2;
        args[3] = args[1] / 2;
    }
    int32_t width = args[0], height = args[1], cx = args[2], cy = args[3], color = args[4], alpha = args[5];
    if (width < 1 || width > GRAPHIC_MAX_SIDE)
        return script_fail(hc, ERR_BAD_SIZE, "NEW_MAP", 1, width);
    if (height < 1 || height > GRAPHIC_MAX_SIDE)
        return script_fail(hc, ERR_BAD_SIZE, "NEW_MAP", 2, height);
    if (screen_depth() == 8 && color > 255)
        return script_fail(hc, ERR_BAD_COLOR, "NEW_MAP", 5, color);
    if (screen_depth() == 16 && color > 65535)
        return script_push(hc, MIN_INT);
    if (cx < 0 || cx >= width)
        return script_fail(hc, ERR_BAD_CENTER, "NEW_MAP", 3, cx);
    if (cy < 0 || cy >= height)
        return script_fail(hc, ERR_BAD_CENTER, "NEW_MAP", 4, cy);
    if (alpha != 0 && alpha != 1)
        return script_push(hc, MIN_INT);
    // 0 means no free code and file 0 could not grow; the result is MIN_INT.
    int32_t code = find_free_fpg0_code(0);
    if (code == 0)
        return script_push(hc, MIN_INT);
    struct graphic* g = new_graphic(width, height, screen_depth());
    if (!g)
        return script_fail(hc, ERR_NO_MEMORY, "NEW_MAP", 0, 0);
    g->point_count = 1;
    g->points[0].x = cx;
    g->points[0].y = cy;
    g->alpha_channel = (uint8_t)alpha;
    // Unlike new_fpg_map, the color is painted even when it is 0.
    fill_graphic(g, color);
    store_single_graphic(code, g, FPG0_MAP, 1, "", "");
    script_push(hc, code);
}

void script_clone_map(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    // checked_script_slot has already reported any error, so nothing is pushed on failure.
    struct graphic_slot* source = checked_script_slot(hc, "CLONE_MAP", args[0], args[1]);
    if (!source)
        return;
    int32_t code = find_free_fpg0_code(0);
    // Failure to find a code reports a full list at the file's position.
    if (code == 0)
        return script_fail(hc, ERR_FPG_LIST_FULL, "CLONE_MAP", 1, args[0]);
    source = slot_of(args[0], args[1]); // file 0's slots move when it grows
    // Only a graphic of the screen depth can be drawn into a new one; one
    // kept from before a change of depth gives nothing.
    if (source->graphic->depth != screen_depth() || !source->graphic->pixels)
        return script_push(hc, MIN_INT);
    struct graphic* copy = copy_graphic(source->graphic);
    if (!copy)
        return script_fail(hc, ERR_NO_MEMORY, "CLONE_MAP", 0, 0);
    // copy_graphic leaves alpha_channel out, so it is copied here.
    copy->alpha_channel = source->graphic->alpha_channel;
    // The clone keeps the source's map_code and texts but gets its own free code.
    store_single_graphic(code, copy, FPG0_MAP, source->map_code, source->description, source->filename);
    script_push(hc, code);
}

void script_unload_map(struct host_context* hc)
{
    script_push(hc, unload_single_graphics(script_pop(hc), FPG0_MAP));
}
