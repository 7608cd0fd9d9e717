/*
 * Fills the eleven primitive slots with functions that ignore their arguments: every draw does
 * nothing and every pixel read gives 0.
 */
#include "graphics/draw/primitives_stub.h"

static int32_t get_graphic_pixel(struct graphic*, int32_t, int32_t) { return 0; }
static void put_graphic_pixel(struct graphic*, int32_t, int32_t, int32_t) {}
static void put_graphic_circle(struct graphic*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
// This one function serves the five shape slots, csellipse, ellipse, csrect, rect and srect, since
// they share one signature.
static void put_graphic_shape(struct graphic*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
static void put_graphic_line(struct graphic*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
// Serves both the hline and the vline slot.
static void put_graphic_hvline(struct graphic*, int32_t, int32_t, int32_t, int32_t) {}

void fill_primitive_slots(struct graphics_device_table* t)
{
    t->get_graphic_pixel = get_graphic_pixel;
    t->put_graphic_pixel = put_graphic_pixel;
    t->put_graphic_circle = put_graphic_circle;
    t->put_graphic_csellipse = put_graphic_shape;
    t->put_graphic_ellipse = put_graphic_shape;
    t->put_graphic_line = put_graphic_line;
    t->put_graphic_hline = put_graphic_hvline;
    t->put_graphic_vline = put_graphic_hvline;
    t->put_graphic_csrect = put_graphic_shape;
    t->put_graphic_rect = put_graphic_shape;
    t->put_graphic_srect = put_graphic_shape;
}
