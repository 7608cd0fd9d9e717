// Script functions on fonts: loading, cloning, unloading, recoloring,
// measuring, and write_in_map, which turns a string into a graphic.
#include <stdint.h>
#include <string.h>

#include "file_layer.h"
#include "script_memory.h"
#include "text_fonts.h"
#include "text_functions.h"
#include "text_render.h"
#include "trv/script_errors.h"

namespace {

// The font argument at position 1; error 116 pushed when it is not a used slot.
struct font_record* checked_font(struct host_context* hc, const char* function, int32_t font)
{
    // Callers return at once on null, because the failure has already been reported with the
    // argument position fixed at 1.
    struct font_record* f = used_font(font);
    if (f == nullptr)
        script_fail(hc, ERR_BAD_FONT, function, 1, font);
    return f;
}

// The text argument of the measuring functions: null (min_int pushed, no
// error) for an offset outside script memory or an empty string above 255.
const char* measured_text(struct host_context* hc, int32_t value)
{
    char unused[2];
    const char* text = script_string(hc, value, 0, unused);
    // Values from 0 to 255 pass even when the string is empty. The unsigned cast makes a negative
    // value count as above 255; for example, -1 becomes 4294967295.
    if (text == nullptr || ((uint32_t)value > 255u && text[0] == '\0')) {
        script_push(hc, MIN_INT);
        return nullptr;
    }
    return text;
}

// Every pixel v of an 8-bit graphic becomes the low byte of table[v].
void map_through_table(struct graphic* g, const int32_t* table)
{
    // Missing maps and maps that are not 8-bit are skipped silently, so a font held at 16 or 32
    // bits is left unchanged.
    if (g == nullptr || g->depth != 8)
        return;
    uint8_t* p = (uint8_t*)g->pixels;
    for (int32_t k = 0; k < g->pixel_count; ++k)
        p[k] = (uint8_t)table[p[k]];
}

// Replaces from by to in a font's map and, with mode 1, in its texts.
void recolor_font(int32_t font, int32_t from, int32_t to, int32_t mode)
{
    // replace_graphic_color itself skips a map whose depth differs from the screen depth. Texts
    // are walked only with mode 1 and when at least one text exists.
    replace_graphic_color(text_state.fonts[font].map, from, to);
    if (mode == 1 && text_state.text_count > 0)
        recolor_font_texts(font, from, to);
}

} // namespace

// Pops the name, takes a free slot (the list grows if needed), reads the file straight into that
// slot and pushes the slot number. read_fnt writes the slot only on success, so a failed read
// leaves the slot unused.
void script_load_fnt(struct host_context* hc)
{
    int32_t value = script_pop(hc);
    char unused[2];
    const char* name = script_string(hc, value, 0, unused);
    // A bad name offset falls back to the empty name, so the error reports still have a string to
    // show.
    if (name == nullptr)
        name = "";
    int32_t slot = find_free_font_slot();
    if (slot < 0) {
        script_fail_file(hc, ERR_FONT_LIST_FULL, "LOAD_FNT", 1, name);
        return;
    }
    FILE* stream = open_file(name, 1, 1);
    if (stream == nullptr) {
        script_fail_file(hc, ERR_FNT_OPEN, "LOAD_FNT", 1, name);
        return;
    }
    int32_t error = read_fnt(stream, &text_state.fonts[slot], name);
    close_file(stream);
    if (error != 0) {
        script_fail_file(hc, error, "LOAD_FNT", 1, name);
        return;
    }
    // fonts_loaded counts the slots in use; unload_font lowers it again.
    text_state.fonts_loaded += 1;
    script_push(hc, slot);
}

