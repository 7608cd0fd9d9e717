/*
 * Implements the script calls that read and edit a graphic's control points, plus the existence
 * and info queries. Point 0 is the centre; the points array always has at least one entry, while
 * point_count 0 means only the centre exists. Points skipped past the end are filled with (-1,
 * -1). An undefined centre reads negative through as_short, and get_real_point then uses half the
 * size. Each call pops its arguments, looks up the graphic through graphic_lookup, and pushes 1,
 * MIN_INT or a value.
 */
#include "graphics/resources/point_functions.h"

#include <math.h>
#include <stdlib.h>

#include <algorithm>

#include "graphics/resources/collections.h"
#include "graphics/resources/graphic_lookup.h"
#include "script_memory.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

namespace {

// Point numbers range 0..999.
constexpr int32_t max_points = 1000;
constexpr double pi = 3.14159265358979323846;

// The points array has max(point_count, 1) entries.
int32_t stored_points(const struct graphic* g)
{
    return g->point_count > 0 ? g->point_count : 1;
}

// Resizes the points array to count entries (at least 1); false when memory
// runs out, the array then as it was.
bool resize_points(struct graphic* g, int32_t count)
{
    void* grown = realloc(g->points, (size_t)(count > 0 ? count : 1) * sizeof(struct graphic_point));
    if (!grown)
        return false;
    g->points = (struct graphic_point*)grown;
    return true;
}

bool undefined_point(const struct graphic_point& p)
{
    // -1 and 65535 both mark an undefined point, whichever width the value was stored at.
    return p.x < 0 || p.x == 65535;
}

// A coordinate stored in 16 bits reads negative for an undefined centre.
int32_t as_short(int32_t v)
{
    // e.g. 65535 reads as -1 and 40 stays 40.
    return (int16_t)(uint16_t)v;
}

// Writes a value to a script variable when its offset lies in script memory.
void write_variable(struct host_context* hc, int32_t offset, int32_t value)
{
    // An offset outside script memory is skipped without an error.
    if (int32_t* v = script_ints(hc, offset, 1))
        *v = value;
}

} // namespace

void script_new_point(struct host_context* hc)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    struct graphic* g = script_graphic(hc, "NEW_POINT", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    if (g->point_count >= max_points)
        return script_push(hc, MIN_INT);
    // With point_count 0 the first added point is number 1, giving count 2.
    const int32_t m = g->point_count > 0 ? g->point_count : 1; // point 0 is the centre
    if (!resize_points(g, m + 1))
        return script_fail(hc, ERR_NO_MEMORY, "NEW_POINT", 0, 0);
    // Coordinates are clamped into the graphic: x 500 on width 100 becomes 99, and −3 becomes 0.
    g->points[m] = {std::clamp(a[2], 0, g->width - 1), std::clamp(a[3], 0, g->height - 1)};
    g->point_count = m + 1;
    script_push(hc, 1);
}

