// FPG files: a collection of up to 999 graphics with their codes, texts and
// control points, in a classic 8-bit, an 8-bit, a 16-bit or a 32-bit variant.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "trv/host.h"

// The loaders behind load_fpg and load_fpg_map, on an open stream. Each
// returns 0 or the run-time error to report (100 memory, 106 bad file).
// fpg_load_stream fills file number file, which the caller chose;
// fpg_load_one_stream stores *result, the code or 0 when the file lacks it.
int32_t fpg_load_stream(FILE* stream, int32_t file);
int32_t fpg_load_one_stream(FILE* stream, int32_t file, int32_t code, int32_t* result);

void script_load_fpg(struct host_context* hc);
void script_load_fpg_map(struct host_context* hc);
void script_save_fpg(struct host_context* hc);
