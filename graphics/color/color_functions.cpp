/*
 * Script functions that pack color components into a pixel of the screen depth, and unpack a pixel
 * value or a graphic's pixel back into script variables. Each function pops its arguments and
 * pushes one result: the packed pixel, or 1 or 0 for whether an unpack took place. Packing and
 * unpacking go through the device table's functions for the current depth, and all of them refuse
 * at 8 bits. Unpacked components are stored through write_variables at the offsets the script
 * passed.
 */
#include "graphics/color/color_functions.h"

#include "graphics/core/graphics_state.h"
#include "trv/script_stack.h"
#include "graphics/resources/graphic_lookup.h"
#include "trv/script_stack.h"
#include "script_memory.h"

namespace {

// The variables at offsets[0..count-1] receive values[0..count-1], each only
// where it lies in script memory.
void write_variables(struct host_context* hc, const int32_t* offsets, const int32_t* values, int32_t count)
{
    // An offset that script_ints does not resolve is skipped without error, so the caller still
    // pushes 1.
    for (int32_t i = 0; i < count; ++i)
        if (int32_t* v = script_ints(hc, offsets[i], 1))
            *v = values[i];
}

// Unpacks a pixel of the screen depth into r, g, b (and a when with_alpha);
// false where there is nothing to unpack (8 bits, or a 16-bit value above
// 65535).
bool unpack(int32_t pixel, bool with_alpha, int32_t* out)
{
    // The value is compared as unsigned, so at 16 bits a negative pixel such as -1 is also
    // refused.
    if (screen_depth() == 8 || (screen_depth() == 16 && (uint32_t)pixel > 65535u))
        return false;
    // Alpha starts at 0 so out[3] has a value even when only r, g and b are unpacked.
    out[3] = 0;
    if (with_alpha) {
        // A depth whose set has no unpacker leaves the table entry null, and the script then gets
        // 0.
        if (!device_table.unpack_rgba)
            return false;
        device_table.unpack_rgba(pixel, &out[0], &out[1], &out[2], &out[3]);
    } else {
        if (!device_table.unpack_rgb)
            return false;
        device_table.unpack_rgb(pixel, &out[0], &out[1], &out[2]);
    }
    return true;
}

// count is the number of popped arguments: the pixel and three variable offsets (4), or four
// offsets with alpha (5); count - 1 values are written.
void get_components(struct host_context* hc, int32_t count)
{
    int32_t a[5];
    script_pop_args(hc, a, count);
    int32_t values[4];
    if (!unpack(a[0], count == 5, values))
        return script_push(hc, 0);
    write_variables(hc, a + 1, values, count - 1);
    script_push(hc, 1);
}

// a[0] and a[1] pick the graphic and a[2], a[3] its pixel; count 7 writes three variables and
// count 8 writes four.
void map_components(struct host_context* hc, const char* function, int32_t count)
{
    int32_t a[8];
    script_pop_args(hc, a, count);
    // The 8-bit check comes before the graphic lookup, so at that depth no lookup is made.
    if (screen_depth() == 8)
        return script_push(hc, 0);
    struct graphic* g = script_graphic(hc, function, a[0], a[1]);
    if (!g)
        return script_push(hc, 0);
    int32_t values[4];
    if (!unpack(device_table.get_graphic_pixel(g, a[2], a[3]), count == 8, values))
        return script_push(hc, 0);
    write_variables(hc, a + 4, values, count - 4);
    script_push(hc, 1);
}

} // namespace

void script_rgb(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    // Pushes 0 at 8 bits or when the depth has no packer for this form.
    script_push(hc, screen_depth() == 8 || !device_table.pack_rgb ? 0 : device_table.pack_rgb(a[0], a[1], a[2]));
}

void script_rgbx(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    script_push(hc, screen_depth() == 8 || !device_table.pack_rgbx ? 0 : device_table.pack_rgbx(a[0], a[1], a[2]));
}

void script_rgba(struct host_context* hc)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    script_push(hc,
                screen_depth() == 8 || !device_table.pack_rgba ? 0 : device_table.pack_rgba(a[0], a[1], a[2], a[3]));
}

void script_get_rgb(struct host_context* hc)
{
    get_components(hc, 4);
}
void script_get_rgba(struct host_context* hc)
{
    get_components(hc, 5);
}
void script_map_get_rgb(struct host_context* hc)
{
    map_components(hc, "MAP_GET_RGB", 7);
}
void script_map_get_rgba(struct host_context* hc)
{
    map_components(hc, "MAP_GET_RGBA", 8);
}
