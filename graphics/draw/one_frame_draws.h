// Graphics put on the screen for one frame without a process (draw_block,
// draw_graphic, draw_tile), and map_apply_fx, which applies a blend mode to
// a graphic in place.
#pragma once

#include "trv/host.h"

void script_draw_block(struct host_context* hc);
void script_draw_graphic(struct host_context* hc);
void script_draw_tile(struct host_context* hc);
void script_map_apply_fx(struct host_context* hc);
