// PAL files, and the palettes of the other files a palette can be taken
// from: FPG, FNT and MAP files of the 8-bit variants, and PCX pictures.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "graphics/color/palette.h"
#include "trv/host.h"

// The palette a file carries: 0 with rgb (components 0..255) and its
// checksum (6-bit rule), or 103 when the file holds no complete palette.
int32_t pal_read_stream(FILE* stream, uint8_t rgb[PALETTE_BYTES], uint32_t* checksum);

void script_load_pal(struct host_context* hc);
void script_force_pal(struct host_context* hc);
void script_save_pal(struct host_context* hc);
