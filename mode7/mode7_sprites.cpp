// Mode-7 sprites: every c_m7 process the window selects is projected onto
// the view (depth along the view axis, lateral offset across it), sorted
// farthest first and drawn with the graphics module's scaled renderer,
// clipped to the window, so the sprites share the window's place in the z
// order of the render list.
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "mode7/mode7_sprites.h"
#include "process_sprite.h"
#include "script_memory.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

namespace {

constexpr int32_t LIST_STEP = 16;
constexpr int32_t FARTHEST = 44800;   // |dx| + |dy| in sixteenths: 2800 plane pixels
constexpr int32_t NEAREST_DEPTH = 32; // two plane pixels in front of the eye
constexpr int32_t VIEW_TURN = 4096;   // view indexes per turn
constexpr double MILLIDEGREES_PER_RADIAN = 57295.78125;
const char LIST_NAME[] = "TRV_win32mod_mode72D internal MODE7 PROCESS";

// The module's own entry, zeroed at load; only the fields a sprite needs are
// ever written.
blit_entry sprite_entry;

void report_no_memory()
{
    if (mode7_host->runtime_error)
        script_report(mode7_host, ERR_NO_MEMORY, LIST_NAME, 0, 0);
}

// Room for one more entry: the list grows by 16 before an append that would
// not fit.
bool make_room(int32_t count)
{
    if (count < mode7_sprites.room)
        return true;
    const int32_t room = mode7_sprites.room + LIST_STEP;
    mode7_sprite* grown = (mode7_sprite*)calloc((size_t)room, sizeof(mode7_sprite));
    if (!grown)
        return false;
    if (mode7_sprites.entries)
        memcpy(grown, mode7_sprites.entries, (size_t)count * sizeof(mode7_sprite));
    free(mode7_sprites.entries);
    mode7_sprites.entries = grown;
    mode7_sprites.room = room;
    return true;
}

// The process's own `height` local, 0 when the module could not find it.
int32_t process_height(int32_t id)
{
    if (mode7_height_local < 0)
        return 0;
    const int32_t* h = script_ints(mode7_host, id + mode7_height_local, 1);
    return h ? *h : 0;
}

// n sixteenths: v in plane pixels, divided by resolution when it is above 0.
int32_t in_sixteenths(int32_t v, int32_t resolution)
{
    const int32_t s = wrap_mul(16, v);
    return resolution > 0 ? s / resolution : s;
}

// Projects the process at the eye; false when it is at the eye or too far.
bool project(const int32_t* locals, int32_t ex, int32_t ey, float a, int32_t* depth, int32_t* lateral)
{
    const int32_t resolution = locals[LOCAL_RESOLUTION];
    const int32_t dx = wrap_sub(in_sixteenths(locals[LOCAL_X], resolution), ex);
    const int32_t dy = wrap_sub(ey, in_sixteenths(locals[LOCAL_Y], resolution));
    if ((dx == 0 && dy == 0) || llabs((int64_t)dx) + llabs((int64_t)dy) > FARTHEST)
        return false;
    const int32_t dist = (int32_t)sqrt((double)(dx * dx + dy * dy));
    const float theta = (float)atan2((double)dy, (double)dx);
    const float phi = a - theta;
    *lateral = truncate_to_int32(sin((double)phi) * dist);
    *depth = truncate_to_int32(cos((double)phi) * dist);
    return true;
}

// Collects the window's processes into the list; -1 when the list could not
// grow.
int32_t collect(uint32_t n, int32_t ex, int32_t ey, float a)
{
    const process_table* t = mode7_host->processes;
    if (!t || t->id_step <= 0)
        return 0;
    int32_t count = 0;
    const uint32_t last = (uint32_t)t->last_id, step = (uint32_t)t->id_step;
    for (uint32_t id = (uint32_t)t->scan_first_id; id <= last; id += step) {
        int32_t* locals = script_ints(mode7_host, (int32_t)id, GRAPHICS_LOCAL_END);
        if (locals) {
            const int32_t status = locals[LOCAL_STATUS];
            if ((status == STATUS_ALIVE || status == STATUS_FROZEN) && locals[LOCAL_CTYPE] == CTYPE_MODE7 &&
                mode7_cnumber_selects(locals[LOCAL_CNUMBER], n)) {
                locals[LOCAL_IS_PAINTED] = 0;
                int32_t depth = 0, lateral = 0;
                if (!project(locals, ex, ey, a, &depth, &lateral)) {
                    locals[LOCAL_M8_OBJECT] = 0;
                } else {
                    locals[LOCAL_M8_OBJECT] = depth;
                    locals[LOCAL_OLD_CTYPE] = lateral;
                    if (depth != 0) {
                        if (!make_room(count))
                            return -1;
                        mode7_sprites.entries[count++] = {(int32_t)id, depth, lateral, locals[LOCAL_Z]};
                    }
                }
            } else {
                locals[LOCAL_M8_OBJECT] = 0;
            }
        }
        if (id > UINT32_MAX - step)
            break;
    }
    return count;
}

// The view index 0..4095 of a process: which way the camera sees it facing.
int32_t view_index(int32_t angle, float a)
{
    const float d = (float)((double)angle / MILLIDEGREES_PER_RADIAN - (double)a);
    const int32_t t = truncate_to_int32((double)d * VIEW_TURN / (-2.0 * M_PI));
    const int32_t v = (int32_t)(((int64_t)VIEW_TURN / 4 - t) % VIEW_TURN);
    return v < 0 ? v + VIEW_TURN : v;
}

struct sprite_frame {
    graphic* target;
    const mode7_window* window;
    const int32_t* members;
    int32_t focus_scale; // F
    sprite_collections collections;
    float a;
};

void draw_sprite(const sprite_frame* f, const mode7_sprite* s)
{
    if (s->depth < NEAREST_DEPTH)
        return;
    int32_t* locals = script_ints(mode7_host, s->process_id, GRAPHICS_LOCAL_END);
    if (!locals)
        return;
    locals[LOCAL_IS_PAINTED] = 1;
    const mode7_window* w = f->window;
    const int32_t* m = f->members;
    const int32_t F = f->focus_scale;
    const int32_t h = wrap_sub(m[M7_HEIGHT], process_height(s->process_id));
    const int32_t q = wrap_sub(s->depth, F);
    const int32_t h2 = wrap_add(h, 1000);
    const int32_t y1 = wrap_sub(h, wrap_div(wrap_mul(h, q), s->depth)) / 4;
    const int32_t y2 = wrap_sub(h2, wrap_div(wrap_mul(h2, q), s->depth)) / 4;
    const int32_t y = wrap_add(wrap_add(w->window_y, m[M7_HORIZON]), y1);
    const int32_t x = wrap_add(wrap_add(wrap_div(wrap_mul(s->lateral, F), wrap_mul(s->depth, 16)), w->window_x),
                               w->window_width >> 1);
    const int32_t size = wrap_div(wrap_mul(wrap_sub(y2, y1), locals[LOCAL_SIZE]), 1000);
    const int32_t view = view_index(locals[LOCAL_ANGLE], f->a);
    const int32_t file = locals[LOCAL_FILE];
    if (locals[LOCAL_VISIBLE] <= 0 || !sprite_file_in_range(&f->collections, file))
        return;
    // The table is turned by the view, not the angle, and the angle local
    // stays as it is.
    xgraph_choice choice;
    if (locals[LOCAL_XGRAPH] > 0) {
        if (!read_xgraph(mode7_host, locals[LOCAL_XGRAPH], view, VIEW_TURN, &choice))
            return;
        locals[LOCAL_FLAGS] = xgraph_flags(locals[LOCAL_FLAGS], &choice);
        locals[LOCAL_GRAPH] = choice.graph;
    }
    graphic* source;
    if (find_sprite_graphic(&f->collections, file, locals[LOCAL_GRAPH], &source) != SPRITE_FOUND || !source->pixels)
        return;
    graphics_device_table* d = mode7_device();
    blit_entry* e = &sprite_entry;
    e->process_id = s->process_id;
    e->x = x;
    e->y = y;
    e->size = size;
    e->size_x = e->size_y = 100;
    e->region = 0;
    fill_sprite_look(e, locals);
    e->clip_x0 = w->region_x0;
    e->clip_x1 = w->region_x1;
    e->clip_y0 = w->region_y0;
    e->clip_y1 = w->region_y1;
    e->source = source;
    // Without a centre of its own the sprite stands on (x, y) by its bottom
    // middle; the renderer uses the override for this one drawing.
    if (source->point_count < 1 || !source->points || (int16_t)source->points[0].x == -1) {
        source->centre_override = 1;
        source->centre_override_x = source->width >> 1;
        source->centre_override_y = source->height - 1;
    }
    d->blit_scaled(f->target, e);
}

} // namespace

