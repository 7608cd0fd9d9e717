/*
 * Checks and dispatch for the primitive script functions, driven by the shapes table that
 * run_primitive indexes by primitive_kind. Each row gives a kind's argument count and the indices
 * of its color, its filled flag and the sizes that must be at least 1. run_primitive checks these
 * in that order, calls the matching device table slot on the target and pushes 1.
 */
#include "graphics/draw/primitive_calls.h"

#include "graphics/core/graphics_state.h"
#include "graphics/draw/script_checks.h"
#include "trv/script_stack.h"

namespace {

struct primitive_shape {
    int8_t arg_count;
    int8_t color_index;  // among the arguments after the target
    int8_t filled_index; // -1: none
    int8_t sizes_from;   // first of the sizes that must be at least 1; -1: none
    int8_t sizes_count;
};

// clang-format off
const primitive_shape shapes[] = {
    {3, 2, -1, -1, 0},   // pixel
    {5, 3, 4, 2, 1},     // circle
    {6, 4, 5, 2, 2},     // csellipse
    {6, 4, 5, -1, 0},    // ellipse
    {5, 4, -1, -1, 0},   // line
    {6, 4, 5, 2, 2},     // csrect
    {6, 4, 5, -1, 0},    // rect
    {6, 4, 5, 2, 2},     // srect
};
// clang-format on

} // namespace

int32_t primitive_arg_count(enum primitive_kind kind)
{
    return shapes[kind].arg_count;
}

void run_primitive(struct host_context* hc, const char* function, enum primitive_kind kind, struct graphic* target,
                   const int32_t* a, int32_t first_pos, int32_t bad_shape_result)
{
    // The table is indexed directly by kind, so the rows of shapes must stay in enum order.
    const primitive_shape& shape = shapes[kind];
    const int32_t color = a[shape.color_index];
    // The reported position is first_pos plus the index, so a circle's color at index 3 with
    // first_pos 1 is reported as argument 4.
    if (!check_screen_color(hc, function, first_pos + shape.color_index, color))
        return script_push(hc, MIN_INT);
    // A circle with radius 0 pushes bad_shape_result; csellipse, csrect and srect check both a[2]
    // and a[3].
    for (int32_t i = 0; i < shape.sizes_count; ++i)
        if (a[shape.sizes_from + i] < 1)
            return script_push(hc, bad_shape_result);
    // Kinds without a filled flag use 0; a flag other than 0 or 1 counts as a bad shape.
    const int32_t filled = shape.filled_index >= 0 ? a[shape.filled_index] : 0;
    if (filled != 0 && filled != 1)
        return script_push(hc, bad_shape_result);
    const graphics_device_table& t = device_table;
    switch (kind) {
    case PRIMITIVE_PIXEL: t.put_graphic_pixel(target, a[0], a[1], color); break;
    case PRIMITIVE_CIRCLE: t.put_graphic_circle(target, a[0], a[1], a[2], color, filled); break;
    case PRIMITIVE_CSELLIPSE: t.put_graphic_csellipse(target, a[0], a[1], a[2], a[3], color, filled); break;
    case PRIMITIVE_ELLIPSE: t.put_graphic_ellipse(target, a[0], a[1], a[2], a[3], color, filled); break;
    // Equal y values are tested first, so a single point such as (5, 7)-(5, 7) goes through
    // put_graphic_hline.
    case PRIMITIVE_LINE:
        // Straight lines go through the span routines.
        if (a[1] == a[3])
            t.put_graphic_hline(target, a[0], a[2], a[1], color);
        else if (a[0] == a[2])
            t.put_graphic_vline(target, a[1], a[3], a[0], color);
        else
            t.put_graphic_line(target, a[0], a[1], a[2], a[3], color);
        break;
    case PRIMITIVE_CSRECT: t.put_graphic_csrect(target, a[0], a[1], a[2], a[3], color, filled); break;
    case PRIMITIVE_RECT: t.put_graphic_rect(target, a[0], a[1], a[2], a[3], color, filled); break;
    case PRIMITIVE_SRECT: t.put_graphic_srect(target, a[0], a[1], a[2], a[3], color, filled); break;
    }
    script_push(hc, 1);
}
