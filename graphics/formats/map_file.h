// MAP files: one graphic with its code, description, palette (8-bit
// variants) and control points. Loaded graphics join file 0 from code 1000.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "trv/host.h"

// Loads a MAP stream into the free code of file 0; filename is kept in the
// slot. 0, or the run-time error to report (100 memory, 144 bad file).
int32_t map_load_stream(FILE* stream, int32_t code, const char* filename);

void script_load_map(struct host_context* hc);
void script_save_map(struct host_context* hc);
