// The shapes behind the primitive slots, drawn on the current raster target
// (begin_target) in 64-bit coordinates, each clipped to it.
#pragma once

#include <stdint.h>

void draw_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color);
void draw_circle(int64_t cx, int64_t cy, int64_t r, int32_t color, bool filled);
// The ellipse by centre and radii.
void draw_csellipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int32_t color, bool filled);
// The ellipse inscribed in a rectangle (x0 <= x1, y0 <= y1) at most
// ellipse_max_height rows high.
constexpr int64_t ellipse_max_height = 1024;
void draw_ellipse(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color, bool filled);
// By two corners in either order.
void draw_rect(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color, bool filled);
// By corner and size.
void draw_srect(int64_t x, int64_t y, int64_t width, int64_t height, int32_t color, bool filled);
