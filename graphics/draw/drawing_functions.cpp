#include "graphics/draw/drawing_functions.h"

#include "graphics/core/graphics_state.h"
#include "graphics/draw/drawings.h"
#include "graphics/draw/script_checks.h"
#include "graphics/resources/collections.h"
#include "graphics/resources/regions.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"

namespace {

enum { ALL_DRAWINGS = -1 };

int64_t last_id(void)
{
    return 2 * (int64_t)drawing_capacity - 1;
}

// An odd id 1..2 * capacity - 1 (and -1 where every drawing is meant).
bool id_in_range(int32_t id, bool all_allowed)
{
    if (all_allowed && id == ALL_DRAWINGS)
        return true;
    return id >= 1 && (id & 1) && id <= last_id();
}

bool check_id(struct host_context* hc, const char* function, int32_t id, bool all_allowed)
{
    if (id_in_range(id, all_allowed))
        return true;
    script_report(hc, ERR_BAD_DRAWING_ID, function, 1, id);
    return false;
}

// The record of an id in range that holds a drawing; else 175 with the index.
struct draw_record* record_in_use(struct host_context* hc, const char* function, int32_t id)
{
    struct draw_record* r = &drawing_list[id >> 1];
    if (r->in_use)
        return r;
    script_report(hc, ERR_BAD_DRAWING_ID, function, 1, id >> 1);
    return nullptr;
}

bool check_drawing_color(struct host_context* hc, const char* function, int32_t color)
{
    return check_screen_color(hc, function, 2, color);
}

// 0..15 at 8 bits (154 ... 174 otherwise), 0..255 deeper (refused silently).
bool check_drawing_alpha(struct host_context* hc, const char* function, int32_t position, int32_t alpha)
{
    const int32_t most = screen_depth() == 8 ? 15 : 255;
    if (alpha >= 0 && alpha <= most)
        return true;
    if (screen_depth() == 8)
        script_report(hc, ERR_BAD_DRAWING_ALPHA, function, position, alpha);
    return false;
}

int32_t current_draw_z(void)
{
    const int32_t* z = script_variable(script_vars.draw_z);
    return z ? *z : -255;
}

enum range_action { RANGE_DELETE, RANGE_FIX, RANGE_UNFIX, RANGE_LOCK, RANGE_UNLOCK };

int32_t apply_to_record(struct draw_record* r, range_action action)
{
    switch (action) {
    case RANGE_DELETE:
        if (r->fixed)
            return 0;
        drawings_in_use -= 1;
        if (r->locked)
            drawings_locked -= 1;
        r->in_use = r->locked = r->fixed = 0;
        return 1;
    case RANGE_FIX:
        if (r->fixed)
            return 0;
        r->fixed = 1;
        drawings_fixed += 1;
        return 1;
    case RANGE_UNFIX:
        if (!r->fixed)
            return 0;
        r->fixed = 0;
        drawings_fixed -= 1;
        return 1;
    case RANGE_LOCK:
        if (!r->locked)
            drawings_locked += 1;
        r->locked = 1;
        return 1;
    default:
        if (r->locked)
            drawings_locked -= 1;
        r->locked = 0;
        return 1;
    }
}

void run_range(struct host_context* hc, const char* function, int32_t id, range_action action)
{
    if (id != ALL_DRAWINGS && !record_in_use(hc, function, id))
        return script_push(hc, MIN_INT);
    if (drawings_in_use == 0)
        return script_push(hc, 0);
    const int32_t first = id == ALL_DRAWINGS ? 0 : id >> 1;
    const int32_t end = id == ALL_DRAWINGS ? drawing_capacity : first + 1;
    int32_t count = 0;
    for (int32_t i = first; i < end; ++i)
        if (drawing_list[i].in_use)
            count += apply_to_record(&drawing_list[i], action);
    script_push(hc, count);
}

void range_function(struct host_context* hc, const char* function, range_action action)
{
    const int32_t id = script_pop(hc);
    if (!check_id(hc, function, id, true))
        return script_push(hc, MIN_INT);
    run_range(hc, function, id, action);
}

enum setter_field { SET_ALPHA, SET_REGION, SET_Z };

void setter(struct host_context* hc, const char* function, setter_field field)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    if (!check_id(hc, function, a[0], false))
        return script_push(hc, MIN_INT);
    if (field == SET_ALPHA && !check_drawing_alpha(hc, function, 2, a[1]))
        return script_push(hc, MIN_INT);
    if (field == SET_REGION && (a[1] < 0 || a[1] > REGION_NUMBER_MAX))
        return script_push(hc, MIN_INT);
    struct draw_record* r = record_in_use(hc, function, a[0]);
    if (!r)
        return script_push(hc, MIN_INT);
    if (!r->locked)
        return script_push(hc, 0);
    (field == SET_ALPHA ? r->alpha : field == SET_REGION ? r->region : r->z) = a[1];
    script_push(hc, 1);
}

