// Script functions that draw on, read and recolor a graphic named by a
// (file, graph) pair, and draw one graphic onto another.
#pragma once

#include "trv/host.h"

void script_map_put_pixel(struct host_context* hc);
void script_map_put_circle(struct host_context* hc);
void script_map_put_csellipse(struct host_context* hc);
void script_map_put_ellipse(struct host_context* hc);
void script_map_put_line(struct host_context* hc);
void script_map_put_csrect(struct host_context* hc);
void script_map_put_rect(struct host_context* hc);
void script_map_put_srect(struct host_context* hc);
void script_map_get_pixel(struct host_context* hc);
void script_map_clear(struct host_context* hc);
void script_map_set_pixel(struct host_context* hc);
void script_map_set_color(struct host_context* hc);
void script_map_put(struct host_context* hc);
void script_map_xput(struct host_context* hc);
void script_map_xxput(struct host_context* hc);
void script_map_put_tile(struct host_context* hc);
void script_map_block_copy(struct host_context* hc);
