/*
 * Script functions that read or change the 8-bit palette in memory. Each pops its arguments and
 * checks palette_screen first, pushing 0 or MIN_INT when there is no palette to work on. Rolling
 * marks both the palette upload and the ghost table rebuild as pending, because it writes
 * active_palette directly. Setting colors goes through set_palette_color one entry at a time.
 */
#include "graphics/color/palette_functions.h"

#include <string.h>

#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "script_memory.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"

static bool palette_screen(void)
{
    // True only while the mode is 8-bit and the palette buffer exists.
    return screen_depth() == 8 && active_palette;
}

static int64_t magnitude(int32_t v)
{
    // Widened to 64 bits so that INT32_MIN has a magnitude.
    return v < 0 ? -(int64_t)v : v;
}

void script_roll_palette(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    if (!palette_screen())
        return script_push(hc, 0);
    // For example, a first of -3 gives 3, and 259 gives 3. The count is then cut so the range ends
    // at entry 255: a first of 250 with a count of 10 gives 6.
    int64_t first = magnitude(args[0]) % 256;
    int64_t count = magnitude(args[1]);
    if (first + count > 256)
        count = 256 - first;
    if (count < 2)
        return script_push(hc, MIN_INT);
    // Whole turns change nothing: only the remainder moves, either way.
    int64_t steps = args[2] % count;
    if (steps == 0)
        return script_push(hc, MIN_INT);
    // A count of at most 256 needs at most 768 bytes. The range is copied out first because the
    // writes below land on colors not yet read.
    uint8_t range[PALETTE_BYTES];
    uint8_t* colors = active_palette + first * 3;
    memcpy(range, colors, (size_t)count * 3);
    for (int64_t i = 0; i < count; ++i) {
        // This normalizes a negative remainder. For example, with count 5 and steps -2, entry 0
        // goes to ((0 - 2) % 5 + 5) % 5 = 3.
        int64_t to = ((i + steps) % count + count) % count;
        memcpy(colors + to * 3, range + i * 3, 3);
    }
    palette_flags.upload_pending = 1;
    palette_flags.ghost_rebuild_pending = 1;
    script_push(hc, 1);
}

void script_set_colors(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t first = args[0], count = args[1], array = args[2];
    // Only the start of the range is checked against 255. The loop stops at entry 255, so first
    // 250 with count 10 sets 6 colors, though 30 ints are still asked of the array.
    if (!palette_screen() || first < 0 || first > 255 || count < 1 || count > 256)
        return script_push(hc, MIN_INT);
    // Three ints per color, as red, green, blue.
    const int32_t* values = script_ints(hc, array, 3 * (int64_t)count);
    if (!values)
        return script_fail(hc, ERR_BAD_ARRAY, "SET_COLORS", 3, array);
    for (int32_t i = 0; i < count && first + i < 256; ++i)
        set_palette_color(first + i, values[i * 3], values[i * 3 + 1], values[i * 3 + 2]);
    script_push(hc, 1);
}

// Kept for old scripts: it takes its arguments and changes nothing.
void script_set_color(struct host_context* hc)
{
    int32_t args[4];
    script_pop_args(hc, args, 4);
    script_push(hc, 0);
}

void script_find_color(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    script_push(hc, palette_screen() ? find_nearest_color(args[0], args[1], args[2]) : MIN_INT);
}

void script_convert_palette(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t array = args[2];
    if (!palette_screen())
        return script_push(hc, 0);
    // Indexed by the old color; each pixel takes the low byte of its entry.
    const int32_t* table = script_ints(hc, array, 256);
    if (!table)
        return script_fail(hc, ERR_BAD_ARRAY, "CONVERT_PALETTE", 3, array);
    struct graphic_slot* slot = checked_script_slot(hc, "CONVERT_PALETTE", args[0], args[1]);
    if (!slot)
        return;
    const struct graphic* g = slot->graphic;
    uint8_t* pixels = (uint8_t*)g->pixels;
    // Each of pixel_count bytes is remapped. A graphic without pixels is left as it is and still
    // reports 1.
    for (int32_t i = 0; pixels && i < g->pixel_count; ++i)
        pixels[i] = (uint8_t)table[pixels[i]];
    script_push(hc, 1);
}
