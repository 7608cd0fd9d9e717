// What the graphic-file fuzz targets share: the graphics module started once
// with a host context of its own, and a way to run one input through a
// loader at a screen depth and palette state the input chooses.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <initializer_list>

#include "graphics/formats/single_graphic_load.h"
#include "graphics/resources/single_graphics.h"
#include "trv/host.h"

// The module's context: a script stack and no script memory.
struct host_context* fuzz_host(void);

// Calls a script function with integer arguments; its result.
int32_t fuzz_call(void (*handler)(struct host_context*), std::initializer_list<int32_t> arguments);

// Runs load once on a stream over the input, at the screen depth (8, 16 or
// 32 bits) and with the palette flags the input's size chooses, so that as
// inputs grow and shrink every depth and every state of the palette rules is
// reached; load gets the rest of the size's choice (size / 12) to pick its
// own way. Collections the input loads and the single graphic of
// fuzz_single_graphic are unloaded afterwards.
void fuzz_graphic_input(const uint8_t* data, size_t size, void (*load)(FILE* stream, size_t choice));

// Loads a stream into the free code of file 0 with a MAP or PCX loader.
void fuzz_single_graphic(FILE* stream, single_graphic_loader load);
