// The wall map a search runs over: a graphic of a collection whose pixels are
// the cells of the world, 0 free and anything else a wall, each cell_size
// world units square.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"
#include "trv/host.h"

typedef uint32_t (*read_cell_fn)(const struct graphic* g, int32_t cx, int32_t cy);
typedef void (*write_cell_fn)(struct graphic* g, int32_t cx, int32_t cy, uint32_t value);

struct path_grid {
    struct graphic* map;
    int32_t width;     // cells across, 1..2048
    int32_t height;    // cells down, 1..2048
    int32_t cell_size; // world units per cell, 1..256
    read_cell_fn read_cell;
    write_cell_fn write_cell;
};

struct world_point {
    int32_t x, y;
};

struct grid_cell {
    int32_t cx, cy;
};

// The largest wall map and cell size a search accepts.
constexpr int32_t GRID_MAX_SIDE = 2048;
constexpr int32_t GRID_MAX_CELL_SIZE = 256;

// Resolves (file, graph) and the cell size into a grid. On failure it reports
// the run-time error under `function` (file at file_position, graph after it,
// the cell size after that) and returns the code; 0 when the grid is ready.
int32_t open_grid(struct host_context* hc, const char* function, int32_t file_position, int32_t file, int32_t graph,
                  int32_t cell_size, struct path_grid* out);

bool in_world(const struct path_grid* g, struct world_point p);
struct grid_cell cell_of(const struct path_grid* g, struct world_point p);
struct world_point cell_centre(const struct path_grid* g, struct grid_cell c);
bool cell_is_free(const struct path_grid* g, struct grid_cell c);

// The calling process's x and y locals; false when there is no current
// process whose locals lie in script memory.
bool caller_position(struct host_context* hc, struct world_point* out);
