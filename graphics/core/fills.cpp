/*
 * Fill routines for 8-, 16- and 32-bit pixels, with MMX counterparts chosen when render_mode is 2.
 * fill_graphic picks the routine for a graphic's depth, records it in fill_kernel_slot and runs it
 * over pixel_count pixels. clear_ground_graphic zeroes the background through that path under mode
 * 2, and with memset otherwise.
 */
#include "graphics/core/fills.h"

#include <string.h>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/mmx/fill_replace_mmx.h"

fill_routine fill_kernel_slot;

void fill8(void* pixels, int32_t value, int32_t count)
{
    // Only the low byte is used: a value of 0x1234 fills 0x34.
    if (count > 0)
        memset(pixels, value & 0xFF, (size_t)count);
}

void fill16(void* pixels, int32_t value, int32_t count)
{
    uint16_t* p = (uint16_t*)pixels;
    // Truncated to 16 bits once, before the loop.
    uint16_t v = (uint16_t)value;
    for (int32_t i = 0; i < count; ++i)
        p[i] = v;
}

void fill32(void* pixels, int32_t value, int32_t count)
{
    uint32_t* p = (uint32_t*)pixels;
    for (int32_t i = 0; i < count; ++i)
        p[i] = (uint32_t)value;
}

// The MMX fills give the same pixels.
static const fill_routine fill_routines[2][3] = {
    {fill8, fill16, fill32},             // render mode 1
    {fill8_mmx, fill16_mmx, fill32_mmx}, // render mode 2
};

fill_routine choose_fill_routine(int32_t depth)
{
    // Row 1 is used only for render mode 2; any other mode uses the plain routines.
    int mode = render_mode == 2 ? 1 : 0;
    switch (depth) {
    case 8: return fill_routines[mode][0];
    case 16: return fill_routines[mode][1];
    case 32: return fill_routines[mode][2];
    default: return nullptr;
    }
}

int32_t fill_graphic(struct graphic* g, int32_t value)
{
    if (!g || !g->pixels)
        return 0;
    fill_routine routine = choose_fill_routine(g->depth);
    if (!routine)
        return 0;
    fill_kernel_slot = routine;
    routine(g->pixels, value, g->pixel_count);
    return 1;
}

int32_t clear_ground_graphic(void)
{
    struct graphic* ground = device_table.ground_graphic;
    if (!ground || !ground->pixels)
        return 0;
    if (render_mode == 2)
        fill_graphic(ground, 0);
    else
        memset(ground->pixels, 0, (size_t)ground->byte_size);
    ground_drawn = 0;
    return 1;
}
