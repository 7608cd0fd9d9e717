/*
 * Reads palettes from PAL files, from FPG, FNT and MAP files of the 8-bit variants, and from PCX
 * pictures, and backs the load_pal, force_pal and save_pal script functions. pal_read_stream
 * matches the first seven bytes against places to find a 6-bit palette at a fixed offset, and
 * otherwise falls back to a PCX picture's tail. load_palette_file keeps the result in file_palette
 * and forced_palette_checksum, and adopts it only when it differs from the active palette. The
 * script functions act only on an 8-bit screen with both palettes present.
 */
#include "graphics/formats/pal_file.h"

#include <string.h>

#include "file_layer.h"
#include "graphics/formats/file_palettes.h"
#include "graphics/formats/graphic_file_io.h"
#include "graphics/core/graphics_state.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"

// 8 header bytes + 768 palette bytes + 576 color-range bytes = 1352.
#define PAL_PREFIX_BYTES 1352 // header, palette and color ranges of a PAL file
// The plane count in a PCX header.
#define PCX_PLANES_OFFSET 65

// Files whose first seven bytes name where their 6-bit palette is.
struct palette_place {
    const char* magic; // 7 bytes
    int32_t offset;
};

// For MAP files the palette follows the header, the 8 bytes of sizes and code, and the
// description: 48 leaves a 32-byte description, and 272 leaves a 256-byte one.
static const struct palette_place places[] = {
    // clang-format off
    {"pal\x1A\x0D\x0A", 8},   // each magic ends with the string's NUL
    {"fpg\x1A\x0D\x0A", 8},
    {"fpg\x1A\x0D\x08", 8},
    {"fnt\x1A\x0D\x0A", 8},
    {"fnt\x1A\x0D\x08", 8},
    {"map\x1A\x0D\x0A", 48},
    {"map\x1A\x0D\x08", 272},
    // clang-format on
};

int32_t pal_read_stream(FILE* stream, uint8_t rgb[PALETTE_BYTES], uint32_t* checksum)
{
    struct file_reader r;
    uint8_t prefix[PAL_PREFIX_BYTES];
    if (!reader_start(&r, stream))
        return ERR_NO_PALETTE;
    // A shorter file is read whole; length then bounds every later check. For example, a 100-byte
    // file fails every tag, since each needs offset + 768 bytes.
    int64_t length = r.size < PAL_PREFIX_BYTES ? r.size : PAL_PREFIX_BYTES;
    if (!reader_read(&r, prefix, length))
        return ERR_NO_PALETTE;
    for (const struct palette_place& place : places) {
        // The length test keeps memcmp from reading past the bytes that were actually read.
        if (length < 7 || memcmp(prefix, place.magic, 7) != 0)
            continue;
        // A matching tag without room for a whole palette fails at once; the PCX path is not
        // tried.
        if (place.offset + PALETTE_BYTES > length)
            return ERR_NO_PALETTE;
        const uint8_t* six_bit = prefix + place.offset;
        // Each 6-bit component is scaled to 0..255 by 4, so 63 becomes 252.
        for (int32_t i = 0; i < PALETTE_BYTES; ++i)
            rgb[i] = (uint8_t)(six_bit[i] * 4);
        *checksum = palette_checksum6(six_bit);
        return 0;
    }
    // A PCX picture (run-length, 8 bits, one plane) keeps 8-bit colors in
    // its last 768 bytes.
    if (length <= PCX_PLANES_OFFSET || prefix[2] != 1 || prefix[3] != 8 || prefix[PCX_PLANES_OFFSET] != 1 ||
        r.size < PALETTE_BYTES || !reader_seek(&r, r.size - PALETTE_BYTES) || !reader_read(&r, rgb, PALETTE_BYTES))
        return ERR_NO_PALETTE;
    // PCX colors are 8-bit: dividing by 4 (255 becomes 63) gives the 6-bit values the checksum
    // rule expects, while rgb keeps the full values.
    uint8_t six_bit[PALETTE_BYTES];
    for (int32_t i = 0; i < PALETTE_BYTES; ++i)
        six_bit[i] = (uint8_t)(rgb[i] / 4);
    *checksum = palette_checksum6(six_bit);
    return 0;
}

