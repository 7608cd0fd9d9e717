// The eight primitive script functions come in two families, on the
// background (put_pixel ..) and on a named graphic (map_put_pixel ..), with
// the same arguments after the target, the same color and shape checks and
// the same slot calls. One routine serves both.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

enum primitive_kind {
    PRIMITIVE_PIXEL,     // x, y, color
    PRIMITIVE_CIRCLE,    // x, y, radius, color, filled
    PRIMITIVE_CSELLIPSE, // x, y, rx, ry, color, filled
    PRIMITIVE_ELLIPSE,   // x0, y0, x1, y1, color, filled
    PRIMITIVE_LINE,      // x0, y0, x1, y1, color
    PRIMITIVE_CSRECT,    // x, y, width, height, color, filled
    PRIMITIVE_RECT,      // x0, y0, x1, y1, color, filled
    PRIMITIVE_SRECT,     // x, y, width, height, color, filled
};

// The number of arguments after the target.
int32_t primitive_arg_count(enum primitive_kind kind);

// Checks the color (its position is the argument's own plus first_pos - 1)
// and the shape, then draws on target and pushes 1. A bad shape pushes
// bad_shape_result without an error.
void run_primitive(struct host_context* hc, const char* function, enum primitive_kind kind, struct graphic* target,
                   const int32_t* args, int32_t first_pos, int32_t bad_shape_result);
