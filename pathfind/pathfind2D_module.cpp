// The path-finding module: path_find searches a wall map from the calling
// process's x, y to a world point and writes the turning points of the way
// into a script array; path_free tests one cell, path_line one straight line.
#include "path_grid.h"
#include "path_search.h"
#include "path_trace.h"
#include "script_memory.h"
#include "trv/registration_tables.h"
#include "trv/script_errors.h"

namespace {

// Handlers get the host's context with every call and read each wall map at
// its own depth, so start-up and a mode change leave nothing to choose.
void pathfind_init(host_context*) {}

void pathfind_mode_changed() {}

// The search arrays stay from call to call; they go at the end.
void pathfind_exit()
{
    free_path_arrays();
}

// A wall target cell gives way to its first free neighbour, tried from the
// side the start lies on; the target point becomes that cell's nearest point.
bool move_target_off_wall(const path_grid* g, grid_cell start, world_point* target)
{
    const grid_cell t = cell_of(g, *target);
    if (cell_is_free(g, t))
        return true;
    enum { LEFT, UP, RIGHT, DOWN };
    static const int orders[2][2][4] = {
        // [start left of target][start above target]
        {{RIGHT, DOWN, LEFT, UP}, {RIGHT, UP, DOWN, LEFT}},
        {{LEFT, DOWN, UP, RIGHT}, {LEFT, UP, RIGHT, DOWN}},
    };
    const int32_t s = g->cell_size;
    for (int side : orders[start.cx < t.cx][start.cy < t.cy]) {
        grid_cell n = t;
        world_point edge;
        switch (side) {
        case LEFT: n.cx -= 1, edge = {s * t.cx - 1, s * t.cy + s / 2}; break;
        case UP: n.cy -= 1, edge = {s * t.cx + s / 2, s * t.cy - 1}; break;
        case RIGHT: n.cx += 1, edge = {s * (t.cx + 1), s * t.cy + s / 2}; break;
        default: n.cy += 1, edge = {s * t.cx + s / 2, s * (t.cy + 1)}; break;
        }
        if (n.cx >= 0 && n.cy >= 0 && n.cx < g->width && n.cy < g->height && cell_is_free(g, n)) {
            *target = edge;
            return true;
        }
    }
    return false;
}

// The search and trace, with the caller's own cell free while they run.
int32_t find_and_trace(host_context* hc, const path_grid* g, int32_t mode, world_point caller, world_point target,
                       int32_t* out, int32_t length)
{
    const grid_cell start = cell_of(g, caller);
    if (!move_target_off_wall(g, start, &target))
        return 0;
    const grid_cell goal = cell_of(g, target);
    if (start.cx == goal.cx && start.cy == goal.cy) {
        if (length < 2)
            return 0;
        out[0] = target.x;
        out[1] = target.y;
        return 1;
    }
    if (!alloc_path_arrays(g->width > g->height ? g->width : g->height)) {
        script_report(hc, ERR_NO_MEMORY, "PATH_FIND", 0, 0);
        return 0;
    }
    const uint32_t start_pixel = g->read_cell(g->map, start.cx, start.cy);
    g->write_cell(g->map, start.cx, start.cy, 0);
    const search_request search = {g, mode, start, goal};
    int32_t written = 0;
    if (search_path(&search)) {
        const trace_request trace = {g, start, caller, target, length / 2};
        written = trace_path(&trace, out);
    }
    g->write_cell(g->map, start.cx, start.cy, start_pixel);
    return written;
}

// path_find(mode, file, graph, cell size, x, y, array, length)
void script_path_find(host_context* hc)
{
    int32_t a[8];
    script_pop_args(hc, a, 8);
    const int32_t mode = a[0], file = a[1], graph = a[2], cell_size = a[3], array = a[6], length = a[7];
    const world_point target = {a[4], a[5]};
    // The whole array must lie in data memory or one dynamic block; a
    // negative length leaves no room and writes nothing.
    int32_t* out = script_ints(hc, array, length > 0 ? length : 0);
    if (out == nullptr) {
        script_fail(hc, ERR_BAD_RANGE, "PATH_FIND", 7, array);
        return;
    }
    path_grid g;
    if (open_grid(hc, "PATH_FIND", 2, file, graph, cell_size, &g) != 0) {
        script_push(hc, MIN_INT);
        return;
    }
    world_point caller;
    if (!caller_position(hc, &caller) || !in_world(&g, caller) || !in_world(&g, target)) {
        script_push(hc, 0);
        return;
    }
    script_push(hc, find_and_trace(hc, &g, mode, caller, target, out, length));
}

// path_free(file, graph, cell size, x, y)
void script_path_free(host_context* hc)
{
    int32_t a[5];
    script_pop_args(hc, a, 5);
    path_grid g;
    if (open_grid(hc, "PATH_FREE", 1, a[0], a[1], a[2], &g) != 0) {
        script_push(hc, MIN_INT);
        return;
    }
    const world_point p = {a[3], a[4]};
    script_push(hc, in_world(&g, p) && cell_is_free(&g, cell_of(&g, p)) ? 1 : 0);
}

// path_line(file, graph, cell size, x, y)
void script_path_line(host_context* hc)
{
    int32_t a[5];
    script_pop_args(hc, a, 5);
    path_grid g;
    if (int32_t code = open_grid(hc, "PATH_LINE", 1, a[0], a[1], a[2], &g); code != 0) {
        script_push(hc, code == ERR_NO_GRAPH ? 0 : MIN_INT);
        return;
    }
    const world_point target = {a[3], a[4]};
    world_point caller;
    const bool inside = caller_position(hc, &caller) && in_world(&g, caller) && in_world(&g, target);
    script_push(hc, inside && line_is_free(&g, caller, target) ? 1 : 0);
}

const function_registration pathfind_functions[] = {
    {"path_find", "00000000", 8, 0, script_path_find},
    {"path_free", "00000", 5, 0, script_path_free},
    {"path_line", "00000", 5, 0, script_path_line},
};

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    register_functions(row, pathfind_functions, TRV_COUNT_OF(pathfind_functions));
    row->context_hook(HOOK_INIT, pathfind_init);
    row->hook(HOOK_MODE_CHANGED, pathfind_mode_changed);
    row->hook(HOOK_EXIT, pathfind_exit);
    return 1;
}
