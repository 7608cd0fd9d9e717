// The trace walks down the cost field from the target to the start, always to
// the cheapest reached neighbour, and keeps only the points where the line of
// sight from the last kept point breaks. Far from the start it looks eight
// cells ahead and jumps as far as the line of sight allows.
#include "path_trace.h"

#include <stdlib.h>

#include <vector>

#include "path_search.h"

namespace {

// Costs above this leave room for an eight-step look-ahead along the chain.
constexpr int32_t LOOK_AHEAD_COST = 112;
constexpr int LOOK_AHEAD_STEPS = 8;

bool blocked(const path_grid* g, int32_t x, int32_t y)
{
    const grid_cell c = cell_of(g, {x, y});
    if (c.cx < 0 || c.cy < 0 || c.cx >= g->width || c.cy >= g->height)
        return true;
    return !cell_is_free(g, c);
}

int32_t sign_of(int32_t v)
{
    return (v > 0) - (v < 0);
}

// One Bresenham walk along the major axis u (the minor axis v follows):
// `steps` steps from (u, v), each tested after it is taken.
bool walk_is_blocked(const path_grid* g, bool x_major, int32_t u, int32_t v, int32_t steps, int32_t du, int32_t dv,
                     int32_t v_step)
{
    bool wall = false;
    int32_t d = 2 * dv - du;
    for (int32_t k = 0; k < steps; ++k) {
        if (d <= 0) {
            d += 2 * dv;
        } else {
            d += 2 * (dv - du);
            v += v_step;
        }
        u += 1;
        wall |= x_major ? blocked(g, u, v) : blocked(g, v, u);
    }
    return wall;
}

// The cell of the chain one step nearer the start: the reached neighbour of
// lowest cost not above this cell's, the last looked at among equal costs.
// Only the start has no such neighbour; the walk then stays where it is.
grid_cell descend(const path_grid* g, grid_cell at)
{
    const int32_t* cost = path_field.cost;
    const int32_t here = cost[cell_index(at)];
    auto reached = [&](int32_t cx, int32_t cy) {
        return cx >= 0 && cy >= 0 && cx < g->width && cy < g->height && cost[cell_index({cx, cy})] != 0;
    };
    const bool left = reached(at.cx - 1, at.cy), right = reached(at.cx + 1, at.cy);
    const bool up = reached(at.cx, at.cy - 1), down = reached(at.cx, at.cy + 1);
    const struct {
        bool looked;
        int32_t dx, dy;
    } around[8] = {
        // clang-format off
        {at.cx > 0, -1, 0},     {at.cx < g->width - 1, 1, 0},
        {at.cy > 0, 0, -1},     {at.cy < g->height - 1, 0, 1},
        {left && up, -1, -1},   {left && down, -1, 1},
        {right && up, 1, -1},   {right && down, 1, 1},
        // clang-format on
    };
    grid_cell best = at;
    int32_t best_cost = INT32_MAX;
    for (const auto& n : around) {
        if (!n.looked)
            continue;
        const int32_t c = cost[cell_index({at.cx + n.dx, at.cy + n.dy})];
        if (c != 0 && c <= here && c <= best_cost) {
            best_cost = c;
            best = {at.cx + n.dx, at.cy + n.dy};
        }
    }
    return best;
}

bool same_cell(grid_cell a, grid_cell b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

world_point moved(const path_grid* g, world_point p, grid_cell displacement)
{
    return {p.x + displacement.cx * g->cell_size, p.y + displacement.cy * g->cell_size};
}

} // namespace

bool line_is_free(const path_grid* g, world_point a, world_point b)
{
    const int32_t dx = abs(a.x - b.x), dy = abs(a.y - b.y);
    if (dx == 0 && dy == 0)
        return true;
    bool wall = false;
    if (dx >= dy) {
        if (a.x > b.x) {
            // Walk from b up to just short of a, so a stays untested.
            wall = blocked(g, b.x, b.y);
            wall |= walk_is_blocked(g, true, b.x, b.y, dx - 1, dx, dy, sign_of(a.y - b.y));
        } else {
            wall = walk_is_blocked(g, true, a.x, a.y, dx, dx, dy, sign_of(b.y - a.y));
        }
    } else if (a.y > b.y) {
        wall = blocked(g, b.x, b.y);
        wall |= walk_is_blocked(g, false, b.y, b.x, dy - 1, dy, dx, sign_of(a.x - b.x));
    } else {
        wall = walk_is_blocked(g, false, a.y, a.x, dy, dy, dx, sign_of(b.x - a.x));
    }
    return !wall;
}

int32_t trace_path(const trace_request* r, int32_t* out)
{
    const path_grid* g = r->grid;
    if (r->room < 1)
        return 0;
    // Kept points from the target backwards.
    std::vector<world_point> kept;
    kept.reserve(16);
    kept.push_back(r->target);
    world_point last = r->target;
    grid_cell current = cell_of(g, r->target);
    world_point centre = cell_centre(g, current);
    bool found = false, wall = false;

    // Each pass moves at least one cell down a chain of falling costs, so
    // the walk reaches the start long before this bound.
    const int64_t max_passes = (int64_t)g->width * g->height;
    for (int64_t pass = 0;; ++pass) {
        if (pass >= max_passes)
            return 0;
        const world_point previous = centre;
        if (path_field.cost[cell_index(current)] > LOOK_AHEAD_COST) {
            // Displacements after steps 1..8; the look-ahead stops at the start.
            grid_cell ahead[LOOK_AHEAD_STEPS + 1];
            grid_cell walker = current;
            for (int step = 1; step <= LOOK_AHEAD_STEPS; ++step) {
                if (!same_cell(walker, r->start))
                    walker = descend(g, walker);
                ahead[step] = {walker.cx - current.cx, walker.cy - current.cy};
            }
            grid_cell taken = ahead[1];
            for (int step : {8, 4, 2, 1}) {
                wall = !line_is_free(g, last, moved(g, centre, ahead[step]));
                taken = ahead[step];
                if (!wall)
                    break;
            }
            current = {current.cx + taken.cx, current.cy + taken.cy};
            centre = moved(g, centre, taken);
        } else {
            current = descend(g, current);
            centre = cell_centre(g, current);
            wall = !line_is_free(g, last, centre);
        }
        const bool at_start = same_cell(current, r->start);
        if (at_start) {
            found = true;
            if (!wall)
                break;
        }
        if (!wall)
            continue;
        // The line of sight broke: the centre before this move is a turn.
        if ((int32_t)kept.size() >= r->room)
            return 0;
        kept.push_back(previous);
        last = previous;
        if (found)
            break;
    }
    if ((centre.x != r->caller.x || centre.y != r->caller.y) && !line_is_free(g, last, r->caller)) {
        if ((int32_t)kept.size() >= r->room)
            return 0;
        kept.push_back(centre);
    }
    const int32_t count = (int32_t)kept.size();
    for (int32_t k = 0; k < count; ++k) {
        out[2 * k] = kept[count - 1 - k].x;
        out[2 * k + 1] = kept[count - 1 - k].y;
    }
    return count;
}
