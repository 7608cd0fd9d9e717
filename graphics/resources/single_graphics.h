// Graphics made or loaded one at a time (MAP and PCX files, new_map,
// clone_map) live in file 0 under codes from 1000, marked by kind so that
// unload_map and unload_pcx free only their own.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

// Graphics made or loaded singly and not yet unloaded.
extern int32_t maps_loaded;

// Puts g into the free slot code of file 0 (from find_free_fpg0_code) with
// its kind (FPG0_MAP or FPG0_PCX), map code and texts (cut to their fields),
// and counts it.
void store_single_graphic(int32_t code, struct graphic* g, int32_t kind, int32_t map_code, const char* description,
                          const char* filename);

// Frees the single graphics of one kind: every code from 1000 for -1, else
// the one code. The number freed, or MIN_INT for a code below 1000 other
// than -1 (and for INT32_MAX).
int32_t unload_single_graphics(int32_t code, int32_t kind);

// The graphic a (file, graph) pair of a script names, after the checks every
// file function makes in this order: file range (109, position 1), graph
// 1..limit-1 (110, position 2), a slot array (111, position 1), a graphic in
// the slot (121, position 2). Null after reporting the error through
// script_fail (the caller then returns).
struct graphic_slot* checked_script_slot(struct host_context* hc, const char* function, int32_t file, int32_t graph);
