/*
 * Keeps the 8-bit palette state: three palette buffers made and freed together, color writes from
 * scripts, a nearest-color search and the remap table built with it. Every change to the active
 * palette raises the upload and ghost-rebuild flags for other code to act on. set_palette and
 * get_palette do nothing until create_palette_buffers has succeeded.
 */
#include "graphics/color/palette.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/resources/collections.h"
#include "graphics/core/graphics_state.h"

uint8_t* active_palette;
uint8_t* file_palette;
uint8_t* output_palette;
struct palette_flag_bytes palette_flags;
uint8_t palette_loaded;
uint8_t palette_changed;

int32_t create_palette_buffers(void)
{
    // Existing buffers are freed first, so a repeat call does not leak them.
    free_palette_tables();
    active_palette = (uint8_t*)calloc(1, PALETTE_BYTES);
    file_palette = (uint8_t*)calloc(1, PALETTE_BYTES);
    output_palette = (uint8_t*)calloc(1, PALETTE_BYTES);
    if (!active_palette || !file_palette || !output_palette) {
        // If any allocation fails, all three are freed so that no partial set remains.
        free_palette_tables();
        return 0;
    }
    // Only the active palette starts from the default; the other two stay zeroed.
    memcpy(active_palette, default_palette, PALETTE_BYTES);
    return 1;
}

void free_palette_tables(void)
{
    free(active_palette);
    free(file_palette);
    free(output_palette);
    active_palette = file_palette = output_palette = nullptr;
}

// A script component: its absolute value modulo 64, in 8-bit units. The
// absolute value is taken in 64 bits so the most negative int is safe.
static int32_t six_bit_component(int32_t v)
{
    int64_t magnitude = v < 0 ? -(int64_t)v : (int64_t)v;
    // Example: -65 has magnitude 65, 65 % 64 = 1, and this gives 4; 63 gives 252.
    return (int32_t)(magnitude % 64) * 4;
}

int32_t set_palette_color(int32_t index, int32_t r, int32_t g, int32_t b)
{
    if (active_palette) {
        // The index is masked to 0..255, so 257 writes entry 1.
        uint8_t* entry = &active_palette[((uint32_t)index & 255u) * 3];
        entry[0] = (uint8_t)six_bit_component(r);
        entry[1] = (uint8_t)six_bit_component(g);
        entry[2] = (uint8_t)six_bit_component(b);
    }
    // The flags are raised even when there is no active palette to write.
    palette_flags.upload_pending = 1;
    palette_flags.ghost_rebuild_pending = 1;
    palette_changed = 1;
    return 1;
}

int32_t find_nearest_color(int32_t r, int32_t g, int32_t b)
{
    // Without an 8-bit screen there is no active palette; colors are then
    // matched against the palette an 8-bit screen starts with.
    const uint8_t* palette = active_palette ? active_palette : default_palette;
    int32_t tr = six_bit_component(r), tg = six_bit_component(g), tb = six_bit_component(b);
    int32_t best = 1, best_distance = INT32_MAX;
    // Entries 0 and 255 are never returned. Distance is the sum of absolute component differences,
    // and on a tie the lowest index is kept.
    for (int32_t i = 1; i <= 254; ++i) {
        const uint8_t* e = &palette[i * 3];
        int32_t distance = abs(tr - e[0]) + abs(tg - e[1]) + abs(tb - e[2]);
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return best;
}

int32_t build_remap_table(const uint8_t* palette)
{
    if (!palette)
        return 0;
    // Entry 0 of the remap table is not written here.
    for (int32_t i = 1; i < 256; ++i)
        remap_table[i] = (uint8_t)find_nearest_color(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
    return 1;
}

int32_t has_palette(int32_t flag)
{
    return flag != 0 && active_palette != nullptr;
}

int32_t set_palette(const uint8_t* palette)
{
    if (!palette || !active_palette)
        return 0;
    memcpy(active_palette, palette, PALETTE_BYTES);
    // Unlike set_palette_color, this does not set palette_changed, and it raises no flags when it
    // fails.
    palette_flags.upload_pending = 1;
    palette_flags.ghost_rebuild_pending = 1;
    return 1;
}

int32_t get_palette(uint8_t* out)
{
    if (!out || !active_palette)
        return 0;
    memcpy(out, active_palette, PALETTE_BYTES);
    return 1;
}