// load_pal on an 8-bit screen: 1 when the palette changed, MIN_INT when it
// was already equal or after a reported error.
static int32_t load_palette_file(struct host_context* hc, int32_t name_value)
{
    // While a palette is forced, load_pal is refused with a reported error.
    if (palette_flags.palette_forced) {
        script_report_file(hc, ERR_PALETTE_FORCED, "LOAD_PAL", 1, script_file_name(hc, name_value));
        return MIN_INT;
    }
    const char* name = script_file_name(hc, name_value);
    FILE* stream = name ? open_file(name, 1, 1) : nullptr;
    if (!stream) {
        script_report_file(hc, ERR_PAL_OPEN, "LOAD_PAL", 1, script_file_name(hc, name_value));
        return MIN_INT;
    }
    uint8_t rgb[PALETTE_BYTES];
    uint32_t checksum;
    int32_t error = pal_read_stream(stream, rgb, &checksum);
    // The stream is closed before the error is handled, so every path after a successful open
    // closes it.
    close_file(stream);
    if (error) {
        script_report_file(hc, error, "LOAD_PAL", 1, script_file_name(hc, name_value));
        return MIN_INT;
    }
    // These are stored even when the new palette equals the active one.
    memcpy(file_palette, rgb, PALETTE_BYTES);
    forced_palette_checksum = checksum;
    // An equal palette is not adopted again, and the result is MIN_INT.
    if (memcmp(file_palette, active_palette, PALETTE_BYTES) == 0)
        return MIN_INT;
    adopt_palette(file_palette);
    return 1;
}

static bool palette_screen(void)
{
    return screen_depth() == 8 && active_palette && file_palette;
}

void script_load_pal(struct host_context* hc)
{
    int32_t name_value = script_pop(hc);
    script_push(hc, palette_screen() ? load_palette_file(hc, name_value) : MIN_INT);
}

void script_force_pal(struct host_context* hc)
{
    int32_t name_value = script_pop(hc);
    if (!palette_screen())
        return script_push(hc, MIN_INT);
    // The flag is cleared so that load_palette_file does not refuse the load. A name value of 0
    // only lifts the force and pushes 1.
    palette_flags.palette_forced = 0;
    if (name_value == 0)
        return script_push(hc, 1);
    int32_t result = load_palette_file(hc, name_value);
    // The flag is set again whether or not the load succeeded.
    palette_flags.palette_forced = 1;
    script_push(hc, result);
}

void script_save_pal(struct host_context* hc)
{
    int32_t name_value = script_pop(hc);
    const char* name = script_file_name(hc, name_value);
    // A name that is not a readable string, or one without the PAL extension, pushes MIN_INT
    // without reporting an error.
    if (!palette_screen() || !name || match_extension(name, "PAL") != 0)
        return script_push(hc, MIN_INT);
    struct file_writer w = {open_file(name, 2, 1), true};
    if (!w.stream)
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_PAL", 1, script_file_name(hc, name_value));
    // The first seven bytes equal the "pal" entry of places, so pal_read_stream reads the written
    // palette back from offset 8.
    static const uint8_t header[GRAPHIC_HEADER_BYTES] = {'p', 'a', 'l', 0x1A, 0x0D, 0x0A, 0, 0};
    write_bytes(&w, header, sizeof header);
    // 8 header bytes plus this block make exactly PAL_PREFIX_BYTES.
    write_palette_block(&w, active_palette);
    if (!writer_finish(&w))
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_PAL", 1, script_file_name(hc, name_value));
    script_push(hc, 1);
}
