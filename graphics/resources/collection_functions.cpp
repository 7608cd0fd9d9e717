/*
 * Implements the script calls that create, clone, query, fill and unload graphic collections,
 * working directly on the shared fpg_list records from collections.cpp. Each call pops its
 * arguments from the host stack and checks them in a fixed order. It then reports an error through
 * script_fail, pushes MIN_INT as a quiet refusal, or pushes its result. A graphic goes into a slot
 * only after clear_destination has freed any old one and counted it out, and map_count rises once
 * per stored graphic, keeping it in step with the filled slots. Copies go through copy_graphic,
 * which expects the screen depth, so callers check depth first.
 */
#include "graphics/resources/collection_functions.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/resources/collections.h"
#include "graphics/core/fills.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "trv/script_errors.h"
#include "graphics/core/placed_args.h"

// The run-time errors of these functions.

static bool file_in_range(int32_t file)
{
    // Only the index range is checked; the record may be unused or have no slot array.
    return file >= 0 && file < fpg_list_capacity;
}

// A collection that can be written or read: file 0 always has its array,
// other files only while in use.
static bool file_usable(int32_t file)
{
    // File 0's array is made at start-up and it counts as usable without in_use. A file from 1
    // needs both its array and in_use, so an array kept by unload_collection with keep_slots
    // cannot be written until the number is taken again.
    return file_in_range(file) && fpg_list[file].slots && (file == 0 || fpg_list[file].in_use);
}

// A copy of source at the screen depth with its size, points and pixels;
// the source has the screen depth (callers check it). Null on no memory.
struct graphic* copy_graphic(const struct graphic* source)
{
    // The copy is made fresh at the screen depth, so its pixel buffer matches the byte_size of a
    // source of that depth; this is why callers check the depth first.
    struct graphic* copy = new_graphic(source->width, source->height, screen_depth());
    if (!copy)
        return nullptr;
    // With no points the copy keeps the points array new_graphic gave it; otherwise that array is
    // replaced by an exact copy, e.g. 3 points copy 3 entries.
    if (source->point_count > 0) {
        size_t bytes = (size_t)source->point_count * sizeof(struct graphic_point);
        struct graphic_point* points = (struct graphic_point*)malloc(bytes);
        if (!points) {
            free_graphic(copy);
            return nullptr;
        }
        memcpy(points, source->points, bytes);
        // The new array is installed only after its allocation succeeded, so on failure the copy
        // is freed whole and the source is untouched.
        free(copy->points);
        copy->points = points;
        copy->point_count = source->point_count;
    }
    if (source->pixels)
        memcpy(copy->pixels, source->pixels, (size_t)source->byte_size);
    return copy;
}

// Copies both fixed-size text fields whole and then forces a terminator into the last byte, so a
// source without one still yields a bounded string.
static void copy_slot_texts(struct graphic_slot* to, const struct graphic_slot* from)
{
    memcpy(to->description, from->description, sizeof to->description);
    memcpy(to->filename, from->filename, sizeof to->filename);
    to->description[sizeof to->description - 1] = 0;
    to->filename[sizeof to->filename - 1] = 0;
}

void script_new_fpg(struct host_context* hc)
{
    // Takes the lowest unused number, growing the list if needed; a number whose array survived an
    // earlier unload has it emptied and reused by prepare_fpg_slots.
    int32_t file = choose_fpg_number();
    if (file < 0)
        return script_fail(hc, ERR_FPG_LIST_FULL, "NEW_FPG", 0, 0);
    if (!prepare_fpg_slots(file))
        return script_fail(hc, ERR_NO_MEMORY, "NEW_FPG", 0, 0);
    // in_use and fpgs_loaded are set only after the slots exist, so a failed preparation leaves
    // the number free.
    fpg_list[file].in_use = 1;
    fpgs_loaded++;
    script_push(hc, file);
}

