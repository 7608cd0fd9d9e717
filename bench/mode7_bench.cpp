// The mode-7 floor: a full 640x480 window drawn once per iteration at 32
// bits from a 1024x1024 plane, with the camera turning a little each frame,
// without and with an external graph beyond the plane, beside memcpy of the
// same bytes.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "mode7/mode7_floor.h"

namespace {

constexpr int32_t W = 640, H = 480;

struct picture {
    std::vector<uint32_t> pixels;
    graphic g{};
    picture(int32_t w, int32_t h)
    {
        pixels.resize((size_t)w * h);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (uint32_t)(i * 2654435761u) | 0xFF000000u;
        g.width = w;
        g.height = h;
        g.depth = 32;
        g.pitch = w * 4;
        g.pixel_count = w * h;
        g.byte_size = w * h * 4;
        g.pixels = pixels.data();
    }
};

void floor_frame(benchmark::State& state, bool with_external)
{
    build_mode7_tables();
    picture plane(1024, 1024), external(64, 64), target(W, H);
    mode7_window w{};
    w.active = 1;
    w.window_width = W;
    w.window_height = H;
    const int32_t members[M7_MEMBERS] = {0, 32, 64, 0, 256, 256, 0};
    int32_t angle_index = 0;
    for (auto _ : state) {
        const mode7_floor_view view = {&w,        members,      &plane.g,   with_external ? &external.g : nullptr,
                                       512 << 16, -(512 << 16), 32 * 16384, angle_index};
        draw_mode7_floor(&target.g, &view);
        angle_index = (angle_index + 7) & 4095;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)W * H * 4);
}

void memcpy_frame(benchmark::State& state)
{
    std::vector<uint8_t> from((size_t)W * H * 4, 1), to(from.size());
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)from.size());
}

BENCHMARK_CAPTURE(floor_frame, floor32_640x480, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(floor_frame, floor32_640x480_external, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(memcpy_frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
