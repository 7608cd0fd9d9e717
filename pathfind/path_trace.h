// Turning a searched cost field into the points a walker follows, and the
// line-of-sight test both the trace and path_line use.
#pragma once

#include <stdint.h>

#include "path_grid.h"

// True when the straight line from a to b, in world units, crosses no wall
// cell. a's own cell is never tested, b's always is.
bool line_is_free(const struct path_grid* g, struct world_point a, struct world_point b);

struct trace_request {
    const struct path_grid* grid;
    struct grid_cell start; // the caller's cell; must hold cost 1
    struct world_point caller;
    struct world_point target; // lies in a cell the search reached
    int32_t room;              // pairs the output has room for
};

// Walks the cost field back from the target to the start and writes the
// turning points in the order of travel, the target last, as x, y pairs
// into out (room pairs). Returns the number of pairs written; 0, with out
// untouched, when they do not fit.
int32_t trace_path(const struct trace_request* request, int32_t* out);
