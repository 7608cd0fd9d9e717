// Graphics are kept at the screen depth: 8-bit and 16-bit pictures read from
// files are converted up when the screen is deeper.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

// The pixel of a deeper screen for a palette color (components 0..255):
// RGB565 at 16 bits, 0x00RRGGBB at 32.
uint32_t palette_color_pixel(const uint8_t* rgb, int32_t depth);

// g converted to depth, which must be deeper than g's: a new graphic of the
// same size takes over g's control points and g is freed. palette (256
// colors, components 0..255) gives the colors of an 8-bit g. The new
// graphic's alpha flag stays clear. Null, with g untouched, when the new
// graphic cannot be made.
struct graphic* convert_graphic_depth(struct graphic* g, int32_t depth, const uint8_t* palette);

// A graphic read from a file made ready for the screen: an 8-bit one drawn
// in another palette than the forced one is remapped (remap), and a
// shallower one converted up with palette. Null, with g freed, when memory
// runs out.
struct graphic* ready_for_screen(struct graphic* g, bool remap, const uint8_t* palette);
