// The primitives the device table publishes: each takes its graphic as the
// raster target (refusing one that may not be drawn on) and draws its shape.
#include "graphics/draw/rasteriser.h"

#include "graphics/draw/raster_shapes.h"
#include "graphics/draw/raster_target.h"

// Out-of-range coordinates or a missing graphic or pixel buffer give 0, the same as a pixel of
// color 0. The row offset is computed in 64 bits from pitch, and any depth other than 8 or 16 is
// read as 32-bit.
int32_t get_graphic_pixel(graphic* g, int32_t x, int32_t y)
{
    if (!g || !g->pixels || x < 0 || y < 0 || x >= g->width || y >= g->height)
        return 0;
    uint8_t* row = (uint8_t*)g->pixels + (int64_t)y * g->pitch;
    switch (g->depth) {
    case 8: return row[x];
    case 16: return ((uint16_t*)row)[x];
    default: return (int32_t)((uint32_t*)row)[x];
    }
}

void put_graphic_pixel(graphic* g, int32_t x, int32_t y, int32_t color)
{
    // When begin_target returns false, or the pixel lies outside the target, nothing is drawn and
    // g is not marked.
    if (!begin_target(g) || !raster_inside(x, y))
        return;
    raster_put(x, y, color);
    mark_ground(g);
}

void put_graphic_line(graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color)
{
    if (!begin_target(g))
        return;
    draw_line(x0, y0, x1, y1, color);
    mark_ground(g);
}

void put_graphic_hline(graphic* g, int32_t x0, int32_t x1, int32_t y, int32_t color)
{
    // Only the row is tested here; the columns x0 to x1 are left to plot_hline.
    if (!begin_target(g) || y < 0 || y > raster_target.last_row)
        return;
    plot_hline(x0, x1, y, color);
    mark_ground(g);
}

void put_graphic_vline(graphic* g, int32_t y0, int32_t y1, int32_t x, int32_t color)
{
    // Only the column is tested here; y0 to y1 are left to plot_vline.
    if (!begin_target(g) || x < 0 || x > raster_target.last_column)
        return;
    plot_vline(y0, y1, x, color);
    mark_ground(g);
}

void put_graphic_circle(graphic* g, int32_t cx, int32_t cy, int32_t radius, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_circle(cx, cy, radius, color, filled != 0);
    mark_ground(g);
}

void put_graphic_csellipse(graphic* g, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_csellipse(cx, cy, rx, ry, color, filled != 0);
    mark_ground(g);
}

void put_graphic_ellipse(graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    // The corners are widened to 64 bits and put in order, so (10, 8, 2, 3) draws the same as (2,
    // 3, 10, 8).
    int64_t ax0 = x0, ay0 = y0, ax1 = x1, ay1 = y1;
    if (ax0 > ax1) {
        ax0 = x1;
        ax1 = x0;
    }
    if (ay0 > ay1) {
        ay0 = y1;
        ay1 = y0;
    }
    // A taller ellipse is refused without marking g, because draw_ellipse keeps one record per row
    // of the upper half in a buffer sized from ellipse_max_height.
    if (ay1 - ay0 + 1 > ellipse_max_height)
        return;
    if (!box_misses(ax0, ax1, ay0, ay1))
        draw_ellipse(ax0, ay0, ax1, ay1, color, filled != 0);
    // The graphic is marked even when the box misses the target.
    mark_ground(g);
}

void put_graphic_rect(graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_rect(x0, y0, x1, y1, color, filled != 0);
    mark_ground(g);
}

void put_graphic_srect(graphic* g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_srect(x, y, width, height, color, filled != 0);
    mark_ground(g);
}

void put_graphic_csrect(graphic* g, int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t color,
                        int32_t filled)
{
    if (!begin_target(g))
        return;
    // The centre becomes the top-left corner by halving the size, so cx 10 with width 5 starts at
    // x 8.
    draw_srect((int64_t)cx - (width >> 1), (int64_t)cy - (height >> 1), width, height, color, filled != 0);
    mark_ground(g);
}

void fill_primitive_slots(graphics_device_table* t)
{
    t->get_graphic_pixel = get_graphic_pixel;
    t->put_graphic_pixel = put_graphic_pixel;
    t->put_graphic_circle = put_graphic_circle;
    t->put_graphic_csellipse = put_graphic_csellipse;
    t->put_graphic_ellipse = put_graphic_ellipse;
    t->put_graphic_line = put_graphic_line;
    t->put_graphic_hline = put_graphic_hline;
    t->put_graphic_vline = put_graphic_vline;
    t->put_graphic_csrect = put_graphic_csrect;
    t->put_graphic_rect = put_graphic_rect;
    t->put_graphic_srect = put_graphic_srect;
}
