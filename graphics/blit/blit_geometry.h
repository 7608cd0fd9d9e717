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

// The integer anchor of an unscaled, unrotated sprite: point 0, a coordinate
// whose low 16 bits read as a negative 16-bit number (an undefined point)
// taking width >> 1 (height >> 1), then mirrored as width - 1 - cx
// (height - 1 - cy) by flags bits 0 and 1. The centre override is not read.
void unscaled_centre(const graphic* g, int32_t flags, int32_t* cx, int32_t* cy);
