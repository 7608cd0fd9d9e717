// The render-mode-2 fills and color replacements: the whole pixel run of a
// buffer or graphic in groups of eight pixels with 64-bit stores, then the
// last count AND 7 pixels one at a time.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

// count pixels from pixels set to the low 8, 16 or all 32 bits of value. A
// count of 0 or less writes nothing.
void fill8_mmx(void* pixels, int32_t value, int32_t count);
void fill16_mmx(void* pixels, int32_t value, int32_t count);
void fill32_mmx(void* pixels, int32_t value, int32_t count);

// Every pixel of the graphic equal to the low 8, 16 or 32 bits of from
// becomes the low bits of to. Unlike the plain forms, only the low bits of
// from are compared: from 256 matches index 0 of an 8-bit graphic.
void replace_color8_mmx(graphic* g, int32_t from, int32_t to);
void replace_color16_mmx(graphic* g, int32_t from, int32_t to);
void replace_color32_mmx(graphic* g, int32_t from, int32_t to);
