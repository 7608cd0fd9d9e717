#include "graphics/core/blit_lists.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "graphics/core/graphics_state.h"
#include "growable.h"

struct blit_list_set* blit_lists;
// An index, not a pointer: the list records move when the set grows.
static int32_t current_index = -1;

static struct blit_list* current(void)
{
    if (!blit_lists || current_index < 0 || current_index >= blit_lists->count)
        return nullptr;
    return &blit_lists->lists[current_index];
}

// Handed out when there is no current list, so next_blit_entry is never
// null; nothing draws it.
static struct blit_entry spare_entry;

static void report_list_failure(const char* name, const char* what)
{
    char text[320];
    snprintf(text, sizeof text, "%s%s", name ? name : "", what);
    graphics_fatal(text);
}

int32_t create_blit_list_set(void)
{
    free_blit_lists();
    blit_lists = (struct blit_list_set*)calloc(1, sizeof(struct blit_list_set));
    if (!blit_lists)
        return 0;
    blit_lists->lists = (struct blit_list*)calloc(4, sizeof(struct blit_list));
    if (!blit_lists->lists) {
        free(blit_lists);
        blit_lists = nullptr;
        return 0;
    }
    blit_lists->capacity = 4;
    return 1;
}

void free_blit_lists(void)
{
    current_index = -1;
    if (!blit_lists)
        return;
    for (int32_t i = 0; i < blit_lists->count; ++i) {
        struct blit_list* list = &blit_lists->lists[i];
        free(list->name);
        free(list->entries);
        free(list->zorder);
    }
    free(blit_lists->lists);
    free(blit_lists);
    blit_lists = nullptr;
}

int32_t create_blit_list(const char* name, int32_t capacity, int32_t grow)
{
    if (!name || capacity < 1 || grow < 1 || !blit_lists)
        return -1;
    if (blit_lists->count == blit_lists->capacity) {
        if (!grow_zeroed_array((void**)&blit_lists->lists, blit_lists->capacity, (int64_t)blit_lists->capacity + 4,
                               sizeof(struct blit_list))) {
            graphics_fatal("GRAPHICS2D: Error to Resize BLIT2D list");
            return -1;
        }
        blit_lists->capacity += 4;
    }
    // Nothing is counted or made current until every part exists, so a
    // failed creation leaves the set as it was.
    struct blit_entry* entries = (struct blit_entry*)alloc_zeroed(capacity, sizeof(struct blit_entry));
    if (!entries) {
        report_list_failure(name, ": Error to create BLIT2D space");
        return -1;
    }
    struct blit_zorder* zorder = (struct blit_zorder*)alloc_zeroed(capacity, sizeof(struct blit_zorder));
    if (!zorder) {
        free(entries);
        report_list_failure(name, ": Error to create BLIT2DZOrder table");
        return -1;
    }
    char* own_name = strdup(name);
    if (!own_name) {
        free(entries);
        free(zorder);
        report_list_failure(name, ": Error to create BLIT2D space");
        return -1;
    }
    int32_t index = blit_lists->count;
    struct blit_list* list = &blit_lists->lists[index];
    list->name = own_name;
    list->capacity = capacity;
    list->zorder_capacity = capacity;
    list->grow = grow;
    list->count = 0;
    list->entries = entries;
    list->zorder = zorder;
    blit_lists->count++;
    current_index = index;
    return index;
}

int32_t select_blit_list(int32_t index)
{
    if (!blit_lists || index < 0 || index >= blit_lists->count)
        return 0;
    current_index = index;
    return 1;
}

struct blit_entry* next_blit_entry(void)
{
    struct blit_list* list = current();
    if (!list)
        return &spare_entry;
    return &list->entries[list->count];
}

// Grows the list by its step (capped at the largest list). Both new arrays
// are made before either old one is let go, so a failure keeps the list whole.
static bool grow_blit_list(struct blit_list* list)
{
    if (list->capacity >= BLIT_LIST_MAX_ENTRIES) {
        report_list_failure(list->name, ": BLIT2D list out of capacity");
        return false;
    }
    int64_t capacity = (int64_t)list->capacity + list->grow;
    if (capacity > BLIT_LIST_MAX_ENTRIES)
        capacity = BLIT_LIST_MAX_ENTRIES;
    struct blit_entry* entries = (struct blit_entry*)alloc_zeroed(capacity, sizeof(struct blit_entry));
    if (!entries) {
        report_list_failure(list->name, ": Error to resize BLIT2D list");
        return false;
    }
    struct blit_zorder* zorder = (struct blit_zorder*)alloc_zeroed(capacity, sizeof(struct blit_zorder));
    if (!zorder) {
        free(entries);
        report_list_failure(list->name, ": Error to resize BLIT2DZOrder table");
        return false;
    }
    memcpy(entries, list->entries, (size_t)list->capacity * sizeof(struct blit_entry));
    free(list->entries);
    free(list->zorder);
    list->entries = entries;
    list->zorder = zorder;
    list->capacity = (int32_t)capacity;
    list->zorder_capacity = (int32_t)capacity;
    return true;
}

int32_t commit_blit_entry(void)
{
    struct blit_list* list = current();
    if (!list)
        return -1;
    // The count stays below the capacity: when the list cannot grow, the
    // entry is not counted and the next submission reuses it.
    if (list->count + 1 == list->capacity && !grow_blit_list(list))
        return -1;
    return list->count++;
}

int32_t set_blit_entry(int32_t index, const struct blit_entry* entry)
{
    struct blit_list* list = current();
    if (!entry || !list || (uint32_t)index >= (uint32_t)list->count)
        return -1;
    struct blit_entry* target = &list->entries[index];
    int32_t visible = target->visible;
    memmove(target, entry, sizeof *target);
    target->visible = visible;
    return index;
}

void zsort_blit_list(void)
{
    struct blit_list* list = current();
    if (!list || list->count < 1)
        return;
    int32_t n = list->count;
    struct blit_zorder* pairs = list->zorder;
    for (int32_t i = 0; i < n; ++i) {
        pairs[i].index = i;
        pairs[i].z = list->entries[i].z;
    }
    // One pass from the back carries the first of the highest z to the
    // front, where it stops every scan of the insertion sort below.
    for (int32_t k = n - 2; k >= 0; --k) {
        if (pairs[k + 1].z > pairs[k].z) {
            struct blit_zorder t = pairs[k];
            pairs[k] = pairs[k + 1];
            pairs[k + 1] = t;
        }
    }
    for (int32_t j = 2; j < n; ++j) {
        struct blit_zorder taken = pairs[j];
        int32_t hole = j;
        while (taken.z > pairs[hole - 1].z) {
            pairs[hole] = pairs[hole - 1];
            --hole;
        }
        pairs[hole] = taken;
    }
}

void clear_blit_list(void)
{
    struct blit_list* list = current();
    if (list)
        list->count = 0;
}

struct blit_list* get_blit_list(void)
{
    return current();
}

int32_t count_blit_entries(void)
{
    struct blit_list* list = current();
    return list ? list->count : 0;
}
