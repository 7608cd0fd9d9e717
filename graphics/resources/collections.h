// Graphic collections: the list of collections indexed by file number,
// collection 0 with its growing slot array, and the lookups other parts and
// modules use. A (file, graph) pair names a graphic.
#pragma once

#include <stdint.h>

#include "process_sprite.h"
#include "trv/graphics_device.h"

#define FPG_SLOTS 1000 // codes 0..999 of files from 1
#define FPG_LIST_START_CAPACITY 4
#define FPG_LIST_MAX_CAPACITY 65536
#define FPG0_START_CAPACITY 1256 // codes 0..1255 of file 0
#define FPG0_SINGLE_FIRST 1000   // file 0 codes from here hold single graphics

// What a single graphic of file 0 came from; unload_map and unload_pcx free
// only codes of their own kind.
enum { FPG0_FREE = 0, FPG0_MAP = 1, FPG0_PCX = 2 };

extern struct fpg_record* fpg_list;
extern int32_t fpg_list_capacity;
extern int32_t fpg0_slot_capacity;
extern int32_t* fpg0_kind; // one per code from 1000
extern int32_t fpgs_loaded;
extern uint8_t remap_table[256];

// Start-up steps: the list of 4 collection records, then collection 0.
void create_fpg_list(void);
void create_fpg0(void);
// Exit: every slot array, fpg0_kind and the list (not the graphics).
void free_collections(void);

int32_t grow_fpg_list(void);
int32_t grow_fpg0(void);

// The graph limit of a file: fpg0 capacity for file 0, 1000 otherwise.
int32_t graph_limit(int32_t file);

// The slot of (file, graph) when the file's slot array exists, whether or not
// the collection is in use; null when out of range or without slots.
struct graphic_slot* slot_of(int32_t file, int32_t graph);

// Empties a slot, freeing its graphic; returns whether it held one.
bool empty_slot(struct graphic_slot* slot);

// The lowest file number not in use, growing the list when every number is
// taken; -1 when the list is full and cannot grow.
int32_t choose_fpg_number(void);

// Gives a chosen number its slots: a zeroed array of 1000 for files from 1
// (an array left by a failed load or clone, or kept by an unload, is
// emptied and used again); file 0 keeps its own. false when the array
// cannot be made.
bool prepare_fpg_slots(int32_t file);
// Frees every graphic in codes 0..999 of a collection's slots, counting
// each out; the slots stay.
void empty_fpg_slots(int32_t file);

// Device-table operations.
struct fpg_record* get_fpg(int32_t file);
int32_t count_fpgs(void);
int32_t fpg0_capacity(void);
struct graphic_slot* get_graphic_slot(int32_t file, int32_t graph);
int32_t find_free_fpg0_code(int32_t file);
int32_t store_fpg0_graphic(int32_t file, int32_t code, struct graphic* g);
int32_t remap_graphic(struct graphic* g);

// The collections as the module's own sprite lookups see them: through its
// own functions, not the table it publishes, and slot by slot (slot_of,
// whether or not the collection is in use), as the frame and the collision
// tests read them.
struct sprite_collections module_collections(void);
