// Opening a wall map and reading its cells. Cells are read at the graphic's
// own depth, so "0 is free" holds for 8-, 16- and 32-bit maps alike, whatever
// the screen's depth, and no read ever runs past the map's pixels.
#include "path_grid.h"

#include "script_memory.h"
#include "trv/graphics_device.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

namespace {

// Graphs of collections other than 0 run below this code.
constexpr int32_t COLLECTION_GRAPH_LIMIT = 1000;

template <typename Pixel>
const Pixel* row_of(const graphic* g, int32_t cy)
{
    // The pitch is in bytes, and the product is taken in 64 bits so that tall or wide maps cannot
    // overflow the offset.
    return (const Pixel*)((const uint8_t*)g->pixels + (int64_t)g->pitch * cy);
}

template <typename Pixel>
uint32_t read_cell(const graphic* g, int32_t cx, int32_t cy)
{
    // The cell is widened to 32 bits, so "0 is free" compares the same way at every depth.
    return row_of<Pixel>(g, cy)[cx];
}

template <typename Pixel>
void write_cell(graphic* g, int32_t cx, int32_t cy, uint32_t value)
{
    // row_of returns a const row, so the cast is needed to write through it.
    const_cast<Pixel*>(row_of<Pixel>(g, cy))[cx] = (Pixel)value;
}

bool choose_cell_routines(path_grid* grid)
{
    // Any depth other than 8, 16 or 32 returns false, and open_grid then reports ERR_MAP_TOO_LARGE
    // for the graph.
    switch (grid->map->depth) {
    case 8:
        grid->read_cell = read_cell<uint8_t>;
        grid->write_cell = write_cell<uint8_t>;
        return true;
    case 16:
        grid->read_cell = read_cell<uint16_t>;
        grid->write_cell = write_cell<uint16_t>;
        return true;
    case 32:
        grid->read_cell = read_cell<uint32_t>;
        grid->write_cell = write_cell<uint32_t>;
        return true;
    }
    return false;
}

} // namespace

int32_t open_grid(host_context* hc, const char* function, int32_t file_position, int32_t file, int32_t graph,
                  int32_t cell_size, path_grid* out)
{
    const int32_t graph_position = file_position + 1, size_position = file_position + 2;
    int32_t code = 0, position = 0, value = 0;
    const graphics_device_table* gd = hc->graphics;
    // The checks run in order and the first failure wins: the cell size first, then the file
    // number, graph number, collection and graphic. A bad cell size is reported even when the file
    // is bad too.
    if (cell_size < 1 || cell_size > GRID_MAX_CELL_SIZE) {
        code = ERR_BAD_CELL_SIZE, position = size_position, value = cell_size;
    } else if (gd == nullptr || file < 0 || file >= gd->count_fpgs()) {
        code = ERR_BAD_FILE, position = file_position, value = file;
    } else if (graph <= 0 || graph >= (file == 0 ? gd->fpg0_capacity() : COLLECTION_GRAPH_LIMIT)) {
        code = ERR_BAD_GRAPH, position = graph_position, value = graph;
    } else if (const fpg_record* fpg = gd->get_fpg(file); fpg == nullptr || fpg->slots == nullptr) {
        code = ERR_NO_FILE, position = file_position, value = file;
    } else if (const graphic_slot* slot = gd->get_graphic_slot(file, graph);
               slot == nullptr || slot->code == 0 || slot->graphic == nullptr || slot->graphic->pixels == nullptr) {
        code = ERR_NO_GRAPH, position = graph_position, value = graph;
    } else {
        graphic* map = slot->graphic;
        // out is filled before the size and depth check, so on ERR_MAP_TOO_LARGE the caller still
        // gets a partly filled grid.
        out->map = map;
        out->width = map->width;
        out->height = map->height;
        out->cell_size = cell_size;
        if (map->width < 1 || map->width > GRID_MAX_SIDE || map->height < 1 || map->height > GRID_MAX_SIDE ||
            !choose_cell_routines(out))
            code = ERR_MAP_TOO_LARGE, position = graph_position, value = graph;
    }
    // Exactly one error is reported, carrying the code, argument position and value of the first
    // failed check.
    if (code != 0)
        script_report(hc, code, function, position, value);
    return code;
}

bool in_world(const path_grid* g, world_point p)
{
    // Sizes are compared in 64 bits. Negative coordinates are outside, and so is any coordinate at
    // or past cell_size × cells.
    return p.x >= 0 && p.y >= 0 && (int64_t)p.x < (int64_t)g->cell_size * g->width &&
           (int64_t)p.y < (int64_t)g->cell_size * g->height;
}

grid_cell cell_of(const path_grid* g, world_point p)
{
    // Division truncates, which is the floor only for non-negative points such as those in_world
    // accepts. For example, cell size 16 and x = 35 give cell 2.
    return {p.x / g->cell_size, p.y / g->cell_size};
}

world_point cell_centre(const path_grid* g, grid_cell c)
{
    // With cell size 16, cell 2 gives 32 + 8 = 40. With an odd size of 5 it gives 10 + 2 = 12.
    return {g->cell_size * c.cx + g->cell_size / 2, g->cell_size * c.cy + g->cell_size / 2};
}

bool cell_is_free(const path_grid* g, grid_cell c)
{
    // Nothing is bounds-checked here, so the caller must pass a cell inside the map.
    return g->read_cell(g->map, c.cx, c.cy) == 0;
}

bool caller_position(host_context* hc, world_point* out)
{
    if (hc->processes == nullptr)
        return false;
    const int64_t id = hc->processes->current_id;
    // The id is held in 64 bits so that id + LOCAL_Y can be tested against INT32_MAX before the
    // narrowing cast.
    if (id <= 0 || id + LOCAL_Y > INT32_MAX)
        return false;
    const int32_t* x = script_ints(hc, (int32_t)(id + LOCAL_X), 1);
    const int32_t* y = script_ints(hc, (int32_t)(id + LOCAL_Y), 1);
    // Either local may lie outside script memory, so both reads are checked before either is used.
    if (x == nullptr || y == nullptr)
        return false;
    *out = {*x, *y};
    return true;
}
