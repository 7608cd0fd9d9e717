/*
 * Bookkeeping for graphics held singly in file 0. Storing one fills a slot, records its kind, and
 * raises both the file's map_count and the global maps_loaded; unloading by kind lowers both
 * again. checked_script_slot wraps the shared script checks and pushes MIN_INT when they fail.
 */
#include "graphics/resources/single_graphics.h"

#include "graphics/resources/graphic_lookup.h"

#include <string.h>

#include "graphics/resources/collections.h"
#include "trv/script_errors.h"

int32_t maps_loaded;

// NUL-terminated text cut to a field of field_size bytes.
static void copy_text(char* field, size_t field_size, const char* text)
{
    // strnlen stops at field_size - 1, so there is always room for the terminator, and a null text
    // becomes empty. Example: a 40-character text in a 32-byte field keeps 31 characters, and the
    // memset zeroes the rest of the field.
    size_t length = text ? strnlen(text, field_size - 1) : 0;
    memcpy(field, text ? text : "", length);
    memset(field + length, 0, field_size - length);
}

void store_single_graphic(int32_t code, struct graphic* g, int32_t kind, int32_t map_code, const char* description,
                          const char* filename)
{
    struct graphic_slot* slot = slot_of(0, code);
    slot->code = code;
    slot->map_code = map_code;
    copy_text(slot->description, sizeof slot->description, description);
    copy_text(slot->filename, sizeof slot->filename, filename);
    slot->graphic = g;
    // fpg0_kind is indexed from FPG0_SINGLE_FIRST, so its entry 0 belongs to that code.
    fpg0_kind[code - FPG0_SINGLE_FIRST] = kind;
    fpg_list[0].map_count++;
    maps_loaded++;
}

int32_t unload_single_graphics(int32_t code, int32_t kind)
{
    if ((code < FPG0_SINGLE_FIRST && code != -1) || code == INT32_MAX)
        return MIN_INT;
    int32_t first = code == -1 ? FPG0_SINGLE_FIRST : code;
    int32_t last = code == -1 ? fpg0_slot_capacity - 1 : code;
    int32_t freed = 0;
    // The loop also stops at the slot capacity and when there is no kind array, so a code at or
    // past the capacity frees nothing and the call returns 0.
    for (int32_t c = first; c <= last && c < fpg0_slot_capacity && fpg0_kind; ++c) {
        if (fpg0_kind[c - FPG0_SINGLE_FIRST] != kind)
            continue;
        empty_slot(slot_of(0, c));
        fpg0_kind[c - FPG0_SINGLE_FIRST] = FPG0_FREE;
        fpg_list[0].map_count--;
        maps_loaded--;
        freed++;
    }
    return freed;
}

struct graphic_slot* checked_script_slot(struct host_context* hc, const char* function, int32_t file, int32_t graph)
{
    // script_graphic reports the error itself; MIN_INT is then pushed as the call's result.
    if (!script_graphic(hc, function, file, graph)) {
        script_push(hc, MIN_INT);
        return nullptr;
    }
    return slot_of(file, graph);
}
