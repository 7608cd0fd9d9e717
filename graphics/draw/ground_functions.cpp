#include "graphics/draw/ground_functions.h"

#include "graphics/core/graphics_state.h"
#include "graphics/draw/primitive_calls.h"
#include "graphics/draw/script_checks.h"
#include "graphics/resources/regions.h"
#include "trv/script_errors.h"

namespace {

template <primitive_kind kind>
void ground_primitive(struct host_context* hc, const char* function, int32_t bad_shape_result)
{
    int32_t args[6];
    script_pop_args(hc, args, primitive_arg_count(kind));
    run_primitive(hc, function, kind, device_table.ground_graphic, args, 1, bad_shape_result);
}

// A coordinate of point 0 whose low 16 bits read as a negative 16-bit number
// is undefined; half the side, rounded down, stands for it.
int32_t centre_or_half(int32_t stored, int32_t side)
{
    return (int16_t)(uint16_t)stored < 0 ? side / 2 : stored;
}

// The scratch entry with the fields every immediate blit sets, and defaults
// for the effect fields the short forms leave out.
blit_entry* scratch_entry(struct graphic* source)
{
    blit_entry* e = &draw_scratch_entry;
    e->process_id = 0;
    e->clip_x0 = -1;
    e->source = source;
    e->flags = 0;
    e->region = 0;
    e->fxmode = 0;
    e->fxcolor = 0;
    e->fxintensity = 0;
    e->alpha = 255;
    e->angle = 0;
    e->size = e->size_x = e->size_y = 100;
    return e;
}

// flags, region, alpha, fxmode, fxcolor, fxintensity in that order.
void set_effects(blit_entry* e, const int32_t* a)
{
    e->flags = a[0];
    e->region = a[1];
    e->alpha = a[2];
    e->fxmode = a[3];
    e->fxcolor = a[4];
    e->fxintensity = a[5];
}

// ground_copy and screen_copy: a block of the graphic takes the region of
// the source scaled to its size, pixel by pixel.
void copy_region(struct host_context* hc, const char* function, struct graphic* source, int32_t refused_result)
{
    int32_t a[7];
    script_pop_args(hc, a, 7);
    const int32_t region = a[0];
    if (!check_region_number(hc, function, 1, region))
        return script_push(hc, MIN_INT);
    if (!check_pair_range(hc, function, a[1], a[2], 2, 3))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, function, a[1], a[2], 2, 3, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    int64_t x = a[3] < 0 ? 0 : a[3], y = a[4] < 0 ? 0 : a[4];
    int64_t width = a[5], height = a[6];
    if (x + width > g->width)
        width = g->width - x;
    if (y + height > g->height)
        height = g->height - y;
    // A region the table does not hold, or one that does not lie inside the
    // source (undefined, or made for a larger mode), is refused like an empty
    // one; so is a graphic whose pixels are not of the source's size.
    if (region >= region_capacity || !region_table || !source || !source->pixels || !g->pixels ||
        g->depth != source->depth)
        return script_push(hc, refused_result);
    const region_record r = region_table[region];
    const int64_t rw = (int64_t)r.x1 - r.x0 + 1, rh = (int64_t)r.y1 - r.y0 + 1;
    if (width <= 0 || height <= 0 || rw <= 0 || rh <= 0 || r.x0 < 0 || r.y0 < 0 || r.x1 >= source->width ||
        r.y1 >= source->height)
        return script_push(hc, refused_result);
    const int64_t sx = rw * 256 / width, sy = rh * 256 / height;
    const int32_t bytes = source->depth / 8;
    for (int64_t j = 0; j < height; ++j) {
        const uint8_t* src_row = (const uint8_t*)source->pixels + (r.y0 + ((j * sy) >> 8)) * source->pitch;
        uint8_t* dst_row = (uint8_t*)g->pixels + (y + j) * g->pitch;
        for (int64_t i = 0; i < width; ++i) {
            const uint8_t* from = src_row + (r.x0 + ((i * sx) >> 8)) * bytes;
            uint8_t* to = dst_row + (x + i) * bytes;
            for (int32_t b = 0; b < bytes; ++b)
                to[b] = from[b];
        }
    }
    script_push(hc, 1);
}

// get_ground and get_screen: the whole source drawn into a graphic of the
// screen's size, point 0 on point 0, without color key.
void take_picture(struct host_context* hc, const char* function, struct graphic* source)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    struct graphic* g = script_graphic(hc, function, a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    if (g->width != current_video.width || g->height != current_video.height)
        return script_push(hc, MIN_INT);
    blit_entry* e = scratch_entry(source);
    e->x = centre_or_half(g->points[0].x, g->width);
    e->y = centre_or_half(g->points[0].y, g->height);
    e->flags = 8;
    e->region = -1;
    script_push(hc, device_table.blit_put(g, e));
}

} // namespace

void script_put_pixel(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_PIXEL>(hc, "PUT_PIXEL", MIN_INT);
}
void script_put_circle(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_CIRCLE>(hc, "PUT_CIRCLE", MIN_INT);
}
void script_put_csellipse(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_CSELLIPSE>(hc, "PUT_CSELLIPSE", MIN_INT);
}
void script_put_ellipse(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_ELLIPSE>(hc, "PUT_ELLIPSE", MIN_INT);
}
void script_put_line(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_LINE>(hc, "PUT_LINE", MIN_INT);
}
void script_put_csrect(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_CSRECT>(hc, "PUT_CSRECT", 0);
}
void script_put_rect(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_RECT>(hc, "PUT_RECT", MIN_INT);
}
void script_put_srect(struct host_context* hc)
{
    ground_primitive<PRIMITIVE_SRECT>(hc, "PUT_SRECT", MIN_INT);
}

