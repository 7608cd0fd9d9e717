// The target the rasteriser's shapes draw on and how they plot into it. The
// shapes work on 64-bit coordinates: script coordinates reach them unchecked,
// so every sum and product that can leave the int32 range is formed in
// int64, and every loop is bounded by the target so that a huge shape costs
// no more than the part of it that can be seen.
#pragma once

#include <stdint.h>

#include "graphics/draw/rasteriser.h"
#include "trv/graphics_device.h"

struct raster_target_record {
    uint8_t* pixels;
    int64_t pitch;
    int64_t last_column;
    int64_t last_row;
    int32_t depth;
};

extern raster_target_record raster_target;

// Takes g as the target; false when there is nothing that may be drawn on.
bool begin_target(graphic* g);

// Notes that the background was drawn on when g is the background.
void mark_ground(const graphic* g);

inline int32_t raster_get(int64_t x, int64_t y)
{
    uint8_t* row = raster_target.pixels + y * raster_target.pitch;
    switch (raster_target.depth) {
    case 8: return row[x];
    case 16: return ((uint16_t*)row)[x];
    default: return (int32_t)((uint32_t*)row)[x];
    }
}

inline void raster_put(int64_t x, int64_t y, int32_t value)
{
    uint8_t* row = raster_target.pixels + y * raster_target.pitch;
    switch (raster_target.depth) {
    case 8: row[x] = (uint8_t)value; break;
    case 16: ((uint16_t*)row)[x] = (uint16_t)value; break;
    default: ((uint32_t*)row)[x] = (uint32_t)value; break;
    }
}

inline int32_t raster_blend(int32_t d)
{
    switch (raster_target.depth) {
    case 8: return blend8(d, raster_color, raster_alpha);
    case 16: return blend16(d, raster_color, raster_alpha);
    default: return blend32(d, raster_color, raster_alpha);
    }
}

inline bool raster_inside(int64_t x, int64_t y)
{
    return x >= 0 && x <= raster_target.last_column && y >= 0 && y <= raster_target.last_row;
}

inline void plot_pixel(int64_t x, int64_t y, int32_t color)
{
    if (!raster_inside(x, y))
        return;
    raster_put(x, y, raster_blend_on == 1 ? raster_blend(raster_get(x, y)) : color);
}

// False when the box [x0, x1] x [y0, y1] has no pixel in the target.
inline bool box_misses(int64_t x0, int64_t x1, int64_t y0, int64_t y1)
{
    return x1 < 0 || x0 > raster_target.last_column || y1 < 0 || y0 > raster_target.last_row;
}

// Every pixel from x0 to x1 on row y, left to right, as plot_pixel would;
// the loop only walks the columns of the target.
void plot_span(int64_t x0, int64_t x1, int64_t y, int32_t color);
// The same down column x.
void plot_column(int64_t y0, int64_t y1, int64_t x, int32_t color);
// A span or column whose ends may come in either order.
void plot_hline(int64_t x0, int64_t x1, int64_t y, int32_t color);
void plot_vline(int64_t y0, int64_t y1, int64_t x, int32_t color);