int32_t span(int32_t a, int32_t b)
{
    const int64_t d = (int64_t)b - a;
    return (int32_t)((d < 0 ? -d : d) + 1);
}

} // namespace

void script_draw(struct host_context* hc)
{
    int32_t a[8];
    script_pop_args(hc, a, 8);
    const int32_t type = a[0];
    if (type < 1 || type > 5) {
        script_report(hc, ERR_BAD_DRAWING_TYPE, "DRAW", 1, type);
        return script_push(hc, MIN_INT);
    }
    if (!check_drawing_color(hc, "DRAW", a[1]) || !check_drawing_alpha(hc, "DRAW", 3, a[2]) ||
        !check_region_number(hc, "DRAW", 4, a[3]))
        return script_push(hc, MIN_INT);
    int32_t index = 0;
    while (index < drawing_capacity && drawing_list[index].in_use)
        ++index;
    if (index == drawing_capacity && !grow_drawing_list()) {
        script_report(hc, ERR_DRAWING_LIST_FULL, "DRAW", 1, type);
        return script_push(hc, MIN_INT);
    }
    struct draw_record* r = &drawing_list[index];
    r->in_use = 1;
    r->locked = 0;
    r->fixed = 0;
    r->type = type;
    r->color = a[1];
    r->alpha = a[2];
    r->region = a[3];
    r->z = current_draw_z();
    r->x0 = a[4];
    r->y0 = a[5];
    r->x1 = a[6];
    r->y1 = a[7];
    drawings_in_use += 1;
    script_push(hc, 2 * index + 1);
}

void script_move_draw(struct host_context* hc)
{
    int32_t a[7];
    script_pop_args(hc, a, 7);
    if (!check_id(hc, "MOVE_DRAW", a[0], false) || !check_drawing_color(hc, "MOVE_DRAW", a[1]) ||
        !check_drawing_alpha(hc, "MOVE_DRAW", 3, a[2]))
        return script_push(hc, MIN_INT);
    struct draw_record* r = record_in_use(hc, "MOVE_DRAW", a[0]);
    if (!r)
        return script_push(hc, MIN_INT);
    r->color = a[1];
    r->alpha = a[2];
    r->x0 = a[3];
    r->y0 = a[4];
    r->x1 = a[5];
    r->y1 = a[6];
    script_push(hc, 1);
}

void script_delete_draw(struct host_context* hc)
{
    range_function(hc, "DELETE_DRAW", RANGE_DELETE);
}
void script_lock_draw(struct host_context* hc)
{
    range_function(hc, "LOCK_DRAW", RANGE_LOCK);
}
void script_unlock_draw(struct host_context* hc)
{
    range_function(hc, "UNLOCK_DRAW", RANGE_UNLOCK);
}

void script_fix_draw(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    if (!check_id(hc, "FIX_DRAW", a[0], true))
        return script_push(hc, MIN_INT);
    if (a[1] != 0 && a[1] != 1)
        return script_push(hc, MIN_INT);
    run_range(hc, "FIX_DRAW", a[0], a[1] ? RANGE_FIX : RANGE_UNFIX);
}

void script_set_draw_alpha(struct host_context* hc)
{
    setter(hc, "SET_DRAW_ALPHA", SET_ALPHA);
}
void script_set_draw_region(struct host_context* hc)
{
    setter(hc, "SET_DRAW_REGION", SET_REGION);
}
void script_set_draw_z(struct host_context* hc)
{
    setter(hc, "SET_DRAW_Z", SET_Z);
}

void script_draw_exists(struct host_context* hc)
{
    const int32_t id = script_pop(hc);
    if (!check_id(hc, "DRAW_EXISTS", id, false))
        return script_push(hc, MIN_INT);
    script_push(hc, drawing_list[id >> 1].in_use ? 1 : 0);
}

void script_draw_info(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    if (!check_id(hc, "DRAW_INFO", a[0], false))
        return script_push(hc, MIN_INT);
    if (a[1] < 1 || a[1] > 13)
        return script_push(hc, MIN_INT);
    const struct draw_record* r = record_in_use(hc, "DRAW_INFO", a[0]);
    if (!r)
        return script_push(hc, MIN_INT);
    const int32_t values[14] = {
        0,         r->type,  r->color,  r->x0, r->y0,   r->x1, r->y1, span(r->x0, r->x1), span(r->y0, r->y1),
        r->locked, r->fixed, r->region, r->z,  r->alpha};
    script_push(hc, values[a[1]]);
}

void script_graphiclib_info(struct host_context* hc)
{
    const int32_t selector = script_pop(hc);
    switch (selector) {
    case 1: return script_push(hc, fpgs_loaded);
    case 2: return script_push(hc, maps_loaded);
    case 3: return script_push(hc, drawings_in_use);
    case 4: return script_push(hc, drawings_fixed);
    case 5: return script_push(hc, drawings_locked);
    case 6: return script_push(hc, regions_defined);
    default: return script_push(hc, MIN_INT);
    }
}
