// Put-kernel throughput: one 640x480 blit per blend mode, depth and class,
// as a rate of million pixels (MPix per second), beside memcpy of the same
// bytes in the same run. Blits use the no-key forward column, so every
// pixel is drawn (and the key column where only that one has an MMX kernel);
// each render-mode-2 table runs beside its plain twin.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_build.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/kernels/tables/kernel_tables.h"
#include "trv/graphic.h"

namespace {

constexpr int32_t frame_width = 640;
constexpr int32_t frame_height = 480;
constexpr int64_t frame_pixels = int64_t{frame_width} * frame_height;

const char* const row_names[blend_rows] = {
    "solid", "additiveblend", "subtractiveblend", "multiplyblend", "averageblend", "screenblend",
    "rblend", "gblend", "bblend", "rgblend", "rbblend", "gbblend", "andblend", "orblend", "xorblend",
    "invert", "rinvert", "ginvert", "binvert", "rginvert", "rbinvert", "gbinvert", "grayscale", "rscale",
    "gscale", "bscale", "rgscale", "rbscale", "gbscale", "tint"};

// A frame-sized graphic filled with varied non-zero pixels.
struct frame {
    std::vector<uint32_t> storage;
    graphic g{};

    explicit frame(int32_t depth, uint32_t seed) {
        storage.resize(static_cast<size_t>(frame_pixels * depth / 32));
        uint32_t x = seed;
        for (uint32_t& w : storage) {
            x = x * 1664525u + 1013904223u;
            w = x | 0x00010001u;
        }
        g.width = frame_width;
        g.height = frame_height;
        g.depth = depth;
        g.pitch = frame_width * depth / 8;
        g.pixel_count = frame_width * frame_height;
        g.byte_size = g.pitch * frame_height;
        g.pixels = storage.data();
    }
};

void set_rate(benchmark::State& state) {
    state.counters["MPix"] = benchmark::Counter(static_cast<double>(frame_pixels) * state.iterations() / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void memcpy_frame(benchmark::State& state, int32_t depth) {
    frame src(depth, 1), dst(depth, 2);
    for (auto _ : state) {
        memcpy(dst.g.pixels, src.g.pixels, static_cast<size_t>(src.g.byte_size));
        benchmark::ClobberMemory();
    }
    set_rate(state);
}

void put_frame(benchmark::State& state, kernel_table_id table, int32_t row, int32_t column) {
    const put_kernel kernel = kernel_slot(table, row, column);
    if (kernel == nullptr || kernel == kernel_placeholder) {
        state.SkipWithError("no kernel in this slot yet");
        return;
    }
    const int32_t depth = kernel_table_describe(table).depth;
    frame src(depth, 1), dst(depth, 2);
    blit_state_record& st = blit_state;
    for (auto _ : state) {
        // Operands as a dispatcher writes them for a whole-frame blit; set
        // every time, since kernels may use the pass cells.
        st.src_graphic = &src.g;
        st.dst_graphic = &dst.g;
        st.src_x = st.src_y = st.dst_x = st.dst_y = 0;
        st.blit_width = frame_width;
        st.blit_height = frame_height;
        st.src_row_step = 0;
        st.dst_row_step = 0;
        st.blit_alpha = 128;
        st.tint_intensity = 100;
        st.tint_r = depth == 16 ? 20 : 160;
        st.tint_g = depth == 16 ? 40 : 80;
        st.tint_b = depth == 16 ? 10 : 40;
        kernel();
        benchmark::ClobberMemory();
    }
    set_rate(state);
}

void register_all() {
    benchmark::RegisterBenchmark("memcpy/8-bit", memcpy_frame, 8);
    benchmark::RegisterBenchmark("memcpy/16-bit", memcpy_frame, 16);
    benchmark::RegisterBenchmark("memcpy/32-bit", memcpy_frame, 32);
    for (const auto& [name, table] : {std::pair{"put8/key", kernel_table_id::put_8},
                                      std::pair{"put8_mmx/key", kernel_table_id::put_mmx_8}})
        benchmark::RegisterBenchmark(name, put_frame, table, 0, 0);
    for (const auto& [name, table] : {std::pair{"put8/nokey", kernel_table_id::put_8},
                                      std::pair{"put8_mmx/nokey", kernel_table_id::put_mmx_8}})
        benchmark::RegisterBenchmark(name, put_frame, table, 0, column_nokey);
    for (const auto& [name, table] : {std::pair{"put16/solid_key", kernel_table_id::put_16},
                                      std::pair{"put16_mmx/solid_key", kernel_table_id::put_mmx_16}})
        benchmark::RegisterBenchmark(name, put_frame, table, row_solid, 0);
    const struct {
        const char* stem;
        kernel_table_id table;
    } tables[] = {{"put16", kernel_table_id::put_16},   {"put16_mmx", kernel_table_id::put_mmx_16},
                  {"put16a", kernel_table_id::put_16a}, {"put16a_mmx", kernel_table_id::put_mmx_16a},
                  {"put32", kernel_table_id::put_32}};
    for (int32_t row = 0; row < blend_rows; ++row)
        for (const auto& t : tables)
            benchmark::RegisterBenchmark((std::string(t.stem) + "/" + row_names[row]).c_str(), put_frame, t.table,
                                         row, column_nokey);
}

}  // namespace

int main(int argc, char** argv) {
    print_bench_build_line("trv_bench_kernels");
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
