// The search over a wall map: the cost field it leaves behind, and the open
// list it visits cells from.
#pragma once

#include <stdint.h>

#include "path_grid.h"

// Cell (cx, cy) is entry cy * side + cx of each array; side = max(W, H).
// Kept from search to search while the side stays the same.
struct path_arrays {
    int32_t side;
    int32_t* cost; // 0 not reached, 1 the start, else the cost of first reaching
    int32_t* next; // links of the open list's buckets
};

extern struct path_arrays path_field;

// 1 when arrays of side x side exist (made anew when the side changed), 0
// when they could not be allocated; no arrays remain then.
int32_t alloc_path_arrays(int32_t side);
void free_path_arrays(void);

inline int32_t cell_index(struct grid_cell c)
{
    return c.cy * path_field.side + c.cx;
}

// Search modes: greedy by a distance estimate to the target, or by cost.
enum { SEARCH_GREEDY = 0 };

struct search_request {
    const struct path_grid* grid;
    int32_t mode; // SEARCH_GREEDY, any other value searches by cost
    struct grid_cell start;
    struct grid_cell target;
};

// Fills path_field.cost from the start until the target is reached or no
// cell is left; true when the target was reached. The start cell must read
// as free for the search's whole length.
bool search_path(const struct search_request* request);