// Frees what a destination slot holds before a new graphic goes in.
static void clear_destination(int32_t file, struct graphic_slot* slot)
{
    // map_count drops only when a graphic was actually freed, so the caller's later increment
    // keeps the count equal to the filled slots.
    if (empty_slot(slot))
        fpg_list[file].map_count--;
}

// Whether every graphic of a collection has the screen depth, so copies of
// the screen depth can take their bytes unchanged.
static bool collection_at_screen_depth(const struct graphic_slot* slots)
{
    // An empty slot passes; one graphic of another depth rejects the whole collection before
    // anything is copied.
    for (int32_t code = 0; code < FPG_SLOTS; ++code) {
        if (slots[code].graphic && slots[code].graphic->depth != screen_depth())
            return false;
    }
    return true;
}

void script_clone_fpg(struct host_context* hc)
{
    int32_t file = script_pop(hc);
    if (!file_in_range(file))
        return script_fail(hc, ERR_BAD_FILE, "CLONE_FPG", 1, file);
    // The target number is chosen before the source's contents are looked at, so a full list fails
    // even for an empty source.
    int32_t target = choose_fpg_number();
    if (target < 0)
        return script_fail(hc, ERR_FPG_LIST_FULL, "CLONE_FPG", 1, file);
    // A record with map_count 0 gives MIN_INT here, before file_usable is checked, whatever its
    // in_use.
    if (fpg_list[file].map_count == 0)
        return script_push(hc, MIN_INT);
    if (!file_usable(file) || !collection_at_screen_depth(fpg_list[file].slots))
        return script_fail(hc, ERR_BAD_FILE, "CLONE_FPG", 1, file);
    // Preparing the target empties and zeroes any array it kept and sets its map_count to 0 before
    // the copies are counted in.
    if (!prepare_fpg_slots(target))
        return script_fail(hc, ERR_NO_MEMORY, "CLONE_FPG", 0, 0);
    struct fpg_record* to = &fpg_list[target];
    const struct graphic_slot* from_slots = fpg_list[file].slots;
    // Codes keep their positions: graphic 7 of the source becomes graphic 7 of the target. The
    // loop runs only while the target's array is not the source's.
    for (int32_t code = 0; code < FPG_SLOTS && to->slots != from_slots; ++code) {
        const struct graphic_slot* from = &from_slots[code];
        if (!from->graphic)
            continue;
        struct graphic_slot* slot = &to->slots[code];
        clear_destination(target, slot);
        struct graphic* copy = copy_graphic(from->graphic);
        // A failed copy reports out of memory with the target not marked in use; copies made so
        // far stay in its array and are emptied when prepare_fpg_slots next takes that number.
        if (!copy)
            return script_fail(hc, ERR_NO_MEMORY, "CLONE_FPG", 0, 0);
        slot->code = from->code;
        slot->map_code = from->map_code;
        copy_slot_texts(slot, from);
        slot->graphic = copy;
        to->map_count++;
    }
    fpgs_loaded++;
    to->in_use = 1;
    script_push(hc, target);
}

void script_fpg_exists(struct host_context* hc)
{
    int32_t file = script_pop(hc);
    if (!file_in_range(file))
        return script_fail(hc, ERR_BAD_FILE, "FPG_EXISTS", 1, file);
    // Only in_use is reported; a number whose array was kept gives 0.
    script_push(hc, fpg_list[file].in_use ? 1 : 0);
}

void script_fpg_info(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t file = args[0], selector = args[1];
    if (!file_in_range(file))
        return script_fail(hc, ERR_BAD_FILE, "FPG_INFO", 1, file);
    const struct fpg_record* record = &fpg_list[file];
    // Selectors: 0 in use, 1 graphic count, 2 empty, 3 full; full means map_count 999, the number
    // of codes 1..999.
    switch (selector) {
    case 0: return script_push(hc, record->in_use ? 1 : 0);
    case 1: return script_push(hc, record->map_count);
    case 2: return script_push(hc, record->map_count == 0 ? 1 : 0);
    case 3: return script_push(hc, record->map_count == FPG_SLOTS - 1 ? 1 : 0);
    default: return script_fail(hc, ERR_BAD_SELECTOR, "FPG_INFO", 2, selector);
    }
}

