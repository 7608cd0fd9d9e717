// path_find across a 512 x 512 maze, corner to corner, in both search modes.
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "host_api.h"
#include "trv/graphics_device.h"

namespace {

// A perfect maze: passages on even cells, carved by a depth-first walk, the
// rest walls; the last row and column stay walls.
void carve_maze(graphic* g, uint32_t seed)
{
    // The walk runs on a 256x256 grid of cells, where cell (x, y) is pixel (2x, 2y) of the 512x512
    // graphic. A step between neighbouring cells clears the pixel between them, so the odd last
    // row and column are never touched.
    const int32_t side = 256;
    uint8_t* pixels = (uint8_t*)g->pixels;
    // Every pixel starts as wall (1), and carved passages become 0; this fill goes by pixel_count,
    // while the carving below goes by pitch.
    for (int32_t k = 0; k < g->pixel_count; ++k)
        pixels[k] = 1;
    std::vector<bool> seen(side * side, false);
    std::vector<std::pair<int32_t, int32_t>> stack = {{0, 0}};
    std::mt19937 rng(seed);
    seen[0] = true;
    pixels[0] = 0;
    const int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        int32_t options[4], n = 0;
        for (int32_t d = 0; d < 4; ++d) {
            int32_t nx = x + steps[d][0], ny = y + steps[d][1];
            if (nx >= 0 && ny >= 0 && nx < side && ny < side && !seen[ny * side + nx])
                options[n++] = d;
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        // A random unvisited neighbour is taken. When there is none, the cell is popped and the
        // walk backtracks, so every cell is reached exactly once.
        const int32_t d = options[rng() % n];
        const int32_t nx = x + steps[d][0], ny = y + steps[d][1];
        seen[ny * side + nx] = true;
        // Clears the wall pixel halfway between the two cells, then the new cell. For example,
        // stepping right from (3, 4) clears row 8, column 7, and then row 8, column 8.
        pixels[(2 * y + steps[d][1]) * g->pitch + 2 * x + steps[d][0]] = 0;
        pixels[2 * ny * g->pitch + 2 * nx] = 0;
        stack.push_back({nx, ny});
    }
}

// The maze goes into fpg 0 under a free code, and path_find searches it corner to corner with the
// mode taken from the benchmark argument. The count it returns on the last iteration becomes the
// points counter.
void path_find_maze(benchmark::State& state)
{
    if (!host_start({"stdmain", "graphics2D", "pathfind2D"})) {
        state.SkipWithError("the modules did not load");
        return;
    }
    graphics_device_table* gd = host_ctx()->graphics;
    graphic* maze = gd->new_graphic(512, 512, 8);
    const int32_t code = gd->find_free_fpg0_code(0);
    gd->store_fpg0_graphic(0, code, maze);
    carve_maze(maze, 512);
    const int32_t caller = host_new_process(host_ctx()->data_size + 1);
    host_set_local(caller, "x", 0);
    host_set_local(caller, "y", 0);
    const int32_t length = 2 * 512 * 512;
    const int32_t array = host_alloc(length);
    const int32_t mode = (int32_t)state.range(0);
    int32_t points = 0;
    for (auto _ : state)
        points = host_call("path_find", {mode, 0, code, 1, 510, 510, array, length});
    state.counters["points"] = points;
    host_stop();
    // A non-positive count marks the run as failed only after the loop, so the time has already
    // been spent.
    if (points <= 0)
        state.SkipWithError("no way through the maze");
}
// Registers two runs of the same function, with cost_mode 0 and then cost_mode 1.
BENCHMARK(path_find_maze)->Arg(0)->ArgName("cost_mode")->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
