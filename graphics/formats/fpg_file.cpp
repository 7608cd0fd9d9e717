/*
 * Loads and saves FPG collections. open_fpg_source reads the header and, for 8-bit files, the
 * palette block through take_file_palette. read_entry then takes each entry's fixed fields, and
 * the body is either skipped or read by read_file_graphic and placed in fpg_list by store_entry.
 * Loading a whole file and loading one code share this path; the second stops at the first match.
 * Saving writes the variant of the current screen depth and only the graphics of that depth, in
 * code order.
 */
#include "graphics/formats/fpg_file.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/resources/collections.h"
#include "file_layer.h"
#include "graphics/formats/file_palettes.h"
#include "graphics/color/graphic_conversion.h"
#include "graphics/formats/graphic_file_io.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"

// What an FPG file says before its entries.
struct fpg_source {
    struct file_reader reader;
    // Depth and text-field sizes of this file's variant; read_entry derives each entry's fixed
    // length from it.
    struct graphic_variant variant;
    bool remap;                     // 8-bit pixels go through remap_table
    uint8_t palette[PALETTE_BYTES]; // 8-bit colors for a deeper screen
};

// The fixed fields of one entry.
struct fpg_entry {
    int32_t code;
    struct file_graphic_shape shape;
    char description[GRAPHIC_DESCRIPTION_SIZE];
    char filename[GRAPHIC_FILENAME_SIZE];
};

// ENTRY_END means fewer than four bytes remain; ENTRY_BAD means an entry started but its fixed
// fields are cut off.
enum entry_outcome { ENTRY_READ, ENTRY_END, ENTRY_BAD };

// Header, variant, depth and palette block. 0 or the error to report.
static int32_t open_fpg_source(FILE* stream, struct fpg_source* src)
{
    uint8_t header[GRAPHIC_HEADER_BYTES];
    // An unopenable stream is ERR_FPG_OPEN, and a bad header is ERR_BAD_FPG. A header deeper than
    // the screen is also ERR_BAD_FPG, so a 16-bit file is refused on an 8-bit screen.
    if (!reader_start(&src->reader, stream))
        return ERR_FPG_OPEN;
    if (!reader_read(&src->reader, header, sizeof header) || !match_graphic_header(header, "fpg", &src->variant) ||
        src->variant.depth > screen_depth())
        return ERR_BAD_FPG;
    src->remap = false;
    if (src->variant.depth == 8) {
        uint8_t raw[PALETTE_BLOCK_BYTES];
        // The color-range block after the palette is skipped unread, and the palette is always
        // passed as 6-bit components.
        if (!reader_read(&src->reader, raw, sizeof raw) || !reader_skip(&src->reader, COLOR_RANGE_BYTES))
            return ERR_BAD_FPG;
        src->remap = take_file_palette(raw, true, src->palette);
    }
    return 0;
}

// A text field read whole and cut to what the slot keeps.
static void cut_text(char* out, size_t out_size, const uint8_t* field, int32_t field_size)
{
    // strnlen stops at the field's end when the field holds no zero byte; the copy is then cut to
    // out_size - 1 and always terminated.
    size_t length = strnlen((const char*)field, (size_t)field_size);
    if (length > out_size - 1)
        length = out_size - 1;
    memcpy(out, field, length);
    out[length] = 0;
}

static enum entry_outcome read_entry(struct fpg_source* src, struct fpg_entry* e)
{
    // Sized for the largest variant: 4+4+256+260+12 = 536 bytes. The classic variant reads only
    // 8+32+12+12 = 64.
    uint8_t buffer[4 + 4 + 256 + 260 + 12];
    // Fewer than four bytes left is a normal end; four or more but fewer than fixed is a damaged
    // entry.
    if (reader_left(&src->reader) < 4)
        return ENTRY_END;
    const struct graphic_variant* v = &src->variant;
    int32_t fixed = 8 + v->description_size + v->filename_size + 12;
    if (!reader_read(&src->reader, buffer, fixed))
        return ENTRY_BAD;
    // The second four bytes are read but not used.
    e->code = read_le32(buffer);
    cut_text(e->description, sizeof e->description, buffer + 8, v->description_size);
    cut_text(e->filename, sizeof e->filename, buffer + 8 + v->description_size, v->filename_size);
    const uint8_t* sizes = buffer + 8 + v->description_size + v->filename_size;
    e->shape.width = read_le32(sizes);
    e->shape.height = read_le32(sizes + 4);
    e->shape.flags = read_le32(sizes + 8);
    e->shape.depth = v->depth;
    return ENTRY_READ;
}

