// Whole-frame puts for the kernel benchmarks: a 640x480 graphic of varied
// pixels and one kernel call over it with the operands a dispatcher writes
// for a whole-frame blit.
#pragma once

#include <benchmark/benchmark.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "graphics/kernels/tables/blit_state.h"
#include "graphics/kernels/tables/kernel_tables.h"
#include "trv/graphic.h"

constexpr int32_t frame_width = 640;
constexpr int32_t frame_height = 480;
constexpr int64_t frame_pixels = int64_t{frame_width} * frame_height;

// A frame-sized graphic (or one of the size given) filled with varied
// non-zero pixels.
struct bench_frame {
    std::vector<uint32_t> storage;
    graphic g{};

    explicit bench_frame(int32_t depth, uint32_t seed, int32_t width = frame_width, int32_t height = frame_height)
    {
        storage.resize(static_cast<size_t>(int64_t{width} * height * depth / 32));
        uint32_t x = seed;
        for (uint32_t& w : storage) {
            x = x * 1664525u + 1013904223u;
            w = x | 0x00010001u;
        }
        g.width = width;
        g.height = height;
        g.depth = depth;
        g.pitch = width * depth / 8;
        g.pixel_count = width * height;
        g.byte_size = g.pitch * height;
        g.pixels = storage.data();
    }
};

// An anti-aliased sprite's alpha channel: a quarter of the pixels
// transparent, half opaque, the rest spread over the partial weights.
inline void give_sprite_alpha(bench_frame* f)
{
    uint32_t x = 7;
    for (uint32_t& w : f->storage) {
        x = x * 1664525u + 1013904223u;
        const uint32_t pick = x >> 30, weight = (x >> 16) & 0xFF;
        const uint32_t a = pick == 0 ? 0 : pick == 3 ? weight : 255;
        w = (w & 0x00FFFFFFu) | a << 24;
    }
    f->g.alpha_channel = 1;
}

// The slot's kernel, or null where the table holds none (yet).
inline put_kernel landed_put_kernel(kernel_table_id table, int32_t row, int32_t column)
{
    const put_kernel kernel = kernel_slot(table, row, column);
    return kernel == kernel_placeholder ? nullptr : kernel;
}

// The fx_tint operands of every benchmark, at the target's depth.
inline void set_bench_tint(int32_t depth)
{
    blit_state_record& st = blit_state;
    st.tint_intensity = 100;
    st.tint_r = depth == 16 ? 20 : 160;
    st.tint_g = depth == 16 ? 40 : 80;
    st.tint_b = depth == 16 ? 10 : 40;
}

// One put of the whole of src onto dst. Operands are set on every call,
// since kernels may use the pass cells.
inline void put_whole_frame(put_kernel kernel, bench_frame* src, bench_frame* dst, int32_t alpha)
{
    const int32_t depth = dst->g.depth;
    blit_state_record& st = blit_state;
    st.src_graphic = &src->g;
    st.dst_graphic = &dst->g;
    st.src_x = st.src_y = st.dst_x = st.dst_y = 0;
    st.blit_width = frame_width;
    st.blit_height = frame_height;
    st.src_row_step = 0;
    st.dst_row_step = 0;
    st.blit_alpha = alpha;
    set_bench_tint(depth);
    kernel();
}

// A square tile of side x side varied non-zero pixels.
struct bench_tile {
    std::vector<uint32_t> storage;
    graphic g{};

    bench_tile(int32_t depth, int32_t side)
    {
        storage.resize(static_cast<size_t>((side * side * depth + 31) / 32));
        const bench_frame pixels(depth, 1);
        memcpy(storage.data(), pixels.storage.data(), storage.size() * sizeof(uint32_t));
        g.width = g.height = side;
        g.depth = depth;
        g.pitch = side * depth / 8;
        g.pixel_count = side * side;
        g.byte_size = g.pitch * side;
        g.pixels = storage.data();
    }
};

// One tile fill of the whole of dst, starting mid-tile so every row and
// column wraps: the tile operands as blit_tiled writes them, alpha 128 for
// the global-alpha kernels.
inline void tile_whole_frame(tile_kernel kernel, graphic* tile, bench_frame* dst)
{
    blit_state_record& st = blit_state;
    const int32_t side = tile->width;
    st.src_graphic = tile;
    st.dst_graphic = &dst->g;
    st.tile_region_x0 = st.tile_region_y0 = 0;
    st.tile_region_width = frame_width;
    st.tile_region_height = frame_height;
    st.tile_src_width = st.tile_src_height = side;
    st.tile_start_col = side * 5 / 16;
    st.tile_start_row = side * 5 / 8;
    st.tile_cols_to_wrap = side - st.tile_start_col;
    st.tile_rows_to_wrap = side - st.tile_start_row;
    st.blit_alpha = 128;
    set_bench_tint(dst->g.depth);
    kernel();
}

// Whole frames per second as million pixels per second.
inline void set_frame_rate(benchmark::State& state)
{
    state.counters["MPix"] =
        benchmark::Counter(static_cast<double>(frame_pixels) * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

// memcpy of a frame's bytes: the ceiling every kernel is measured against.
inline void memcpy_whole_frame(benchmark::State& state, int32_t depth)
{
    bench_frame src(depth, 1), dst(depth, 2);
    for (auto _ : state) {
        memcpy(dst.g.pixels, src.g.pixels, static_cast<size_t>(src.g.byte_size));
        benchmark::ClobberMemory();
    }
    set_frame_rate(state);
}
