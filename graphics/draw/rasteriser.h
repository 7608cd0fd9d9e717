// The pixel-level drawing primitives published in the device table: one
// pixel, lines, spans, circles, two kinds of ellipse and three kinds of
// rectangle. Every pixel is clipped to the target graphic, and a target whose
// depth is not the screen's is refused, since colors are screen pixels.
// The slots (primitive_slots.cpp) draw the shapes of raster_shapes.h on the
// target of raster_target.h; raster_blend.cpp holds the blending.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

// Set by the persistent-drawing renderer around its one primitive call:
// every pixel is then mixed from the target's pixel towards raster_color by
// raster_alpha (0..15 at 8 bits, 0..255 deeper).
extern uint8_t raster_blend_on;
extern int32_t raster_alpha;
extern int32_t raster_color;

int32_t get_graphic_pixel(struct graphic* g, int32_t x, int32_t y);
void put_graphic_pixel(struct graphic* g, int32_t x, int32_t y, int32_t color);
void put_graphic_line(struct graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color);
void put_graphic_hline(struct graphic* g, int32_t x0, int32_t x1, int32_t y, int32_t color);
void put_graphic_vline(struct graphic* g, int32_t y0, int32_t y1, int32_t x, int32_t color);
void put_graphic_circle(struct graphic* g, int32_t cx, int32_t cy, int32_t radius, int32_t color, int32_t filled);
void put_graphic_csellipse(struct graphic* g, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t color,
                           int32_t filled);
void put_graphic_ellipse(struct graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color,
                         int32_t filled);
void put_graphic_csrect(struct graphic* g, int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t color,
                        int32_t filled);
void put_graphic_rect(struct graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color, int32_t filled);
void put_graphic_srect(struct graphic* g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color,
                       int32_t filled);

// The 8-bit mix of color q into d at level 0..15 through the ghost table.
int32_t blend8(int32_t d, int32_t q, int32_t level);
int32_t blend16(int32_t d, int32_t q, int32_t level);
int32_t blend32(int32_t d, int32_t q, int32_t level);

// Stores the eleven primitive slots.
void fill_primitive_slots(struct graphics_device_table* t);