// Copies the whole record, including the name and glyph table, but gives the copy its own pixel
// buffer, so unloading either font never frees the other's map.
void script_clone_fnt(struct host_context* hc)
{
    int32_t font = script_pop(hc);
    if (checked_font(hc, "CLONE_FNT", font) == nullptr)
        return;
    int32_t slot = find_free_font_slot();
    if (slot < 0) {
        script_fail(hc, ERR_FONT_LIST_FULL, "CLONE_FNT", 1, font);
        return;
    }
    // Growing the list may have moved the source.
    const struct font_record* from = &text_state.fonts[font];
    struct graphic* map = nullptr;
    // A font without a map is cloned with a null map.
    if (from->map) {
        map = text_device()->new_graphic(from->map->width, from->map->height, from->map->depth);
        if (map == nullptr) {
            script_fail(hc, ERR_NO_MEMORY, "CLONE_FNT", 1, font);
            return;
        }
        // Both maps share width, height and depth, so the source's byte_size fits the new buffer.
        memcpy(map->pixels, from->map->pixels, (size_t)from->map->byte_size);
    }
    struct font_record* to = &text_state.fonts[slot];
    *to = *from;
    // Replaces the map pointer that came with the record copy, so the two fonts do not share one
    // graphic.
    to->map = map;
    to->in_use = 1;
    text_state.fonts_loaded += 1;
    script_push(hc, slot);
}

void script_unload_fnt(struct host_context* hc)
{
    int32_t font = script_pop(hc);
    if (font < 0 || font >= text_state.font_capacity) {
        script_fail(hc, ERR_BAD_FONT, "UNLOAD_FNT", 1, font);
        return;
    }
    // Font 0 means every font but 0: with a capacity of 8, slots 1 to 7 are tried. Unused slots
    // are skipped without error, and the count of fonts actually unloaded is pushed.
    int32_t first = font == 0 ? 1 : font, last = font == 0 ? text_state.font_capacity - 1 : font;
    int32_t unloaded = 0;
    for (int32_t k = first; k <= last; ++k) {
        if (used_font(k)) {
            unload_font(k);
            ++unloaded;
        }
    }
    script_push(hc, unloaded);
}

void script_convert_fnt_palette(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    // At any depth other than 8 the call pushes 0 before the font is checked, so a bad font number
    // raises no error there.
    if (screen_depth_now() != 8) {
        script_push(hc, 0);
        return;
    }
    if (checked_font(hc, "CONVERT_FNT_PALETTE", args[0]) == nullptr)
        return;
    // The table's 256 entries and the cell after them, as scripts have
    // always been asked to provide.
    const int32_t* table = script_ints(hc, args[1], 257);
    if (table == nullptr) {
        script_fail(hc, ERR_BAD_ARRAY, "CONVERT_FNT_PALETTE", 2, args[1]);
        return;
    }
    // The mode (0 or 1) is checked only after the font and the table, so a bad table is reported
    // even when the mode is also bad.
    if (args[2] != 0 && args[2] != 1) {
        script_push(hc, MIN_INT);
        return;
    }
    // With mode 1, each text drawn with this font has its source graphic remapped as well.
    map_through_table(text_state.fonts[args[0]].map, table);
    if (args[2] == 1)
        for (int32_t k = 0; k < text_state.text_capacity; ++k)
            if (text_state.texts[k].in_use && text_state.texts[k].font == args[0])
                map_through_table(text_state.texts[k].entry.source, table);
    script_push(hc, 1);
}

void script_fnt_set_color(struct host_context* hc)
{
    int32_t args[6];
    script_pop_args(hc, args, 6);
    // The arguments are the font, the color being replaced (range-checked as argument 2), the red,
    // green and blue parts, and the mode.
    if (checked_font(hc, "FNT_SET_COLOR", args[0]) == nullptr || !check_color_range(hc, "FNT_SET_COLOR", 2, args[1]))
        return;
    if (args[5] != 0 && args[5] != 1) {
        script_push(hc, MIN_INT);
        return;
    }
    struct graphics_device_table* device = text_device();
    const int32_t depth = screen_depth_now(), r = args[2], g = args[3], b = args[4];
    int32_t with = 0;
    // Chooses the replacement by screen depth: the nearest palette index at 8, packed RGB at 16,
    // and at 32 packed RGBA with alpha 255, except that r=g=b=0 uses pack_rgb(0,0,0). If a needed
    // packer is missing, or the depth is another value, with stays 0.
    if (depth == 8)
        with = device->find_nearest_color(r, g, b);
    else if (depth == 16 && device->pack_rgb)
        with = device->pack_rgb(r, g, b);
    else if (depth == 32 && device->pack_rgb && device->pack_rgba)
        with = r + g + b == 0 ? device->pack_rgb(0, 0, 0) : device->pack_rgba(r, g, b, 255);
    // 1 is pushed even when replace_graphic_color skipped the map because of a depth mismatch.
    recolor_font(args[0], args[1], with, args[5]);
    script_push(hc, 1);
}

