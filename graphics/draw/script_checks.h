// What the drawing functions share: reading overloaded argument lists, the
// checks of a (file, graph) pair, a region and a color in the order scripts
// see their errors, and the scratch blit entry. A check that fails has
// reported its error (when there is one) and returns false; the caller
// pushes the result its function gives. Renderers by angle and size are
// chosen by sprite_renderer (process_sprite.h).
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"
#include "graphics/resources/graphic_lookup.h"
#include "process_sprite.h"

#define REGION_NUMBER_MAX 65536

// Pops the call's arguments into args[0..count-1], the count being the call's
// own (held within min..full); args past it keep what the caller put there.
int32_t pop_trailing_args(struct host_context* hc, int32_t* args, int32_t min, int32_t full);

// A region number 0..65536, else 108 at position.
bool check_region_number(struct host_context* hc, const char* function, int32_t position, int32_t region);

// A color of the screen depth: above 255 at 8 bits is 154, above 65535 at 16
// bits is refused without an error (both compared unsigned).
bool check_screen_color(struct host_context* hc, const char* function, int32_t position, int32_t color);

// The blit entry the immediate drawing functions fill and hand to a renderer;
// never committed to a render list.
extern struct blit_entry draw_scratch_entry;