// Passes over an entry that is not wanted; false when its length cannot be
// right (negative or past the end), which ends the file.
static bool skip_entry(struct fpg_source* src, const struct fpg_entry* e)
{
    const struct file_graphic_shape* shape = &e->shape;
    if (shape->width < 0 || shape->height < 0)
        return false;
    // Width x height x bytes may not fit 64 bits: a row count past what the
    // file holds is refused before multiplying.
    int64_t row = (int64_t)shape->width * (shape->depth / 8);
    // Width 320 at 16 bits gives a row of 640 bytes; with 64000 bytes left, any height above 100
    // is refused. A zero width skips only the points.
    if (row > 0 && shape->height > reader_left(&src->reader) / row)
        return false;
    int64_t points = shape->flags & GRAPHIC_FILE_MAX_POINTS;
    return reader_skip(&src->reader, 4 * points + row * shape->height);
}

// Puts a loaded graphic at (file, code); a graphic already there is freed and
// counted out first, so a code repeated in one file is counted once.
static void store_entry(int32_t file, const struct fpg_entry* e, struct graphic* g)
{
    struct fpg_record* record = &fpg_list[file];
    struct graphic_slot* slot = &record->slots[e->code];
    // map_count is lowered here according to empty_slot and raised once below, so the net change
    // depends on what the slot held.
    if (empty_slot(slot))
        record->map_count--;
    slot->code = e->code;
    slot->map_code = e->code;
    memcpy(slot->description, e->description, sizeof slot->description);
    memcpy(slot->filename, e->filename, sizeof slot->filename);
    slot->graphic = g;
    record->map_count++;
}

static bool code_in_collection(int32_t code)
{
    // Codes run 1..FPG_SLOTS-1; 0 and negatives fall outside.
    return code >= 1 && code < FPG_SLOTS;
}

int32_t fpg_load_stream(FILE* stream, int32_t file)
{
    struct fpg_source src;
    int32_t error = open_fpg_source(stream, &src);
    if (error)
        return error;
    // Slots are prepared only after the header is accepted, so a file refused there leaves the
    // number untouched.
    if (!prepare_fpg_slots(file))
        return ERR_NO_MEMORY;
    for (;;) {
        struct fpg_entry e;
        enum entry_outcome outcome = read_entry(&src, &e);
        if (outcome == ENTRY_END)
            break;
        if (outcome == ENTRY_BAD)
            return ERR_BAD_FPG;
        if (!code_in_collection(e.code)) {
            // An entry that cannot be skipped ends the load with what was read so far, and success
            // is still returned.
            if (!skip_entry(&src, &e))
                break;
            continue;
        }
        struct graphic* g;
        // A failing graphic returns at once, before the record is marked in use or counted in
        // fpgs_loaded.
        if ((error = read_file_graphic(&src.reader, &e.shape, ERR_BAD_FPG, true, src.remap, src.palette, &g)) != 0)
            return error;
        store_entry(file, &e, g);
    }
    fpgs_loaded++;
    fpg_list[file].in_use = 1;
    return 0;
}

int32_t fpg_load_one_stream(FILE* stream, int32_t file, int32_t code, int32_t* result)
{
    *result = 0;
    struct fpg_source src;
    int32_t error = open_fpg_source(stream, &src);
    if (error)
        return error;
    struct fpg_record* record = &fpg_list[file];
    // Existing slots are kept, so the one graphic joins whatever the collection already holds.
    if (!record->slots) {
        record->slots = (struct graphic_slot*)calloc(FPG_SLOTS, sizeof(struct graphic_slot));
        if (!record->slots)
            return ERR_NO_MEMORY;
        record->map_count = 0;
    }
    for (;;) {
        struct fpg_entry e;
        enum entry_outcome outcome = read_entry(&src, &e);
        // Reaching the end, or an entry whose code is outside 1..FPG_SLOTS-1, ends the search with
        // result 0.
        if (outcome == ENTRY_END || (outcome == ENTRY_READ && !code_in_collection(e.code)))
            return 0;
        if (outcome == ENTRY_BAD)
            return ERR_BAD_FPG;
        if (e.code != code) {
            if (!skip_entry(&src, &e))
                return 0;
            continue;
        }
        struct graphic* g;
        if ((error = read_file_graphic(&src.reader, &e.shape, ERR_BAD_FPG, true, src.remap, src.palette, &g)) != 0)
            return error;
        store_entry(file, &e, g);
        // The collection exists from its first graphic on, counted like a
        // loaded one so that unloading it balances.
        if (!record->in_use) {
            record->in_use = 1;
            fpgs_loaded++;
        }
        *result = code;
        return 0;
    }
}