void script_fnt_set_pixel(struct host_context* hc)
{
    int32_t args[4];
    script_pop_args(hc, args, 4);
    // The arguments are the font, the old color, the new color and the mode; both colors are
    // range-checked.
    if (checked_font(hc, "FNT_SET_PIXEL", args[0]) == nullptr || !check_color_range(hc, "FNT_SET_PIXEL", 2, args[1]) ||
        !check_color_range(hc, "FNT_SET_PIXEL", 3, args[2]))
        return;
    if (args[3] != 0 && args[3] != 1) {
        script_push(hc, MIN_INT);
        return;
    }
    recolor_font(args[0], args[1], args[2], args[3]);
    script_push(hc, 1);
}

void script_get_fnt_strwidth(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    // The text has no length limit other than its terminating NUL, and measure_text caps the width
    // at INT32_MAX.
    if (checked_font(hc, "GET_FNT_STRWIDTH", args[0]) == nullptr)
        return;
    const char* text = measured_text(hc, args[1]);
    if (text)
        script_push(hc, measure_text(args[0], text, INT32_MAX));
}

void script_get_fnt_strheight(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    if (checked_font(hc, "GET_FNT_STRHEIGHT", args[0]) == nullptr)
        return;
    // The string is only checked for validity; the height pushed is the font's, whatever the text.
    if (measured_text(hc, args[1]))
        script_push(hc, text_state.fonts[args[0]].height);
}

void script_write_in_map(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    const int32_t font = args[0], align = args[2];
    if (checked_font(hc, "WRITE_IN_MAP", font) == nullptr)
        return;
    // The alignment must lie in 0..8; anything else is a reported error, unlike the silent MIN_INT
    // failures that follow.
    if (align < 0 || align > 8) {
        script_fail(hc, ERR_BAD_ALIGN, "WRITE_IN_MAP", 3, align);
        return;
    }
    struct graphics_device_table* device = text_device();
    // A font of an earlier screen depth cannot be copied into a graphic of
    // this one.
    if (text_state.fonts[font].depth != text_state.depth) {
        script_push(hc, MIN_INT);
        return;
    }
    // A free code in file 0 is looked up first; 0 means no code is free.
    const int32_t code = device->find_free_fpg0_code(0);
    char unused[2];
    const char* text = script_string(hc, args[1], 0, unused);
    if (code == 0 || text == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // Copies at most 259 bytes plus a NUL, and both measuring and drawing stop at the buffer size,
    // so a longer script string is cut.
    char work[260] = {};
    strncpy(work, text, sizeof work - 1);
    const int32_t w = measure_text(font, work, (int32_t)sizeof work), h = text_state.fonts[font].height;
    // An empty string, or a font of zero height, gives MIN_INT without an error.
    if (w < 1 || h < 1) {
        script_push(hc, MIN_INT);
        return;
    }
    struct graphic* g = device->new_graphic(w, h, text_state.depth);
    if (g == nullptr) {
        script_fail(hc, ERR_NO_MEMORY, "WRITE_IN_MAP", 1, font);
        return;
    }
    set_centre_by_align(g, align);
    // For font 0 at 8 bits, the system font is recolored before drawing whenever the
    // palette_changed flag is set.
    if (font == 0 && text_state.depth == 8 && device->palette_changed && *device->palette_changed)
        recolor_system_font();
    draw_glyphs(g, font, work, (int32_t)sizeof work);
    // Only a store result of 1 hands g on. Any other result frees it and pushes MIN_INT.
    if (device->store_fpg0_graphic(0, code, g) != 1) {
        device->free_graphic(g);
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, code);
}
