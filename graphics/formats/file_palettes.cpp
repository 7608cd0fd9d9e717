/*
 * Decides how a graphic file's palette block changes the active palette. take_file_palette adopts
 * the first such block through adopt_palette. Under a forced palette it keeps later blocks in
 * file_palette, prepares the remap table and reports by checksum whether the table is needed.
 */
#include "graphics/formats/file_palettes.h"

#include <string.h>

#include "graphics/video/fades.h"
#include "graphics/formats/graphic_file_io.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"

uint32_t forced_palette_checksum;

void adopt_palette(const uint8_t* rgb)
{
    // The fade to black comes before the copy, so the palette is swapped while the screen is
    // black; the pending flags leave the upload and the ghost-table rebuild for later.
    fade_to_black_now();
    memcpy(active_palette, rgb, PALETTE_BYTES);
    palette_changed = 1;
    palette_loaded = 1;
    palette_flags.upload_pending = 1;
    palette_flags.ghost_rebuild_pending = 1;
    start_fade_in();
}

// Components in 0..255: 6-bit ones times 4 in 8-bit arithmetic, as stored
// otherwise.
static void scale_palette(const uint8_t* raw, bool six_bit, uint8_t* out)
{
    for (int32_t i = 0; i < PALETTE_BYTES; ++i)
        out[i] = six_bit ? (uint8_t)(raw[i] * 4) : raw[i];
}

bool take_file_palette(const uint8_t* raw, bool six_bit, uint8_t* local)
{
    if (screen_depth() != 8 || !active_palette || !file_palette) {
        scale_palette(raw, six_bit, local);
        return false;
    }
    bool forced = palette_flags.palette_forced != 0;
    if (!palette_loaded) {
        memcpy(file_palette, raw, PALETTE_BYTES);
        uint8_t rgb[PALETTE_BYTES];
        scale_palette(raw, six_bit, rgb);
        adopt_palette(rgb);
    } else if (forced) {
        memcpy(file_palette, raw, PALETTE_BYTES);
    }
    if (!forced)
        return false;
    // file_palette ends in 0..63 either way (8-bit 252 becomes 63), so its checksum and remap
    // table follow the 6-bit rule.
    if (!six_bit) {
        for (int32_t i = 0; i < PALETTE_BYTES; ++i)
            file_palette[i] /= 4;
    }
    build_remap_table(file_palette);
    return palette_checksum6(file_palette) != forced_palette_checksum;
}
