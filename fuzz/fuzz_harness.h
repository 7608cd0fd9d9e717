// What the graphic-file fuzz targets share: the graphics module started once
// with a host context of its own, and a way to run one input through a
// loader at every screen depth and palette state.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "graphics/formats/single_graphic_load.h"
#include "graphics/resources/single_graphics.h"
#include "trv/host.h"

// The module's context: a script stack and no script memory.
struct host_context* fuzz_host(void);

// Runs load on a stream over the input once at each screen depth (8, 16 and
// 32 bits); the palette flags depend on the input's size, so every state of
// the palette rules is reached. Everything loaded is freed afterwards.
void fuzz_each_depth(const uint8_t* data, size_t size, void (*load)(FILE* stream));

// Loads a stream into the free code of file 0 with a MAP or PCX loader.
void fuzz_single_graphic(FILE* stream, single_graphic_loader load);
