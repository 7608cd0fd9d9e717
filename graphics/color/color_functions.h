// Script functions that pack color components into pixel values of the
// screen depth and unpack them again.
#pragma once

#include "trv/host.h"

void script_rgb(struct host_context* hc);
void script_rgbx(struct host_context* hc);
void script_rgba(struct host_context* hc);
void script_get_rgb(struct host_context* hc);
void script_get_rgba(struct host_context* hc);
void script_map_get_rgb(struct host_context* hc);
void script_map_get_rgba(struct host_context* hc);
