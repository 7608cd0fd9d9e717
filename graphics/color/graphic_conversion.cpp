/*
 * Brings graphics up to the screen depth. ready_for_screen remaps when asked and returns g
 * unchanged if its depth already matches; otherwise convert_graphic_depth makes a new graphic,
 * fills it pixel by pixel from a palette lookup (8-bit source) or an RGB565 expansion (any other
 * source), moves the control points across and frees the original.
 */
#include "graphics/color/graphic_conversion.h"

#include "graphics/resources/collections.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"

uint32_t palette_color_pixel(const uint8_t* rgb, int32_t depth)
{
    uint32_t r = rgb[0], g = rgb[1], b = rgb[2];
    if (depth == 16)
        return (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3;
    return r << 16 | g << 8 | b;
}

static uint32_t rgb565_to_32(uint32_t v)
{
    return (v & 0xF800) << 8 | (v & 0x07E0) << 5 | (v & 0x001F) << 3;
}

// Writes pixel i of a graphic of this depth.
static void store_pixel(void* pixels, int32_t depth, int32_t i, uint32_t value)
{
    if (depth == 16)
        ((uint16_t*)pixels)[i] = (uint16_t)value;
    else
        ((uint32_t*)pixels)[i] = value;
}

struct graphic* convert_graphic_depth(struct graphic* g, int32_t depth, const uint8_t* palette)
{
    struct graphic* to = new_graphic(g->width, g->height, depth);
    if (!to)
        return nullptr;
    // Any source that is not 8-bit is read as 16-bit RGB565.
    if (g->depth == 8) {
        uint32_t colors[256];
        // The 256 pixels are computed once, so each source pixel costs one lookup.
        for (int32_t c = 0; c < 256; ++c)
            colors[c] = palette_color_pixel(&palette[c * 3], depth);
        const uint8_t* from = (const uint8_t*)g->pixels;
        for (int32_t i = 0; i < g->pixel_count; ++i)
            store_pixel(to->pixels, depth, i, colors[from[i]]);
    } else {
        const uint16_t* from = (const uint16_t*)g->pixels;
        for (int32_t i = 0; i < g->pixel_count; ++i)
            store_pixel(to->pixels, depth, i, rgb565_to_32(from[i]));
    }
    // The point arrays are swapped so that freeing g does not release the moved points; g takes
    // whatever points the new graphic started with.
    struct graphic_point* points = to->points;
    to->points = g->points;
    to->point_count = g->point_count;
    g->points = points;
    g->point_count = 0;
    free_graphic(g);
    return to;
}

struct graphic* ready_for_screen(struct graphic* g, bool remap, const uint8_t* palette)
{
    if (remap)
        remap_graphic(g);
    if (g->depth == screen_depth())
        return g;
    struct graphic* converted = convert_graphic_depth(g, screen_depth(), palette);
    // On failure g is freed here, so the caller has only null to handle.
    if (!converted)
        free_graphic(g);
    return converted;
}
