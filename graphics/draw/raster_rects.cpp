/*
 * Draws rectangles, outlined or filled, on the current raster target, from two corners or from a
 * corner and a size. Each loop starts clamped to the target and stops at its last row or column,
 * so only visible pixels are walked.
 */
#include <algorithm>

#include "graphics/draw/raster_shapes.h"
#include "graphics/draw/raster_target.h"

void draw_rect(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color, bool filled)
{
    if (x0 > x1) {
        int64_t t = x0;
        x0 = x1;
        x1 = t;
    }
    if (y0 > y1) {
        int64_t t = y0;
        y0 = y1;
        y1 = t;
    }
    // True when no pixel of the box is in the target, and then nothing is drawn.
    if (box_misses(x0, x1, y0, y1))
        return;
    if (filled) {
        // For example, y0 = -1000 starts at row 0, and plot_span clips each row's columns.
        for (int64_t y = std::clamp(y0, int64_t{0}, raster_target.last_row); y <= y1 && y <= raster_target.last_row;
             ++y)
            plot_span(x0, x1, y, color);
        return;
    }
    // Corners are plotted twice, which shows when blending.
    for (int64_t x = std::clamp(x0, int64_t{-1}, raster_target.last_column + 1);
         x <= x1 && x <= raster_target.last_column; ++x) {
        plot_pixel(x, y0, color);
        plot_pixel(x, y1, color);
    }
    for (int64_t y = std::clamp(y0, int64_t{-1}, raster_target.last_row + 1); y <= y1 && y <= raster_target.last_row;
         ++y) {
        plot_pixel(x0, y, color);
        plot_pixel(x1, y, color);
    }
}

// Corner and size: the outline covers width + 1 columns and height + 1 rows,
// the fill width x height pixels, column by column.
void draw_srect(int64_t x, int64_t y, int64_t width, int64_t height, int32_t color, bool filled)
{
    if (!filled) {
        plot_hline(x, x + width, y, color);
        plot_hline(x, x + width, y + height, color);
        plot_vline(y, y + height, x, color);
        plot_vline(y, y + height, x + width, color);
        return;
    }
    // Non-positive sizes fill nothing. For x = -3, width = 5 the fill spans columns -3..1, of
    // which only 0 and 1 are walked.
    if (width <= 0 || height <= 0 || box_misses(x, x + width - 1, y, y + height - 1))
        return;
    for (int64_t c = std::clamp(x, int64_t{0}, raster_target.last_column);
         c < x + width && c <= raster_target.last_column; ++c)
        plot_column(y, y + height - 1, c, color);
}
