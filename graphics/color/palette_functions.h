// The script functions that work on the 8-bit palette in memory: rotating a
// range of colors, setting colors from a script array, finding the nearest
// color and remapping a graphic through a script table.
#pragma once

#include "trv/host.h"

void script_roll_palette(struct host_context* hc);
void script_set_colors(struct host_context* hc);
void script_set_color(struct host_context* hc);
void script_find_color(struct host_context* hc);
void script_convert_palette(struct host_context* hc);
