/*
 * Holds the global collection table: fpg_list indexed by file number, each record pointing at a
 * slot array of 1000 codes. Collection 0's array starts at 1256 codes and grows by 256, with
 * fpg0_kind tagging each code from 1000 by origin. Start-up must call create_fpg_list before
 * create_fpg0, since the second hangs its array on record 0. Lookups go through slot_of and
 * graph_limit; growing either table replaces its arrays, so pointers taken earlier go stale.
 */
#include "graphics/resources/collections.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "growable.h"

struct fpg_record* fpg_list;
int32_t fpg_list_capacity;
int32_t fpg0_slot_capacity;
int32_t* fpg0_kind;
int32_t fpgs_loaded;
uint8_t remap_table[256];

void create_fpg_list(void)
{
    // Any earlier list is freed first, though not its slot arrays. The capacity stays 0 until the
    // new allocation succeeds.
    free(fpg_list);
    fpg_list_capacity = 0;
    fpg_list = (struct fpg_record*)alloc_zeroed(FPG_LIST_START_CAPACITY, sizeof(struct fpg_record));
    if (fpg_list)
        fpg_list_capacity = FPG_LIST_START_CAPACITY;
    else
        graphics_fatal("ENGINE 2D: Error to Create FPG list");
}

void create_fpg0(void)
{
    fpgs_loaded = 0;
    fpg0_slot_capacity = FPG0_START_CAPACITY;
    struct graphic_slot* slots = (struct graphic_slot*)alloc_zeroed(FPG0_START_CAPACITY, sizeof(struct graphic_slot));
    if (!slots)
        graphics_fatal("No enough memory to create primary FPG");
    // Without a list there is no record 0 to hold the array, so it is dropped.
    if (fpg_list)
        fpg_list[0].slots = slots;
    else
        free(slots);
    // One kind per single-graphic code: 1256 − 1000 = 256 entries at start.
    fpg0_kind = (int32_t*)alloc_zeroed(FPG0_START_CAPACITY - FPG0_SINGLE_FIRST, sizeof(int32_t));
    if (!fpg0_kind)
        graphics_fatal("No enough memory to create primary FPG");
}

void free_collections(void)
{
    for (int32_t i = 0; fpg_list && i < fpg_list_capacity; ++i)
        free(fpg_list[i].slots);
    free(fpg_list);
    free(fpg0_kind);
    fpg_list = nullptr;
    fpg0_kind = nullptr;
    fpg_list_capacity = 0;
    fpg0_slot_capacity = 0;
    fpgs_loaded = 0;
}

int32_t grow_fpg_list(void)
{
    // Grows by 4 records at a time up to 65536; grow_list reports failure through the host.
    return grow_list((void**)&fpg_list, &fpg_list_capacity, 4, FPG_LIST_MAX_CAPACITY, sizeof(struct fpg_record),
                     graphics_host, "ENGINE 2D: Error to Resize FPG list");
}

int32_t grow_fpg0(void)
{
    if (fpg0_slot_capacity >= INT32_MAX || !fpg_list)
        return 0;
    // Grows by 256 codes, capped at INT32_MAX: 1256 becomes 1512 and the kinds array 256 becomes
    // 512.
    int64_t capacity = (int64_t)fpg0_slot_capacity + 256;
    if (capacity > INT32_MAX)
        capacity = INT32_MAX;
    int32_t kinds = fpg0_slot_capacity - FPG0_SINGLE_FIRST;
    // Both arrays are built as copies before either old one is freed, so on failure the existing
    // ones stay intact.
    struct graphic_slot* slots =
        (struct graphic_slot*)grown_copy(fpg_list[0].slots, fpg0_slot_capacity, capacity, sizeof(struct graphic_slot));
    int32_t* kind =
        (int32_t*)grown_copy(fpg0_kind, fpg0_kind ? kinds : 0, capacity - FPG0_SINGLE_FIRST, sizeof(int32_t));
    if (!slots || !kind) {
        free(slots);
        free(kind);
        graphics_fatal("ENGINE 2D: Error to Resize FPGMAP list");
        return 0;
    }
    // The old slot array is freed here, so every slot pointer into file 0 taken before the call is
    // stale afterwards.
    free(fpg_list[0].slots);
    free(fpg0_kind);
    fpg_list[0].slots = slots;
    fpg0_kind = kind;
    fpg0_slot_capacity = (int32_t)capacity;
    return 1;
}

int32_t graph_limit(int32_t file)
{
    return file == 0 ? fpg0_slot_capacity : FPG_SLOTS;
}

