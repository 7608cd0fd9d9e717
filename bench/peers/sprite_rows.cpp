// The project's side of the sprite rows: the 64x64 sprite through the
// scaled and rotated renderers (fx_solid, no key, as a game draws it), as
// destination pixels drawn per second, and memcpy of as many bytes as the
// rotated sprite draws, the ceiling of its row.
#include <string.h>

#include <string>
#include <vector>

#include "graphics/blit/renderers.h"
#include "peers.h"

namespace {

int64_t watched_pixels = 0;

void count_row()
{
    watched_pixels += blit_state.blit_width;
}

blit_entry sprite_entry(graphic* sprite, int32_t size, int32_t angle)
{
    blit_entry e{};
    e.source = sprite;
    e.x = frame_width / 2;
    e.y = frame_height / 2;
    e.size = e.size_x = e.size_y = size;
    e.angle = angle;
    e.flags = column_nokey;
    e.region = -1;
    e.alpha = 255;
    e.clip_x0 = -1;
    return e;
}

// The pixels one blit of the sprite writes, as the rows the renderer hands
// its kernel add up; -1 when it draws nothing.
int64_t drawn_pixels(blit_renderer renderer, bench_frame* sprite, bench_frame* dst, int32_t size, int32_t angle)
{
    watched_pixels = 0;
    span_row_watch = count_row;
    blit_entry e = sprite_entry(&sprite->g, size, angle);
    const int32_t drawn = renderer(&dst->g, &e);
    span_row_watch = nullptr;
    return drawn == 1 ? watched_pixels : -1;
}

struct sprite_source {
    bench_frame frame{32, 1};
    graphic_point centre = {sprite_side / 2, sprite_side / 2};
    sprite_source()
    {
        make_sprite(&frame);
        frame.g.points = &centre;
        frame.g.point_count = 1;
    }
};

void own_sprite(benchmark::State& state, blit_renderer renderer, int32_t size, int32_t angle)
{
    sprite_source sprite;
    bench_frame dst(32, 2);
    const int64_t pixels = drawn_pixels(renderer, &sprite.frame, &dst, size, angle);
    if (pixels <= 0) {
        state.SkipWithError("the renderer drew nothing");
        return;
    }
    for (auto _ : state) {
        blit_entry e = sprite_entry(&sprite.frame.g, size, angle);
        renderer(&dst.g, &e);
        benchmark::ClobberMemory();
    }
    state.counters["MPix"] =
        benchmark::Counter(static_cast<double>(pixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

void memcpy_drawn(benchmark::State& state, int32_t angle)
{
    sprite_source sprite;
    bench_frame dst(32, 2);
    const int64_t pixels = drawn_pixels(blit_rotated, &sprite.frame, &dst, 100, angle);
    if (pixels <= 0) {
        state.SkipWithError("the renderer drew nothing");
        return;
    }
    std::vector<uint32_t> from(static_cast<size_t>(pixels), 0x00123456u), to(static_cast<size_t>(pixels));
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.counters["MPix"] =
        benchmark::Counter(static_cast<double>(pixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

} // namespace

void make_sprite(bench_frame* f)
{
    f->g.width = f->g.height = sprite_side;
    f->g.pitch = sprite_side * f->g.depth / 8;
    f->g.pixel_count = sprite_side * sprite_side;
    f->g.byte_size = f->g.pitch * sprite_side;
}

void register_own_sprites()
{
    for (const int32_t size : scaled_sizes)
        benchmark::RegisterBenchmark(("trv/scaled" + std::to_string(size)).c_str(), own_sprite, blit_scaled, size, 0);
    benchmark::RegisterBenchmark("trv/rotated30", own_sprite, blit_rotated, 100, rotated_angle);
    benchmark::RegisterBenchmark("memcpy/rotated30 drawn pixels", memcpy_drawn, rotated_angle);
}
