// The text list: slots, growth, deletion and the id-or-0 walk the text
// functions share.
#pragma once

#include <stdint.h>

#include "text_state.h"

int32_t grow_text_list(void);
// Frees a used text's graphic and buffer and updates the counters.
void delete_text_slot(int32_t slot);

// The text that id names (id - 1) when it is in use, else null.
struct text_record* used_text(int32_t id);

// What an id-or-0 walk does to one text in use: true when it changed it
// (and so counts it).
typedef bool (*text_action)(int32_t slot, struct text_record* t, const int32_t* args);

// Checks id (error 119 under function's name when below 0 or above the
// capacity); false then, with the error reported.
bool text_id_in_range(int32_t id, const char* function);
// Runs action on the text id names, or on every text for 0, and returns the
// count changed. The id must already have been checked.
int32_t walk_texts(int32_t id, text_action action, const int32_t* args);