void script_add_fpg_map(struct host_context* hc)
{
    int32_t args[4];
    script_pop_args(hc, args, 4);
    int32_t file = args[0], code = args[1], source_file = args[2], source_graph = args[3];
    const char* name = "ADD_FPG_MAP";
    // Copying within one file from a code below 1000 gives MIN_INT before any argument is checked.
    // Codes from 1000 pass graph_limit only in file 0, so only file 0 can copy within itself, from
    // its single graphics.
    if (source_file == file && source_graph < FPG0_SINGLE_FIRST)
        return script_push(hc, MIN_INT);
    if (!file_in_range(file) || !file_usable(file))
        return script_fail(hc, ERR_BAD_FILE, name, 1, file);
    if (code < 1 || code >= FPG_SLOTS)
        return script_fail(hc, ERR_BAD_GRAPH, name, 2, code);
    if (!file_in_range(source_file) || !file_usable(source_file))
        return script_fail(hc, ERR_BAD_FILE, name, 3, source_file);
    // graph_limit lets file 0 name its single graphics from code 1000 up to its current capacity;
    // other files stop at 999.
    if (source_graph < 1 || source_graph >= graph_limit(source_file))
        return script_fail(hc, ERR_BAD_GRAPH, name, 4, source_graph);
    const struct graphic_slot* from = slot_of(source_file, source_graph);
    if (!from || !from->graphic)
        return script_push(hc, MIN_INT);
    // A graphic kept from before a change of screen depth is refused, since copy_graphic needs the
    // screen depth.
    if (from->graphic->depth != screen_depth())
        return script_fail(hc, ERR_BAD_GRAPH, name, 4, source_graph);
    struct graphic_slot* slot = slot_of(file, code);
    // The destination is emptied before the copy is made; if the copy then fails, the old graphic
    // is already gone and counted out.
    clear_destination(file, slot);
    struct graphic* copy = copy_graphic(from->graphic);
    if (!copy)
        return script_fail(hc, ERR_NO_MEMORY, name, 0, 0);
    // The slot takes its own code as map_code, while the description and filename come from the
    // source.
    slot->code = code;
    slot->map_code = code;
    copy_slot_texts(slot, from);
    slot->graphic = copy;
    fpg_list[file].map_count++;
    script_push(hc, code);
}

