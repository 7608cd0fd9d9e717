/*
 * Holds the one current raster target and the blend settings that plot_pixel reads, along with the
 * clipped span and column plotters built on them; begin_target must succeed before any plotting,
 * because every plot reads raster_target.
 */
#include "graphics/draw/raster_target.h"

#include <algorithm>

#include "graphics/core/graphics_state.h"

// When 1, plot_pixel drops its colour and blends raster_color into the pixel by raster_alpha.
uint8_t raster_blend_on;
int32_t raster_alpha;
int32_t raster_color;

raster_target_record raster_target;

bool begin_target(graphic* g)
{
    if (!g || !g->pixels || g->depth != screen_depth())
        return false;
    // Last indices, not sizes: a zero width gives -1, so no column passes the inside test.
    raster_target = {(uint8_t*)g->pixels, g->pitch, (int64_t)g->width - 1, (int64_t)g->height - 1, g->depth};
    return true;
}

void mark_ground(const graphic* g)
{
    if (g == device_table.ground_graphic)
        ground_drawn = 1;
}

void plot_span(int64_t x0, int64_t x1, int64_t y, int32_t color)
{
    if (y < 0 || y > raster_target.last_row)
        return;
    // Clamping to last_column + 1 makes a span lying wholly right of the target end at once.
    for (int64_t x = std::clamp(x0, int64_t{0}, raster_target.last_column + 1);
         x <= x1 && x <= raster_target.last_column; ++x)
        plot_pixel(x, y, color);
}

void plot_column(int64_t y0, int64_t y1, int64_t x, int32_t color)
{
    if (x < 0 || x > raster_target.last_column)
        return;
    for (int64_t y = std::clamp(y0, int64_t{0}, raster_target.last_row + 1); y <= y1 && y <= raster_target.last_row;
         ++y)
        plot_pixel(x, y, color);
}

void plot_hline(int64_t x0, int64_t x1, int64_t y, int32_t color)
{
    plot_span(std::min(x0, x1), std::max(x0, x1), y, color);
}

void plot_vline(int64_t y0, int64_t y1, int64_t x, int32_t color)
{
    plot_column(std::min(y0, y1), std::max(y0, y1), x, color);
}
