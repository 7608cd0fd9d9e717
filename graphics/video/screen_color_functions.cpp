/*
 * Script access to screen_color, whose encoding follows the screen depth: a palette index at 8
 * bits, 5-6-5 packing at 16 bits, and 8-8-8 packing at 32 bits. Setting the color records the
 * depth it was made for and chooses the screen kernels again.
 */
#include "graphics/video/screen_color_functions.h"

#include <stdlib.h>

#include <algorithm>

#include "graphics/color/palette.h"
#include "graphics/core/graphics_state.h"
#include "graphics/render/screen_kernel_choice.h"
#include "script_memory.h"
#include "trv/script_errors.h"

namespace {

// The palette entry of an 8-bit screen color; a value left above 255 by a
// deeper mode wraps into the palette.
const uint8_t* palette_entry(int32_t color)
{
    // Masking to the low byte keeps the index inside the 256 palette entries. Example: color 300
    // reads entry 44.
    return active_palette ? active_palette + ((uint32_t)color & 255u) * 3 : nullptr;
}

} // namespace

void script_get_screen_color(struct host_context* hc)
{
    // Unless there are exactly three arguments, nothing is popped and the call only returns the
    // color.
    if (hc->arg_count != 3)
        return script_push(hc, screen_color);
    int32_t a[3];
    // The three arguments are script addresses of the variables that receive the red, green and
    // blue components.
    script_pop_args(hc, a, 3);
    int32_t rgb[3];
    const uint32_t c = (uint32_t)screen_color;
    switch (screen_depth()) {
    case 8: {
        const uint8_t* p = palette_entry(screen_color);
        if (!p)
            return script_push(hc, screen_color);
        for (int i = 0; i < 3; ++i)
            rgb[i] = p[i] >> 2;
        break;
    }
    // The components come back in their packed widths: 0..31, 0..63 and 0..31.
    case 16:
        rgb[0] = (int32_t)((c >> 11) & 31);
        rgb[1] = (int32_t)((c >> 5) & 63);
        rgb[2] = (int32_t)(c & 31);
        break;
    case 32:
        rgb[0] = (int32_t)((c >> 16) & 255);
        rgb[1] = (int32_t)((c >> 8) & 255);
        rgb[2] = (int32_t)(c & 255);
        break;
    default: return script_push(hc, screen_color);
    }
    // Each variable is written only where it lies in script memory.
    for (int i = 0; i < 3; ++i)
        if (int32_t* v = script_ints(hc, a[i], 1))
            *v = rgb[i];
    script_push(hc, screen_color);
}

void script_set_screen_color(struct host_context* hc)
{
    const int32_t depth = screen_depth();
    if (hc->arg_count == 3) {
        int32_t a[3];
        script_pop_args(hc, a, 3);
        if (depth == 8) {
            int32_t c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = (int32_t)(llabs((int64_t)a[i]) % 64);
            screen_color = find_nearest_color(c[0], c[1], c[2]);
            for (int i = 0; i < 3; ++i)
                screen_color_rgb[i] = (uint8_t)(c[i] * 4);
        } else {
            const uint32_t r = (uint32_t)std::clamp(a[0], 0, 255), g = (uint32_t)std::clamp(a[1], 0, 255),
                           b = (uint32_t)std::clamp(a[2], 0, 255);
            // The 16-bit form expects the channel widths; larger components
            // run into their neighbours, as scripts have always seen.
            screen_color =
                depth == 16 ? (int32_t)(((r << 11 | g << 5) & 0xFFFFu) | b) : (int32_t)(r << 16 | g << 8 | b);
        }
        screen_color_depth = depth;
    } else {
        const int32_t color = script_pop(hc);
        if (depth == 8) {
            // A single value at 8 bits must be a palette index, so a value outside 0..255 fails
            // with a script error.
            if (color < 0 || color > 255)
                return script_fail(hc, ERR_BAD_COLOR, "SET_SCREEN_COLOR", 1, color);
            screen_color = color;
            if (const uint8_t* p = palette_entry(color))
                for (int i = 0; i < 3; ++i)
                    screen_color_rgb[i] = p[i];
        } else if (depth == 16 && (color < 0 || color > 65535)) {
            // At 16 bits a value out of range returns MIN_INT without a script error and leaves
            // the color unchanged.
            return script_push(hc, MIN_INT);
        } else {
            // At any other depth the value is taken as given.
            screen_color = color;
        }
        screen_color_depth = depth;
    }
    // This is reached only when a color was stored; every refusal returns before it.
    select_screen_kernels();
    script_push(hc, 1);
}
