// The script functions that make, copy, query and free collections and
// their graphics without file input or output.
#pragma once

#include "trv/host.h"

void script_new_fpg(struct host_context* hc);
void script_clone_fpg(struct host_context* hc);
void script_fpg_exists(struct host_context* hc);
void script_fpg_info(struct host_context* hc);
void script_add_fpg_map(struct host_context* hc);
void script_new_fpg_map(struct host_context* hc);
void script_unload_fpg(struct host_context* hc);
void script_unload_fpg_map(struct host_context* hc);

// Frees every graphic of codes 0..999 of an in-use collection and marks it
// unused. Its 1000 slots are freed too unless keep_slots, when the next
// load into that number uses them again; file 0 keeps its array and its
// single graphics.
void unload_collection(int32_t file, bool keep_slots);

// A copy of a graphic of the screen depth: size, control points and pixels
// (not the alpha flag). Null when memory runs out.
struct graphic* copy_graphic(const struct graphic* source);
