#include "graphics/render/screen_kernel_choice.h"

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/mmx/screen_mmx.h"

screen_kernel clear_kernel_slot;
screen_kernel restore_kernel_slot;
screen_kernel dump_kernel_slot;
int32_t screen_color_depth = 8;
uint8_t screen_color_rgb[3];

// Clear, clear with color and restore, by render mode and screen depth.
static const screen_kernel clear_restore_kernels[2][3][3] = {
    {{clear8, clear8_color, restore8}, {clear16, clear16_color, restore16}, {clear32, clear32_color, restore32}},
    {{clear8_mmx, clear8_color_mmx, restore8_mmx},
     {clear16_mmx, clear16_color_mmx, restore16_mmx},
     {clear32_mmx, clear32_color_mmx, restore32_mmx}},
};

// Record index (0-based) of the dump tables for a screen depth, an output
// depth and a scale type; -1 when none fits.
static int32_t dump_record_index(int32_t screen_depth_bits, int32_t output_depth, int32_t scale)
{
    if (scale < 0 || scale > 2)
        return -1;
    if (screen_depth_bits == 8) {
        static const int32_t by_output[3][3] = {{0, 6, 7}, {1, 8, 9}, {2, 10, 11}};
        int32_t out = output_depth == 8 ? 0 : (output_depth == 16 ? 1 : (output_depth == 32 ? 2 : -1));
        return out < 0 ? -1 : by_output[out][scale];
    }
    if (screen_depth_bits == 16) {
        static const int32_t by_output[2][3] = {{3, 12, 13}, {4, 14, 15}};
        int32_t out = output_depth == 16 ? 0 : (output_depth == 32 ? 1 : -1);
        return out < 0 ? -1 : by_output[out][scale];
    }
    static const int32_t by_scale[3] = {5, 16, 17};
    return output_depth == 32 ? by_scale[scale] : -1;
}

// The present kernel for the current settings; null when the scale type is
// unknown. An output shallower than the screen gets a converting kernel
// (32 to 16 bits) or one that presents nothing (an 8-bit output has no
// palette for a deeper screen), never one that writes wider pixels.
static screen_kernel choose_dump_kernel(int32_t output_depth)
{
    const int32_t scale = filter_scale;
    if (scale < 0 || scale > 2)
        return nullptr;
    // The filter effects have no kernels of their own: every effect uses the
    // slot of effect 0.
    int32_t slot = current_video.scanline_index;
    slot = slot < 0 ? 0 : (slot > 4 ? 4 : slot);
    const int32_t depth = screen_depth();
    const int32_t record = dump_record_index(depth == 8 || depth == 16 ? depth : 32, output_depth, scale);
    if (record >= 0)
        return (render_mode == 2 ? dump_table_mmx : dump_table)[record][slot];
    if (depth != 8 && depth != 16 && output_depth == 16)
        return dump_table_32to16[scale][slot];
    return dump_nothing;
}

void select_screen_kernels(void)
{
    if (surface_graphic) {
        if (screen_kernel kernel = choose_dump_kernel(surface_graphic->depth))
            dump_kernel_slot = kernel;
    }
    const int32_t depth = screen_depth();
    const int32_t depth_index = depth == 8 ? 0 : (depth == 16 ? 1 : 2);
    const screen_kernel* kernels = clear_restore_kernels[render_mode == 2 ? 1 : 0][depth_index];
    clear_kernel_slot = screen_color != 0 ? kernels[1] : kernels[0];
    restore_kernel_slot = kernels[2];
}

void convert_screen_color(void)
{
    const int32_t depth = screen_depth();
    const uint32_t r = screen_color_rgb[0], g = screen_color_rgb[1], b = screen_color_rgb[2];
    if (depth == 16 && screen_color_depth == 8) {
        screen_color = (int32_t)((r & 0xF8u) << 8 | (g & 0xFCu) << 3 | b >> 3);
        screen_color_depth = 16;
    } else if (depth == 32 && screen_color_depth == 8) {
        screen_color = (int32_t)(r << 16 | g << 8 | b);
        screen_color_depth = 32;
    } else if (depth == 32 && screen_color_depth == 16) {
        const uint32_t c = (uint32_t)screen_color;
        screen_color = (int32_t)((c & 0xF800u) << 8 | (c & 0x07E0u) << 5 | (c & 0x001Fu) << 3);
        screen_color_depth = 32;
    }
}
