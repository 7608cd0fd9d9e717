// Render lists: named, growable arrays of blit entries with a z-order table.
// Every operation but creation and selection acts on the current list.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

#define BLIT_LIST_MAX_ENTRIES 0x80000

struct blit_list_set {
    int32_t capacity; // list records allocated: 4, + 4 per growth
    int32_t count;    // lists created; the bound of select_blit_list
    struct blit_list* lists;
};

extern struct blit_list_set* blit_lists; // null until created and after exit

int32_t create_blit_list_set(void);
void free_blit_lists(void);

int32_t create_blit_list(const char* name, int32_t capacity, int32_t grow);
int32_t select_blit_list(int32_t index);
struct blit_entry* next_blit_entry(void);
int32_t commit_blit_entry(void);
int32_t set_blit_entry(int32_t index, const struct blit_entry* entry);
void zsort_blit_list(void);
void clear_blit_list(void);
struct blit_list* get_blit_list(void);
int32_t count_blit_entries(void);
