// Moving the calling process along an angle, and its angle and distance to
// another process, in the plane of the locals x and y (y grows downwards,
// angles in thousandths of a degree, 90000 pointing up).
#pragma once

#include "trv/host.h"

void script_advance(struct host_context* hc);
void script_xadvance(struct host_context* hc);
void script_get_angle(struct host_context* hc);
void script_get_dist(struct host_context* hc);