struct graphic_slot* slot_of(int32_t file, int32_t graph)
{
    if (!fpg_list || file < 0 || file >= fpg_list_capacity || graph < 0 || graph >= graph_limit(file))
        return nullptr;
    struct graphic_slot* slots = fpg_list[file].slots;
    return slots ? &slots[graph] : nullptr;
}

bool empty_slot(struct graphic_slot* slot)
{
    // Returns false for a null or empty slot. map_code and texts stay, so a caller refilling the
    // slot sets them itself.
    if (!slot || !slot->graphic)
        return false;
    free_graphic(slot->graphic);
    slot->graphic = nullptr;
    slot->code = 0;
    return true;
}

int32_t choose_fpg_number(void)
{
    for (int32_t file = 0; fpg_list && file < fpg_list_capacity; ++file) {
        if (!fpg_list[file].in_use)
            return file;
    }
    // When every number is used, the first new number is the old capacity, e.g. 4 after the list
    // grows from 4 to 8.
    int32_t first_new = fpg_list_capacity;
    return grow_fpg_list() ? first_new : -1;
}

bool prepare_fpg_slots(int32_t file)
{
    struct fpg_record* record = &fpg_list[file];
    // File 0's array is made at start-up, never here.
    if (file == 0)
        return record->slots != nullptr;
    // The slots of a number unloaded or loaded before are emptied and used
    // again.
    if (record->slots) {
        empty_fpg_slots(file);
        // Emptying frees the graphics; the zeroing then clears the codes, map codes and texts left
        // behind.
        memset(record->slots, 0, FPG_SLOTS * sizeof(struct graphic_slot));
        record->map_count = 0;
        return true;
    }
    record->map_count = 0;
    record->slots = (struct graphic_slot*)alloc_zeroed(FPG_SLOTS, sizeof(struct graphic_slot));
    return record->slots != nullptr;
}

void empty_fpg_slots(int32_t file)
{
    struct fpg_record* record = &fpg_list[file];
    for (int32_t code = 0; record->slots && code < FPG_SLOTS; ++code) {
        if (empty_slot(&record->slots[code]))
            record->map_count--;
    }
}

struct fpg_record* get_fpg(int32_t file)
{
    if (!fpg_list || file < 0 || file >= fpg_list_capacity)
        return nullptr;
    return &fpg_list[file];
}

int32_t count_fpgs(void)
{
    return fpg_list_capacity;
}

int32_t fpg0_capacity(void)
{
    return fpg0_slot_capacity;
}

struct graphic_slot* get_graphic_slot(int32_t file, int32_t graph)
{
    // Files from 1 that are not in use give null even when their kept array exists; file 0 and
    // out-of-range numbers fall through to slot_of.
    if (file > 0 && fpg_list && file < fpg_list_capacity && !fpg_list[file].in_use)
        return nullptr;
    return slot_of(file, graph);
}

struct sprite_collections module_collections(void)
{
    // Uses slot_of rather than get_graphic_slot, so collections not in use but with kept arrays
    // are still visible here.
    return {count_fpgs(), fpg0_capacity(), get_fpg, slot_of};
}

int32_t find_free_fpg0_code(int32_t file)
{
    if (file != 0 || !fpg_list || !fpg_list[0].slots)
        return 0;
    // Single graphics start at code 1000, so 0 serves as the no-code result.
    for (int32_t code = FPG0_SINGLE_FIRST; code < fpg0_slot_capacity; ++code) {
        if (!fpg_list[0].slots[code].graphic)
            return code;
    }
    int32_t first_new = fpg0_slot_capacity;
    // A full file 0 grows by 256, and the first new code is the old capacity.
    return grow_fpg0() ? first_new : 0;
}

int32_t store_fpg0_graphic(int32_t file, int32_t code, struct graphic* g)
{
    if (file != 0 || code < FPG0_SINGLE_FIRST || !g)
        return 0;
    struct graphic_slot* slot = slot_of(0, code);
    if (!slot)
        return 0;
    slot->code = code;
    slot->map_code = code;
    slot->description[0] = 0;
    slot->filename[0] = 0;
    slot->graphic = g;
    // The kind index is code − 1000: code 1003 writes fpg0_kind[3].
    if (fpg0_kind)
        fpg0_kind[code - FPG0_SINGLE_FIRST] = FPG0_MAP;
    fpg_list[0].map_count++;
    return 1;
}

int32_t remap_graphic(struct graphic* g)
{
    if (!g || !g->pixels)
        return 0;
    uint8_t* p = (uint8_t*)g->pixels;
    // Each byte is replaced through remap_table in place, pixel_count bytes in all.
    for (int32_t i = 0; i < g->pixel_count; ++i)
        p[i] = remap_table[p[i]];
    return 1;
}
