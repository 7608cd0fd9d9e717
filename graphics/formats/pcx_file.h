// PCX pictures: version 5, run-length encoded, one plane of 8 bits per pixel
// with a 256-color palette at the end of the file. Loaded pictures join
// file 0 from code 1000, converted to the screen depth.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "trv/host.h"

// Loads a PCX stream into the free code of file 0; filename is kept in the
// slot. 0, or the run-time error to report (100 memory or a size no graphic
// can have, 144 a file this loader does not read).
int32_t pcx_load_stream(FILE* stream, int32_t code, const char* filename);

// Run-length encodes width x height 8-bit pixels, each row on its own, into
// out (at least 2 x width x height bytes); returns the bytes written.
int64_t pcx_encode(const uint8_t* pixels, int32_t width, int32_t height, uint8_t* out);

void script_load_pcx(struct host_context* hc);
void script_save_pcx(struct host_context* hc);
void script_unload_pcx(struct host_context* hc);