void script_set_point(struct host_context* hc)
{
    int32_t a[5];
    script_pop_args(hc, a, 5);
    struct graphic* g = script_graphic(hc, "SET_POINT", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    const int32_t point = a[2];
    if (point < 0 || point >= max_points)
        return script_fail(hc, ERR_BAD_POINT, "SET_POINT", 3, point);
    // Setting a point past the end grows the array: with count 2, point 5 gives count 6 and points
    // 2..4 become (-1, -1).
    if (point >= g->point_count) {
        const int32_t first_new = stored_points(g);
        if (!resize_points(g, point + 1))
            return script_fail(hc, ERR_NO_MEMORY, "SET_POINT", 0, 0);
        for (int32_t i = first_new; i < point; ++i)
            g->points[i] = {-1, -1};
        g->point_count = point + 1;
    }
    g->points[point] = {std::clamp(a[3], 0, g->width - 1), std::clamp(a[4], 0, g->height - 1)};
    script_push(hc, 1);
}

void script_set_center(struct host_context* hc)
{
    int32_t a[4];
    script_pop_args(hc, a, 4);
    struct graphic* g = script_graphic(hc, "SET_CENTER", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    // point_count is left as it is; with 0 the centre is set but still counts as the implicit one.
    g->points[0] = {std::clamp(a[2], 0, g->width - 1), std::clamp(a[3], 0, g->height - 1)};
    script_push(hc, 1);
}

void script_get_point(struct host_context* hc)
{
    int32_t a[5];
    script_pop_args(hc, a, 5);
    struct graphic* g = script_graphic(hc, "GET_POINT", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    // Reads up to max(point_count, 1) entries, so point 0 is always readable.
    if (a[2] < 0 || a[2] >= stored_points(g))
        return script_push(hc, MIN_INT);
    write_variable(hc, a[3], g->points[a[2]].x);
    write_variable(hc, a[4], g->points[a[2]].y);
    script_push(hc, 1);
}

void script_point_exists(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    struct graphic* g = script_graphic(hc, "POINT_EXISTS", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    if (a[2] < 0 || a[2] >= stored_points(g))
        return script_push(hc, MIN_INT);
    // Only x is tested against -1.
    script_push(hc, g->points[a[2]].x != -1 ? 1 : 0);
}

void script_delete_point(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    struct graphic* g = script_graphic(hc, "DELETE_POINT", a[0], a[1]);
    if (!g)
        return script_push(hc, MIN_INT);
    const int32_t point = a[2];
    // The centre cannot be deleted.
    if (point < 1 || point >= max_points)
        return script_fail(hc, ERR_BAD_POINT, "DELETE_POINT", 3, point);
    if (point >= g->point_count || undefined_point(g->points[point]))
        return script_push(hc, MIN_INT);
    // Deleting the last point shrinks the array; when that leaves only the centre, the count drops
    // to 0.
    if (point == g->point_count - 1) {
        if (!resize_points(g, point))
            return script_fail(hc, ERR_NO_MEMORY, "DELETE_POINT", 0, 0);
        g->point_count = g->point_count == 2 ? 0 : point;
    } else {
        // A point in the middle is kept as (-1, -1) so later numbers do not move.
        g->points[point] = {-1, -1};
    }
    script_push(hc, 1);
}

void script_get_real_point(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    // The graphic and transform come from the current process's locals; without a process or
    // locals the result is MIN_INT.
    const int32_t* locals = hc->processes ? script_ints(hc, hc->processes->current_id, GRAPHICS_LOCAL_END) : nullptr;
    if (!locals)
        return script_push(hc, MIN_INT);
    const int32_t file = locals[LOCAL_FILE], graph = locals[LOCAL_GRAPH];
    // Errors here report position 0, as the pair comes from locals, not from arguments.
    if (!check_pair_range(hc, "GET_REAL_POINT", file, graph, 0, 0))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, "GET_REAL_POINT", file, graph, 0, 0, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    const int32_t point = a[0];
    if (point < 0 || point >= stored_points(g))
        return script_fail(hc, ERR_BAD_POINT, "GET_REAL_POINT", 1, point);

    int32_t size_x = locals[LOCAL_SIZE_X], size_y = locals[LOCAL_SIZE_Y];
    // When both per-axis sizes are at their default of 100, the single size local scales both
    // axes.
    if (size_x == 100 && size_y == 100)
        size_x = size_y = locals[LOCAL_SIZE];
    const int32_t resolution = locals[LOCAL_RESOLUTION], flags = locals[LOCAL_FLAGS];
    int64_t x = locals[LOCAL_X], y = locals[LOCAL_Y];
    // Coordinates are divided by the resolution and multiplied back at the end: for resolution 10,
    // x 1005 becomes 100, and the result is (100 + dx) × 10.
    if (resolution > 0) {
        x /= resolution;
        y /= resolution;
    }
    const int64_t cx = as_short(g->points[0].x) < 0 ? g->width / 2 : g->points[0].x;
    const int64_t cy = as_short(g->points[0].y) < 0 ? g->height / 2 : g->points[0].y;
    // With point_count 0 only the centre exists, so point 0 is used whatever was asked.
    const struct graphic_point& p = g->points[g->point_count == 0 ? 0 : point];
    const int64_t px = as_short(p.x), py = as_short(p.y);
    double dx = 0, dy = 0;
    // An undefined point gives offset 0, the process position itself. Mirroring flips around the
    // centre: centre 16 and point 20 give dx 4, or −5 with flag 1.
    if (px >= 0 && py >= 0) {
        dx = (double)(flags & 1 ? cx - px - 1 : px - cx);
        dy = (double)(flags & 2 ? cy - py - 1 : py - cy);
    }
    if (size_x > 0)
        dx = trunc(size_x / 100.0 * dx);
    if (size_y > 0)
        dy = trunc(size_y / 100.0 * dy);
    const int32_t angle = locals[LOCAL_ANGLE];
    if (angle != 0) {
        // angle is in thousandths of a degree: 90000 turns dx 10, dy 0 into dx 0, dy −10.
        const double t = angle * pi / 180000.0;
        const double rx = trunc(dx * cos(t) + dy * sin(t));
        const double ry = trunc(dy * cos(t) - dx * sin(t));
        dx = rx;
        dy = ry;
    }
    int64_t rx = x + (int64_t)dx, ry = y + (int64_t)dy;
    if (resolution > 0) {
        rx *= resolution;
        ry *= resolution;
    }
    // The 64-bit result is kept to its low 32 bits.
    write_variable(hc, a[1], (int32_t)(uint32_t)(uint64_t)rx);
    write_variable(hc, a[2], (int32_t)(uint32_t)(uint64_t)ry);
    script_push(hc, 1);
}

void script_graphic_exists(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    if (a[0] < 0 || a[0] >= count_fpgs())
        return script_fail(hc, ERR_BAD_FILE, "GRAPHIC_EXISTS", 1, a[0]);
    if (a[1] <= 0 || a[1] >= graph_limit(a[0]))
        return script_fail(hc, ERR_BAD_GRAPH, "GRAPHIC_EXISTS", 2, a[1]);
    const struct graphic_slot* slot = slot_of(a[0], a[1]);
    // Existence is read from the slot's code, which empty_slot resets to 0; a missing array gives
    // 0.
    script_push(hc, slot && slot->code != 0 ? 1 : 0);
}

void script_graphic_info(struct host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    if (!check_pair_range(hc, "GRAPHIC_INFO", a[0], a[1], 1, 2))
        return script_push(hc, MIN_INT);
    // The selector is checked between the range and content checks, so its error comes before that
    // of an empty slot.
    if (a[2] < 0 || a[2] > 5)
        return script_fail(hc, ERR_BAD_SELECTOR, "GRAPHIC_INFO", 3, a[2]);
    struct graphic* g = pair_graphic(hc, "GRAPHIC_INFO", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    // Selectors: 0 width, 1 height, 2 and 3 centre x and y, 4 stored point count (at least 1), 5
    // alpha flag.
    const int32_t values[6] = {g->width, g->height, g->points[0].x, g->points[0].y, stored_points(g), g->alpha_channel};
    script_push(hc, values[a[2]]);
}
