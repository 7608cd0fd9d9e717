// The search: cells are taken from the open list in key order and their free
// neighbours inserted with the parent's cost plus 10 straight or 14 diagonal.
// A cell's first cost is final, so every cell is inserted at most once.
//
// The open list behaves as a list sorted by key where a new cell goes in
// front of every cell of an equal or larger key: the next cell taken is the
// one of lowest key, the latest inserted among equal keys. It is kept as one
// stack of cells per key value, which gives that order without walking a
// list on every insert.
#include "path_search.h"

#include <stdlib.h>
#include <string.h>

path_arrays path_field = {0, nullptr, nullptr};

namespace {

constexpr int32_t STRAIGHT_STEP = 10;
constexpr int32_t DIAGONAL_STEP = 14;

// Greedy keys stay below 2048 + 2048 / 4; cost keys alive at one time span
// at most 15 values (the lowest and up to 14 more), so a key's bucket is the
// key modulo the bucket count in both modes.
constexpr int32_t KEY_BUCKETS = 4096;

struct open_list {
    int32_t head[KEY_BUCKETS]; // top cell of each key's stack, or the end mark
    int32_t count;
    int32_t lowest; // no cell holds a smaller key
};

struct search_state {
    const path_grid* grid;
    int32_t end; // side x side: marks an empty link
    grid_cell target;
    int32_t target_index;
    bool found;
    open_list open;
};

search_state search;

typedef void (*insert_fn)(int32_t cell, grid_cell at, int32_t step, int32_t parent_cost);

void open_push(int32_t cell, int32_t key)
{
    open_list& o = search.open;
    int32_t& head = o.head[key % KEY_BUCKETS];
    path_field.next[cell] = head;
    head = cell;
    o.count += 1;
    if (key < o.lowest)
        o.lowest = key;
}

// The next cell to expand, or the end mark when none is left.
int32_t open_pop()
{
    open_list& o = search.open;
    if (o.count == 0)
        return search.end;
    while (o.head[o.lowest % KEY_BUCKETS] == search.end)
        o.lowest += 1;
    int32_t& head = o.head[o.lowest % KEY_BUCKETS];
    const int32_t cell = head;
    head = path_field.next[cell];
    o.count -= 1;
    return cell;
}

void reach(int32_t cell, int32_t cost)
{
    path_field.cost[cell] = cost;
    if (cell == search.target_index)
        search.found = true;
}

// Greedy key: max(dx, dy) + min(dx, dy) / 4 towards the target.
void open_insert_heuristic(int32_t cell, grid_cell at, int32_t step, int32_t parent_cost)
{
    const int32_t dx = abs(at.cx - search.target.cx), dy = abs(at.cy - search.target.cy);
    const int32_t key = (dx > dy ? dx : dy) + (dx > dy ? dy : dx) / 4;
    reach(cell, parent_cost + step);
    open_push(cell, key);
}

void open_insert_cost(int32_t cell, grid_cell, int32_t step, int32_t parent_cost)
{
    reach(cell, parent_cost + step);
    open_push(cell, parent_cost + step);
}

// Straight neighbours first; a diagonal only where both straight cells
// beside it are free, so no step cuts a wall corner.
void expand_cell(int32_t index, insert_fn insert)
{
    const path_grid* g = search.grid;
    const int32_t side = path_field.side;
    const int32_t cx = index % side, cy = index / side;
    const int32_t parent_cost = path_field.cost[index];
    const int32_t* cost = path_field.cost;

    bool open_left = false, open_right = false, open_up = false, open_down = false;
    auto straight = [&](bool inside, int32_t nx, int32_t ny, bool* open) {
        if (!inside || !cell_is_free(g, {nx, ny}))
            return;
        *open = true;
        const int32_t n = ny * side + nx;
        if (cost[n] == 0)
            insert(n, {nx, ny}, STRAIGHT_STEP, parent_cost);
    };
    straight(cx > 0, cx - 1, cy, &open_left);
    straight(cx < g->width - 1, cx + 1, cy, &open_right);
    straight(cy > 0, cx, cy - 1, &open_up);
    straight(cy < g->height - 1, cx, cy + 1, &open_down);

    auto diagonal = [&](bool sides_open, int32_t nx, int32_t ny) {
        const int32_t n = ny * side + nx;
        if (sides_open && cost[n] == 0 && cell_is_free(g, {nx, ny}))
            insert(n, {nx, ny}, DIAGONAL_STEP, parent_cost);
    };
    diagonal(open_left && open_up, cx - 1, cy - 1);
    diagonal(open_left && open_down, cx - 1, cy + 1);
    diagonal(open_right && open_up, cx + 1, cy - 1);
    diagonal(open_right && open_down, cx + 1, cy + 1);
}

void expand_cell_heuristic(int32_t index)
{
    expand_cell(index, open_insert_heuristic);
}

void expand_cell_cost(int32_t index)
{
    expand_cell(index, open_insert_cost);
}

} // namespace

int32_t alloc_path_arrays(int32_t side)
{
    if (side == path_field.side && path_field.cost != nullptr)
        return 1;
    free_path_arrays();
    const size_t cells = (size_t)side * (size_t)side;
    path_field.cost = (int32_t*)malloc(cells * sizeof(int32_t));
    path_field.next = (int32_t*)malloc(cells * sizeof(int32_t));
    if (path_field.cost == nullptr || path_field.next == nullptr) {
        free_path_arrays();
        return 0;
    }
    path_field.side = side;
    return 1;
}

void free_path_arrays(void)
{
    free(path_field.cost);
    free(path_field.next);
    path_field = {0, nullptr, nullptr};
}

bool search_path(const search_request* r)
{
    const int32_t side = path_field.side;
    search.grid = r->grid;
    search.end = side * side;
    search.target = r->target;
    search.target_index = cell_index(r->target);
    search.found = false;
    search.open.count = 0;
    search.open.lowest = INT32_MAX;
    for (int32_t& head : search.open.head)
        head = search.end;
    // Rows below the map are never read.
    memset(path_field.cost, 0, (size_t)side * (size_t)r->grid->height * sizeof(int32_t));

    void (*expand)(int32_t) = r->mode == SEARCH_GREEDY ? expand_cell_heuristic : expand_cell_cost;
    int32_t current = cell_index(r->start);
    path_field.cost[current] = 1;
    for (;;) {
        expand(current);
        current = open_pop();
        if (current == search.end || search.found)
            break;
    }
    return search.found;
}
