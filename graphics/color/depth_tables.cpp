// Tables that present an 8- or 16-bit back buffer on a deeper output
// surface, and the bookkeeping of which color tables a screen depth needs.
#include <stdlib.h>

#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"

// The screen depth the tables were last made for; 0 before start-up.
static int32_t previous_depth;

void free_depth_tables(void)
{
    free(palette16_table);
    free(palette32_table);
    free(rgb565_to_32_table);
    palette16_table = nullptr;
    palette32_table = nullptr;
    rgb565_to_32_table = nullptr;
}

// At 8 bits, two zeroed 256-entry tables are made for fill_depth_table to fill. At 16 bits, each
// RGB565 value maps to 0x00RRGGBB with zero low bits; 0xF800 gives 0xF80000. At 32 bits no table
// is needed.
int32_t create_depth_tables(void)
{
    free_depth_tables();
    if (screen_depth() == 8) {
        palette16_table = (uint16_t*)calloc(256, sizeof(uint16_t));
        palette32_table = (uint32_t*)calloc(256, sizeof(uint32_t));
        // Returns 0 if either allocation failed; the other table stays allocated until the next
        // free.
        return palette16_table && palette32_table;
    }
    if (screen_depth() == 16) {
        rgb565_to_32_table = (uint32_t*)malloc(65536 * sizeof(uint32_t));
        if (!rgb565_to_32_table)
            return 0;
        for (uint32_t v = 0; v < 65536; ++v)
            rgb565_to_32_table[v] = (v & 0xF800u) << 8 | (v & 0x07E0u) << 5 | (v & 0x001Fu) << 3;
    }
    return 1;
}

void fill_depth_table(const uint8_t* palette)
{
    if (!palette)
        return;
    // The output desktop depth chooses the table, not the screen depth; with no services it is 0
    // and nothing is written.
    int32_t output_depth = graphics_services ? graphics_services->desktop_depth : 0;
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t* c = &palette[i * 3];
        if (output_depth == 16 && palette16_table)
            palette16_table[i] = (uint16_t)pack_rgb16(c[0], c[1], c[2]);
        else if (output_depth == 32 && palette32_table)
            palette32_table[i] = (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
    }
}

// squares_table lies inside the ghost block, so it is only reset.
static void free_ghost_table(void)
{
    free(ghost_table);
    ghost_table = nullptr;
    squares_table = nullptr;
}

// Entering 8 bits makes the palette, ghost and depth tables, and a failure is fatal; leaving 8
// bits frees the palette and ghost tables. Returns 1 only when the 8-bit tables were just made.
int32_t update_color_tables(void)
{
    int32_t made_8bit_tables = 0;
    int32_t depth = screen_depth();
    if (depth == 8 && previous_depth != 8) {
        if (!create_palette_buffers())
            graphics_fatal("ENGINE 2D: Error to Create PALETTE table");
        if (!build_ghost_table())
            graphics_fatal("ENGINE 2D: Error to Create GHOST table");
        if (!create_depth_tables())
            graphics_fatal("ENGINE 2D: Error to Create DEPTH table");
        made_8bit_tables = 1;
    } else if (depth > 8 && previous_depth == 8) {
        free_palette_tables();
        free_ghost_table();
    }
    // The 16-bit table is made the first time 16 bits is reached, whatever the previous depth.
    if (depth == 16 && !rgb565_to_32_table && !create_depth_tables())
        graphics_fatal("ENGINE 2D: Error to Create DEPTH table");
    previous_depth = depth;
    return made_8bit_tables;
}

void free_all_color_tables(void)
{
    free_palette_tables();
    free_ghost_table();
    free_depth_tables();
    // Resetting the depth means that the next update at 8 bits rebuilds every table.
    previous_depth = 0;
}
