/*
 * Loads and saves MAP files. map_load_stream reads the 8-byte header, the width, height and code,
 * the description field, then, for 8-bit variants, the palette block and the skipped color ranges,
 * and finally the flags. It hands the points and pixels to read_file_graphic and stores the result
 * in the given code of file 0. script_save_map writes the same layout in the same order, for a
 * graphic whose depth matches the screen.
 */
#include "graphics/formats/map_file.h"

#include "graphics/resources/collections.h"
#include "file_layer.h"
#include "graphics/formats/file_palettes.h"
#include "graphics/color/graphic_conversion.h"
#include "graphics/formats/graphic_file_io.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/formats/single_graphic_load.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"

int32_t map_load_stream(FILE* stream, int32_t code, const char* filename)
{
    struct file_reader r;
    struct graphic_variant variant;
    // The 8-byte file header followed by the 8 fixed bytes: width and height (le16) at offsets 8
    // and 10, and the map code (le32) at offset 12.
    uint8_t header[GRAPHIC_HEADER_BYTES + 8];
    if (!reader_start(&r, stream))
        return ERR_MAP_OPEN;
    // A variant deeper than the screen is refused as a bad file instead of being converted down.
    if (!reader_read(&r, header, GRAPHIC_HEADER_BYTES) || !match_graphic_header(header, "map", &variant) ||
        variant.depth > screen_depth())
        return ERR_BAD_MAP;
    // Zeroed first, so the bytes the variant's field does not fill stay 0 in the text handed to
    // store_single_graphic.
    uint8_t description[GRAPHIC_DESCRIPTION_SIZE + 1] = {};
    if (!reader_read(&r, header + GRAPHIC_HEADER_BYTES, 8) || !reader_read(&r, description, variant.description_size))
        return ERR_BAD_MAP;
    int32_t width = read_le16(header + 8), height = read_le16(header + 10);
    int32_t map_code = read_le32(header + 12);
    bool remap = false;
    uint8_t palette[PALETTE_BYTES];
    if (variant.depth == 8) {
        uint8_t raw[PALETTE_BLOCK_BYTES];
        // Only the palette is used; the color ranges are passed over, but they must still be
        // present.
        if (!reader_read(&r, raw, sizeof raw) || !reader_skip(&r, COLOR_RANGE_BYTES))
            return ERR_BAD_MAP;
        // For other variants remap stays false and the palette is not filled.
        remap = take_file_palette(raw, true, palette);
    }
    uint8_t flag_bytes[2];
    if (!reader_read(&r, flag_bytes, 2))
        return ERR_BAD_MAP;
    int32_t flags = read_le16(flag_bytes);
    struct file_graphic_shape shape = {width, height, variant.depth, flags};
    struct graphic* g;
    // cut_short_ok is false, so a MAP file that ends inside its points or pixels fails with
    // ERR_BAD_MAP.
    int32_t error = read_file_graphic(&r, &shape, ERR_BAD_MAP, false, remap, palette, &g);
    if (error)
        return error;
    store_single_graphic(code, g, FPG0_MAP, map_code, (const char*)description, filename);
    return 0;
}

void script_load_map(struct host_context* hc)
{
    script_load_single(hc, "LOAD_MAP", map_load_stream);
}

void script_save_map(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t name_value = args[2];
    // Without a slot the function returns and pushes nothing here.
    struct graphic_slot* slot = checked_script_slot(hc, "SAVE_MAP", args[0], args[1]);
    if (!slot)
        return;
    const struct graphic* g = slot->graphic;
    int32_t depth = screen_depth();
    // A graphic kept from before a change of depth does not fit the variant
    // of the screen depth: nothing is written.
    if (g->depth != depth || !g->pixels)
        return script_push(hc, MIN_INT);
    const char* name = script_file_name(hc, name_value);
    // A name that is not a readable string leaves the stream null and takes the same failure path
    // as a file that cannot be created.
    struct file_writer w = {name ? open_file(name, 2, 1) : nullptr, true};
    if (!w.stream)
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_MAP", 3, script_file_name(hc, name_value));
    write_graphic_header(&w, "map", depth);
    write_le16(&w, (uint32_t)g->width);
    write_le16(&w, (uint32_t)g->height);
    write_le32(&w, (uint32_t)slot->map_code);
    write_text_field(&w, slot->description, GRAPHIC_DESCRIPTION_SIZE);
    // Only the 8-bit variant carries the palette block, which matches what the loader expects.
    if (depth == 8)
        write_palette_block(&w, active_palette);
    int32_t points = saved_point_count(g);
    // For example, 3 points with an alpha channel give the flags word 0x1003.
    write_le16(&w, (uint32_t)points | (g->alpha_channel ? GRAPHIC_FILE_ALPHA_FLAG : 0));
    write_control_points(&w, g, points);
    write_bytes(&w, g->pixels, g->byte_size);
    // A write that failed earlier only surfaces here, together with the close.
    if (!writer_finish(&w))
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_MAP", 3, script_file_name(hc, name_value));
    script_push(hc, 1);
}
