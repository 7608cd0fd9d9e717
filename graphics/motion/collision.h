// collision and overlap: whether the calling process touches the mouse
// point, one process, or (scan by scan) the processes of a type.
// collision is pixel-exact: both sprites are drawn as the frame would draw
// them into scratch graphics over the intersection of their boxes.
#pragma once

#include <stdint.h>

#include "trv/host.h"

extern int32_t collision_alpha_threshold; // 0..254: a 32-bit alpha pixel counts above it

void script_collision(struct host_context* hc);
void script_overlap(struct host_context* hc);
void script_set_collision_alphathreshold(struct host_context* hc);
void script_get_collision_alphathreshold(struct host_context* hc);