void script_get_pixel(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    script_push(hc, device_table.get_graphic_pixel(device_table.ground_graphic, a[0], a[1]));
}

void script_screen_get_pixel(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    script_push(hc, device_table.get_graphic_pixel(device_table.screen_graphic, a[0], a[1]));
}

void script_clear_screen(struct host_context* hc)
{
    script_push(hc, device_table.clear_ground_graphic());
}

void script_put(struct host_context* hc)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    struct graphic* g = script_graphic(hc, "PUT", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = scratch_entry(g);
    e->x = a[2];
    e->y = a[3];
    script_push(hc, device_table.blit_put(device_table.ground_graphic, e));
}

void script_xput(struct host_context* hc)
{
    int32_t a[8];
    script_pop_args(hc, a, 8);
    if (!check_pair_range(hc, "XPUT", a[0], a[1], 1, 2) || !check_region_number(hc, "XPUT", 8, a[7]))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, "XPUT", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = scratch_entry(g);
    e->x = a[2];
    e->y = a[3];
    e->angle = a[4];
    e->size = a[5];
    e->flags = a[6];
    e->region = a[7];
    script_push(hc, sprite_renderer(&device_table, e->angle, e->size == 100)(device_table.ground_graphic, e));
}

void script_xxput(struct host_context* hc)
{
    int32_t a[13] = {0};
    pop_trailing_args(hc, a, 11, 13);
    if (!check_pair_range(hc, "XXPUT", a[0], a[1], 1, 2) || !check_region_number(hc, "XXPUT", 9, a[8]))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, "XXPUT", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = scratch_entry(g);
    e->x = a[2];
    e->y = a[3];
    e->angle = a[4];
    e->size_x = a[5];
    e->size_y = a[6];
    e->flags = a[7];
    e->region = a[8];
    e->alpha = a[9];
    e->fxmode = a[10];
    e->fxcolor = a[11];
    e->fxintensity = a[12];
    const bool unscaled = e->size_x == 100 && e->size_y == 100;
    script_push(hc, sprite_renderer(&device_table, e->angle, unscaled)(device_table.ground_graphic, e));
}

void script_put_tile(struct host_context* hc)
{
    int32_t a[10] = {0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    pop_trailing_args(hc, a, 4, 10);
    if (!check_pair_range(hc, "PUT_TILE", a[0], a[1], 1, 2) || !check_region_number(hc, "PUT_TILE", 6, a[5]))
        return script_push(hc, MIN_INT);
    if (a[4] != 0 && a[4] != 8)
        return script_push(hc, MIN_INT);
    struct graphic_slot* slot = device_table.get_graphic_slot(a[0], a[1]);
    if (!slot) {
        script_report(hc, ERR_NO_FILE, "PUT_TILE", 1, a[0]);
        return script_push(hc, 0);
    }
    struct graphic* g = pair_graphic(hc, "PUT_TILE", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = scratch_entry(g);
    e->x = a[2];
    e->y = a[3];
    set_effects(e, a + 4);
    script_push(hc, device_table.blit_tiled(device_table.ground_graphic, e));
}

void script_put_block(struct host_context* hc)
{
    int32_t a[14] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    pop_trailing_args(hc, a, 8, 14);
    if (!check_pair_range(hc, "PUT_BLOCK", a[0], a[1], 1, 2) || !check_region_number(hc, "PUT_BLOCK", 10, a[9]))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, "PUT_BLOCK", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = scratch_entry(g);
    e->file = a[0];
    e->graph = a[1];
    e->x = a[2];
    e->y = a[3];
    e->block_x = a[4];
    e->block_y = a[5];
    e->block_w = a[6];
    e->block_h = a[7];
    set_effects(e, a + 8);
    e->box_x0 = e->box_x1 = e->box_y0 = e->box_y1 = -1;
    script_push(hc, device_table.blit_block(device_table.ground_graphic, e));
}

void script_put_screen(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    struct graphic* g = script_graphic(hc, "PUT_SCREEN", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    device_table.clear_ground_graphic();
    blit_entry* e = scratch_entry(g);
    if (g->point_count != 0) {
        e->x = current_video.width / 2 - g->width / 2 + centre_or_half(g->points[0].x, g->width);
        e->y = current_video.height / 2 - g->height / 2 + centre_or_half(g->points[0].y, g->height);
    } else {
        e->x = current_video.width / 2;
        e->y = current_video.height / 2;
    }
    e->flags = 8;
    script_push(hc, device_table.blit_put(device_table.ground_graphic, e));
}

int32_t draw_screen_picture(struct graphic* g)
{
    blit_entry* e = scratch_entry(g);
    if (g->width == current_video.width && g->height == current_video.height) {
        e->x = centre_or_half(g->points[0].x, g->width);
        e->y = centre_or_half(g->points[0].y, g->height);
    } else {
        e->x = current_video.width / 2;
        e->y = current_video.height / 2;
    }
    device_table.clear_ground_graphic();
    return device_table.blit_put(device_table.ground_graphic, e);
}

void script_get_ground(struct host_context* hc)
{
    take_picture(hc, "GET_GROUND", device_table.ground_graphic);
}
void script_get_screen(struct host_context* hc)
{
    take_picture(hc, "GET_SCREEN", device_table.screen_graphic);
}

void script_ground_copy(struct host_context* hc)
{
    copy_region(hc, "GROUND_COPY", device_table.ground_graphic, MIN_INT);
}

void script_screen_copy(struct host_context* hc)
{
    copy_region(hc, "SCREEN_COPY", device_table.screen_graphic, 0);
}
