#include "graphics/draw/graphic_functions.h"

#include "graphics/core/graphics_state.h"
#include "graphics/draw/primitive_calls.h"
#include "graphics/draw/script_checks.h"
#include "trv/script_errors.h"

namespace {

template <primitive_kind kind>
void graphic_primitive(struct host_context* hc, const char* function)
{
    int32_t args[8];
    script_pop_args(hc, args, 2 + primitive_arg_count(kind));
    struct graphic* g = script_graphic(hc, function, args[0], args[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    run_primitive(hc, function, kind, g, args + 2, 3, MIN_INT);
}

// The color replacement works on pixels of the screen depth only.
bool replaceable(const struct graphic* g)
{
    return g->depth == screen_depth() && g->pixels && device_table.replace_color;
}

enum blit_kind { MAP_PUT, MAP_XPUT, MAP_XXPUT, MAP_PUT_TILE, MAP_BLOCK_COPY };

struct graphic_blit_args {
    int32_t file, graph, file2, graph2;
    int32_t rest[11]; // the arguments after graph2 (map_block_copy: x, y and those after graph2)
    int32_t graph2_pos, file2_pos;
};

// Whether a call of this many arguments names the source's file.
bool has_file2(blit_kind kind, int32_t count)
{
    switch (kind) {
    case MAP_PUT: return count == 6;
    case MAP_XPUT: return count == 9;
    case MAP_XXPUT: return count == 12 || count == 14;
    case MAP_PUT_TILE: return count == 6 || count == 9 || count == 11;
    default: return count == 10 || count == 13 || count == 15;
    }
}

// Reads the call into the full form: target, source, then the rest with the
// defaults alpha 255 and 0 for everything else left out.
graphic_blit_args read_blit_args(struct host_context* hc, blit_kind kind, int32_t min, int32_t max, int32_t alpha_index)
{
    int32_t raw[16] = {0};
    const int32_t count = pop_trailing_args(hc, raw, min, max);
    const bool file2 = has_file2(kind, count);
    graphic_blit_args a = {};
    a.file = raw[0];
    a.graph = raw[1];
    int32_t at = 2;
    int32_t rest_at = 0;
    if (kind == MAP_BLOCK_COPY) { // x and y come before the source
        a.rest[rest_at++] = raw[at++];
        a.rest[rest_at++] = raw[at++];
    }
    a.file2_pos = at + 1;
    a.file2 = file2 ? raw[at++] : a.file;
    a.graph2_pos = at + 1;
    a.graph2 = raw[at++];
    const int32_t given = count - at;
    for (int32_t i = 0; rest_at < 11; ++i, ++rest_at)
        a.rest[rest_at] = i < given ? raw[at + i] : (rest_at == alpha_index ? 255 : 0);
    return a;
}

// The checks in the order scripts see them, then the blit. rest_flags is the
// index of the flags among the rest (map_put_tile refuses all but 0 and 8).
void graphic_blit(struct host_context* hc, const char* function, blit_kind kind, const graphic_blit_args& a,
                  blit_entry** entry, struct graphic** target)
{
    *entry = nullptr;
    const bool block = kind == MAP_BLOCK_COPY;
    const int32_t file2_error_pos = block ? 5 : 3;
    if (!check_pair_range(hc, function, a.file, a.graph, 1, 2))
        return script_push(hc, MIN_INT);
    if (!check_pair_range(hc, function, a.file2, 1, file2_error_pos, a.graph2_pos))
        return script_push(hc, MIN_INT);
    if (!check_pair_range(hc, function, a.file2, a.graph2, file2_error_pos, a.graph2_pos))
        return script_push(hc, MIN_INT);
    if (kind == MAP_PUT_TILE && a.rest[2] != 0 && a.rest[2] != 8)
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, function, a.file, a.graph, 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    struct graphic* source = pair_graphic(hc, function, a.file2, a.graph2, file2_error_pos, a.graph2_pos,
                                          block ? ERR_NO_GRAPH : ERR_BAD_GRAPH);
    if (!source)
        return script_push(hc, MIN_INT);
    blit_entry* e = &draw_scratch_entry;
    e->process_id = 0;
    e->clip_x0 = -1;
    e->region = -1;
    e->source = source;
    e->angle = 0;
    e->size = e->size_x = e->size_y = 100;
    e->fxcolor = e->fxintensity = 0;
    *entry = e;
    *target = g;
}

void run_graphic_blit(struct host_context* hc, const char* function, blit_kind kind, int32_t min, int32_t max,
                      int32_t alpha_index)
{
    const graphic_blit_args a = read_blit_args(hc, kind, min, max, alpha_index);
    blit_entry* e;
    struct graphic* target;
    graphic_blit(hc, function, kind, a, &e, &target);
    if (!e)
        return;
    const int32_t* r = a.rest;
    e->x = r[0];
    e->y = r[1];
    int32_t drawn = 0;
    switch (kind) {
    case MAP_PUT:
        e->flags = 0;
        e->fxmode = 0;
        e->alpha = 255;
        drawn = device_table.blit_put(target, e);
        break;
    case MAP_XPUT: // x, y, angle, size, flags
        e->angle = r[2];
        e->size = r[3];
        e->flags = r[4];
        e->fxmode = 0;
        e->alpha = 255;
        drawn = sprite_renderer(&device_table, e->angle, e->size == 100)(target, e);
        break;
    case MAP_XXPUT: // x, y, angle, size_x, size_y, flags, alpha, fxmode, fxcolor, fxintensity
        e->angle = r[2];
        e->size_x = r[3];
        e->size_y = r[4];
        e->flags = r[5];
        e->alpha = r[6];
        e->fxmode = r[7];
        e->fxcolor = r[8];
        e->fxintensity = r[9];
        drawn = sprite_renderer(&device_table, e->angle, e->size_x == 100 && e->size_y == 100)(target, e);
        break;
    case MAP_PUT_TILE: // x, y, flags, alpha, fxmode, fxcolor, fxintensity
        e->flags = r[2];
        e->alpha = r[3];
        e->fxmode = r[4];
        e->fxcolor = r[5];
        e->fxintensity = r[6];
        drawn = device_table.blit_tiled(target, e);
        break;
    case MAP_BLOCK_COPY: // x, y, block x, y, w, h, flags, alpha, fxmode, fxcolor, fxintensity
        e->block_x = r[2];
        e->block_y = r[3];
        e->block_w = r[4];
        e->block_h = r[5];
        e->flags = r[6];
        e->alpha = r[7];
        e->fxmode = r[8];
        e->fxcolor = r[9];
        e->fxintensity = r[10];
        drawn = device_table.blit_block(target, e);
        break;
    }
    script_push(hc, drawn);
}

} // namespace

void script_map_put_pixel(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_PIXEL>(hc, "MAP_PUT_PIXEL");
}
void script_map_put_circle(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_CIRCLE>(hc, "MAP_PUT_CIRCLE");
}
void script_map_put_csellipse(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_CSELLIPSE>(hc, "MAP_PUT_CSELLIPSE");
}
void script_map_put_ellipse(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_ELLIPSE>(hc, "MAP_PUT_ELLIPSE");
}
void script_map_put_line(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_LINE>(hc, "MAP_PUT_LINE");
}
void script_map_put_csrect(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_CSRECT>(hc, "MAP_PUT_CSRECT");
}
void script_map_put_rect(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_RECT>(hc, "MAP_PUT_RECT");
}
void script_map_put_srect(struct host_context* hc)
{
    graphic_primitive<PRIMITIVE_SRECT>(hc, "MAP_PUT_SRECT");
}

void script_map_get_pixel(struct host_context* hc)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    struct graphic* g = script_graphic(hc, "MAP_GET_PIXEL", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    script_push(hc, device_table.get_graphic_pixel(g, a[2], a[3]));
}

void script_map_clear(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    if (!check_pair_range(hc, "MAP_CLEAR", a[0], a[1], 1, 2) || !check_screen_color(hc, "MAP_CLEAR", 3, a[2]))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, "MAP_CLEAR", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    script_push(hc, device_table.fill_graphic(g, a[2]));
}

void script_map_set_pixel(struct host_context* hc)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    struct graphic* g = script_graphic(hc, "MAP_SET_PIXEL", a[0], a[1]);
    if (!g || !check_screen_color(hc, "MAP_SET_PIXEL", 3, a[2]) || !check_screen_color(hc, "MAP_SET_PIXEL", 4, a[3]))
        return script_push(hc, MIN_INT);
    if (!replaceable(g))
        return script_push(hc, MIN_INT);
    device_table.replace_color(g, a[2], a[3]);
    script_push(hc, 1);
}

void script_map_set_color(struct host_context* hc)
{
    int32_t a[7] = {0};
    const int32_t count = pop_trailing_args(hc, a, 6, 7);
    struct graphic* g = script_graphic(hc, "MAP_SET_COLOR", a[0], a[1]);
    if (!g || !check_screen_color(hc, "MAP_SET_COLOR", 3, a[2]))
        return script_push(hc, MIN_INT);
    int32_t replacement;
    const int32_t r = a[3], gr = a[4], b = a[5];
    if (screen_depth() == 8)
        replacement = device_table.find_nearest_color(r, gr, b);
    else if (screen_depth() == 16)
        replacement = device_table.pack_rgb(r, gr, b);
    else if (count == 7)
        replacement = device_table.pack_rgba(r, gr, b, a[6]);
    else // black stays the transparent value 0
        replacement =
            (int64_t)r + gr + b == 0 ? device_table.pack_rgb(r, gr, b) : device_table.pack_rgba(r, gr, b, 255);
    if (!replaceable(g))
        return script_push(hc, MIN_INT);
    device_table.replace_color(g, a[2], replacement);
    script_push(hc, 1);
}

void script_map_put(struct host_context* hc)
{
    run_graphic_blit(hc, "MAP_PUT", MAP_PUT, 5, 6, -1);
}
void script_map_xput(struct host_context* hc)
{
    run_graphic_blit(hc, "MAP_XPUT", MAP_XPUT, 8, 9, -1);
}
void script_map_xxput(struct host_context* hc)
{
    run_graphic_blit(hc, "MAP_XXPUT", MAP_XXPUT, 11, 14, 6);
}
void script_map_put_tile(struct host_context* hc)
{
    run_graphic_blit(hc, "MAP_PUT_TILE", MAP_PUT_TILE, 5, 11, 3);
}
void script_map_block_copy(struct host_context* hc)
{
    run_graphic_blit(hc, "MAP_BLOCK_COPY", MAP_BLOCK_COPY, 9, 15, 7);
}
