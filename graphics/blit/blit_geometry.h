// Where the corners of a graphic land once it is anchored at a position by
// its centre, mirrored, scaled and rotated; the box around them; and the
// order in which the rotating renderers sort integer corners.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"
#include "trv/graphics_device.h"

struct corner_point {
    float x, y;
};

// Top-left, top-right, bottom-left, bottom-right, before rotation.
struct corner_set {
    corner_point corner[4];
};

struct vertex_point {
    int32_t x, y;
};

// Sizes are percentages, angles thousandths of a degree (positive turns
// counter-clockwise on screen), flags bit 0 mirrors horizontally and bit 1
// vertically. Each consumes the graphic's one-shot centre override.
corner_set scaled_corners(graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t flags);
corner_set rotated_corners(graphic* g, int32_t x, int32_t y, int32_t angle, int32_t flags);
corner_set rotated_scaled_corners(graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t angle,
                                  int32_t flags);

// The smallest and largest corner coordinates, truncated toward zero (and
// held within the int32 range). Meant for an angle other than 0 or a size
// other than 100; angle 0 at 100/100 gives the scaled box, which is the
// graphic's own box shifted by one pixel less on the far edges.
void transformed_box(region_record* out, graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y,
                     int32_t angle, int32_t flags);

// By y, then by x: negative, zero or positive.
int32_t compare_vertices(const vertex_point& a, const vertex_point& b);

// A point-0 coordinate counts as undefined when its low 16 bits, read as a
// signed 16-bit number, are negative.
inline bool coordinate_undefined(int32_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(v)) < 0;
}

// The integer anchor of an unscaled, unrotated sprite: point 0, a coordinate
// whose low 16 bits read as a negative 16-bit number (an undefined point)
// taking width >> 1 (height >> 1), then mirrored as width - 1 - cx
// (height - 1 - cy) by flags bits 0 and 1. The centre override is not read.
// Inline: every put of a sprite asks it.
inline void unscaled_centre(const graphic* g, int32_t flags, int32_t* cx, int32_t* cy)
{
    const bool has_point = g->points != nullptr; // point 0 always exists; -1 when undefined
    int32_t x = has_point ? g->points[0].x : -1;
    int32_t y = has_point ? g->points[0].y : -1;
    if (coordinate_undefined(x))
        x = g->width >> 1;
    if (coordinate_undefined(y))
        y = g->height >> 1;
    if (flags & 1)
        x = g->width - 1 - x;
    if (flags & 2)
        y = g->height - 1 - y;
    *cx = x;
    *cy = y;
}