void script_load_fpg(struct host_context* hc)
{
    int32_t name_value = script_pop(hc);
    // The number is chosen before the file is opened, so a full list is reported even when the
    // name is bad.
    int32_t file = choose_fpg_number();
    if (file < 0)
        return script_fail_file(hc, ERR_FPG_LIST_FULL, "LOAD_FPG", 1, script_file_name(hc, name_value));
    const char* name = script_file_name(hc, name_value);
    // A name that does not resolve to a string is reported as an open failure.
    FILE* stream = name ? open_file(name, 1, 1) : nullptr;
    if (!stream)
        return script_fail_file(hc, ERR_FPG_OPEN, "LOAD_FPG", 1, script_file_name(hc, name_value));
    int32_t error = fpg_load_stream(stream, file);
    close_file(stream);
    if (error)
        return script_fail_file(hc, error, "LOAD_FPG", 1, script_file_name(hc, name_value));
    script_push(hc, file);
}

void script_load_fpg_map(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t name_value = args[0], file = args[1], code = args[2];
    // Arguments are checked in position order, file before graph, and both before the file is
    // opened.
    if (file < 0 || file >= count_fpgs())
        return script_fail(hc, ERR_BAD_FILE, "LOAD_FPG_MAP", 2, file);
    if (!code_in_collection(code))
        return script_fail(hc, ERR_BAD_GRAPH, "LOAD_FPG_MAP", 3, code);
    const char* name = script_file_name(hc, name_value);
    FILE* stream = name ? open_file(name, 1, 1) : nullptr;
    if (!stream)
        return script_fail_file(hc, ERR_FPG_OPEN, "LOAD_FPG_MAP", 1, script_file_name(hc, name_value));
    int32_t result;
    int32_t error = fpg_load_one_stream(stream, file, code, &result);
    close_file(stream);
    if (error)
        return script_fail_file(hc, error, "LOAD_FPG_MAP", 1, script_file_name(hc, name_value));
    script_push(hc, result);
}

static void write_entry(struct file_writer* w, const struct graphic_slot* slot)
{
    const struct graphic* g = slot->graphic;
    // The point count is clamped so it fits the flag field. The layout mirrors read_entry: code, a
    // zero word, description, filename, width, height, flags (points plus the alpha flag), then
    // points and pixels.
    int32_t points = saved_point_count(g);
    write_le32(w, (uint32_t)slot->code);
    write_le32(w, 0);
    write_text_field(w, slot->description, GRAPHIC_DESCRIPTION_SIZE);
    write_text_field(w, slot->filename, GRAPHIC_FILENAME_SIZE);
    write_le32(w, (uint32_t)g->width);
    write_le32(w, (uint32_t)g->height);
    write_le32(w, (uint32_t)points | (g->alpha_channel ? GRAPHIC_FILE_ALPHA_FLAG : 0));
    write_control_points(w, g, points);
    write_bytes(w, g->pixels, g->byte_size);
}

void script_save_fpg(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t file = args[0], name_value = args[1];
    if (file < 0 || file >= count_fpgs())
        return script_fail(hc, ERR_BAD_FILE, "SAVE_FPG", 1, file);
    const struct fpg_record* record = &fpg_list[file];
    // An empty collection pushes 0 without creating the file.
    if (record->map_count == 0)
        return script_push(hc, 0);
    const char* name = script_file_name(hc, name_value);
    // The writer starts with ok set; a failed write clears it, and writer_finish reports that
    // after closing.
    struct file_writer w = {name ? open_file(name, 2, 1) : nullptr, true};
    if (!w.stream)
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_FPG", 2, script_file_name(hc, name_value));
    int32_t depth = screen_depth();
    write_graphic_header(&w, "fpg", depth);
    // Only an 8-bit save carries a palette block.
    if (depth == 8)
        write_palette_block(&w, active_palette);
    // A graphic kept from before a change of depth would not match the
    // variant: it is left out.
    for (int32_t code = 1; record->slots && code < FPG_SLOTS; ++code) {
        const struct graphic_slot* slot = &record->slots[code];
        if (slot->graphic && slot->graphic->pixels && slot->graphic->depth == depth)
            write_entry(&w, slot);
    }
    if (!writer_finish(&w))
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_FPG", 2, script_file_name(hc, name_value));
    script_push(hc, 1);
}