void sort_mode7_sprites(mode7_sprite* e, int32_t last)
{
    auto comes_after = [](const mode7_sprite& p, const mode7_sprite& q) {
        return p.depth < q.depth || (p.depth == q.depth && p.z < q.z);
    };
    if (last >= 1)
        for (int32_t j = last; j >= 1; --j)
            if (comes_after(e[j - 1], e[j])) {
                const mode7_sprite t = e[j - 1];
                e[j - 1] = e[j];
                e[j] = t;
            }
    // The front entry is first in the order now and stops every move left.
    for (int32_t i = 2; i <= last; ++i) {
        const mode7_sprite t = e[i];
        int32_t j = i;
        while (comes_after(e[j - 1], t)) {
            e[j] = e[j - 1];
            --j;
        }
        e[j] = t;
    }
}

void draw_mode7_sprites(graphic* target, int32_t eye_x, int32_t ey16, float a)
{
    const int32_t n = mode7_current_window;
    const mode7_window* w = &mode7_windows[n];
    const int32_t* m = mode7_element(n);
    graphics_device_table* d = mode7_device();
    if (!m || !d)
        return;
    const int32_t ex = eye_x / 4096, ey = ey16 / 4096;
    const int32_t F = wrap_mul(wrap_mul(w->window_width, m[M7_FOCUS]), 16) / 320;
    if (!mode7_sprites.entries && !make_room(0)) {
        report_no_memory();
        return;
    }
    const int32_t count = collect((uint32_t)n, ex, ey, a);
    if (count < 0) {
        report_no_memory();
        return;
    }
    if (count == 0)
        return;
    sort_mode7_sprites(mode7_sprites.entries, count - 1);
    const sprite_frame frame = {target, w, m, F, published_collections(d), a};
    for (int32_t i = 0; i < count; ++i)
        draw_sprite(&frame, &mode7_sprites.entries[i]);
}