void script_new_fpg_map(struct host_context* hc)
{
    // Registered with 4 to 8 parameters, read as the eight-parameter form
    // (file, code, width, height, cx, cy, color, alpha).
    static const int8_t places[5][8] = {
        {0, 1, 2, 3}, {0, 1, 2, 3, 6}, {0, 1, 2, 3, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5, 6, 7},
    };
    int32_t args[8];
    // pop_placed_args returns how many parameters the call had and spreads them by the row for
    // that count; e.g. with five, the fifth lands in args[6] as the color.
    int32_t count = pop_placed_args(hc, &places[0][0], 4, 8, args);
    // Without explicit cx and cy (fewer than seven parameters) the centre is half the size,
    // rounded down: 33 by 20 gives (16, 10).
    if (count < 7) {
        args[4] = args[2] / 2;
        args[5] = args[3] / 2;
    }
    int32_t file = args[0], code = args[1], width = args[2], height = args[3];
    int32_t cx = args[4], cy = args[5], color = args[6], alpha = args[7];
    const char* name = "NEW_FPG_MAP";
    if (!file_in_range(file) || !file_usable(file))
        return script_fail(hc, ERR_BAD_FILE, name, 1, file);
    if (code < 1 || code >= FPG_SLOTS)
        return script_fail(hc, ERR_BAD_GRAPH, name, 2, code);
    if (width < 1 || width > GRAPHIC_MAX_SIDE)
        return script_fail(hc, ERR_BAD_SIZE, name, 3, width);
    if (height < 1 || height > GRAPHIC_MAX_SIDE)
        return script_fail(hc, ERR_BAD_SIZE, name, 4, height);
    // An 8-bit color above 255 is an error, a 16-bit one above 65535 only a MIN_INT result; other
    // depths are not limited here.
    if (screen_depth() == 8 && color > 255)
        return script_fail(hc, ERR_BAD_COLOR, name, 7, color);
    if (screen_depth() == 16 && color > 65535)
        return script_push(hc, MIN_INT);
    if (cx < 0 || cx >= width)
        return script_fail(hc, ERR_BAD_CENTER, name, 5, cx);
    if (cy < 0 || cy >= height)
        return script_fail(hc, ERR_BAD_CENTER, name, 6, cy);
    // alpha is a flag, 0 or 1; anything else gives MIN_INT without an error.
    if (alpha != 0 && alpha != 1)
        return script_push(hc, MIN_INT);
    struct graphic_slot* slot = slot_of(file, code);
    clear_destination(file, slot);
    struct graphic* g = new_graphic(width, height, screen_depth());
    if (!g)
        return script_fail(hc, ERR_NO_MEMORY, name, 1, file);
    slot->code = code;
    slot->map_code = code;
    slot->description[0] = 0;
    slot->filename[0] = 0;
    slot->graphic = g;
    // The centre is stored as point 0 with point_count 1, so the point functions see one defined
    // point.
    g->point_count = 1;
    g->points[0].x = cx;
    g->points[0].y = cy;
    g->alpha_channel = (uint8_t)alpha;
    // Only a nonzero color is painted; color 0 leaves the pixels as new_graphic made them.
    if (color != 0)
        fill_graphic(g, color);
    fpg_list[file].map_count++;
    script_push(hc, code);
}

void unload_collection(int32_t file, bool keep_slots)
{
    struct fpg_record* record = &fpg_list[file];
    // The graphics go first so map_count falls to 0. File 0's array is never freed here, and its
    // single graphics from code 1000 lie outside empty_fpg_slots' range.
    empty_fpg_slots(file);
    if (file > 0 && !keep_slots) {
        free(record->slots);
        record->slots = nullptr;
    }
    // fpgs_loaded is lowered without checking in_use; script_unload_fpg calls this only for
    // numbers in use.
    fpgs_loaded--;
    record->in_use = 0;
}

void script_unload_fpg(struct host_context* hc)
{
    int32_t file = script_pop(hc);
    // -1 stands for every number; 0 is accepted, which unloads file 0's codes 0..999 when it is
    // marked in use.
    if (file < -1 || file >= fpg_list_capacity)
        return script_fail(hc, ERR_BAD_FILE, "UNLOAD_FPG", 1, file);
    // The push is the count of collections unloaded, e.g. 0 when the named number was not in use.
    int32_t first = file == -1 ? 0 : file;
    int32_t last = file == -1 ? fpg_list_capacity - 1 : file;
    int32_t freed = 0;
    for (int32_t f = first; f <= last; ++f) {
        if (fpg_list[f].in_use) {
            unload_collection(f, false);
            freed++;
        }
    }
    script_push(hc, freed);
}

void script_unload_fpg_map(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t file = args[0], graph = args[1];
    if (!file_in_range(file))
        return script_fail(hc, ERR_BAD_FILE, "UNLOAD_FPG_MAP", 1, file);
    if (graph < 1 || graph >= FPG_SLOTS)
        return script_fail(hc, ERR_BAD_GRAPH, "UNLOAD_FPG_MAP", 2, graph);
    // empty_slot gives false for a null or empty slot, so a missing array or empty code pushes 0
    // rather than an error; map_count falls only when a graphic was freed.
    if (!empty_slot(slot_of(file, graph)))
        return script_push(hc, 0);
    fpg_list[file].map_count--;
    script_push(hc, 1);
}
