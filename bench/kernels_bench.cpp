// Put-kernel throughput: one 640x480 blit per blend mode, depth and class,
// as a rate of million pixels (MPix per second), beside memcpy of the same
// bytes in the same run. Blits use the no-key forward column, so every
// pixel is drawn (and the key column where only that one has an MMX kernel;
// each render-mode-2 table runs beside its plain twin, the 32-bit ones for
// additive, multiply and screen; a source with an alpha channel skips its
// transparent pixels). Then 64x64 sprites at 32 bits through the
// dispatchers, as sprites per second: unscaled, scaled 200 % and rotated 30
// degrees.
// Two tile fills of the same frame from a 64x64 tile show what the wrap
// costs, each beside its render-mode-2 twin, and again from an 8x8 tile.
// Last, every put and tile slot whose render-mode-2 kernel is its own (not
// its plain twin's) is timed beside the plain kernel of the slot, and the
// ratio of the two printed, row by row.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench_build.h"
#include "mode_ratios.h"
#include "graphics/blit/renderers.h"
#include "put_frames.h"

namespace {

const char* const row_names[blend_rows] = {
    // clang-format off
    "solid", "additiveblend", "subtractiveblend", "multiplyblend", "averageblend", "screenblend",
    "rblend", "gblend", "bblend", "rgblend", "rbblend", "gbblend", "andblend", "orblend", "xorblend",
    "invert", "rinvert", "ginvert", "binvert", "rginvert", "rbinvert", "gbinvert", "grayscale", "rscale",
    // clang-format on
    "gscale", "bscale", "rgscale", "rbscale", "gbscale", "tint"};

void put_frame(benchmark::State& state, kernel_table_id table, int32_t row, int32_t column, int32_t alpha)
{
    const put_kernel kernel = landed_put_kernel(table, row, column);
    if (kernel == nullptr) {
        state.SkipWithError("no kernel in this slot yet");
        return;
    }
    const int32_t depth = kernel_table_describe(table).depth;
    bench_frame src(depth, 1), dst(depth, 2);
    const bool source_alpha = table == kernel_table_id::put_32p || table == kernel_table_id::put_32pa;
    if (source_alpha)
        give_sprite_alpha(&src);
    for (auto _ : state) {
        put_whole_frame(kernel, &src, &dst, alpha);
        benchmark::ClobberMemory();
    }
    set_frame_rate(state);
}

// One 64x64 sprite drawn through a renderer, fx_solid without key, in the
// middle of the frame; the renderer clips, chooses and calls the kernel.
void sprite(benchmark::State& state, blit_renderer renderer, int32_t size, int32_t angle)
{
    bench_frame src(32, 1), dst(32, 2);
    src.g.width = src.g.height = 64;
    src.g.pitch = 64 * 4;
    src.g.pixel_count = 64 * 64;
    src.g.byte_size = src.g.pitch * 64;
    graphic_point centre = {32, 32};
    src.g.points = &centre;
    src.g.point_count = 1;
    blit_entry e{};
    for (auto _ : state) {
        e = blit_entry{};
        e.source = &src.g;
        e.x = frame_width / 2;
        e.y = frame_height / 2;
        e.size = e.size_x = e.size_y = size;
        e.angle = angle;
        e.flags = 8;
        e.region = -1;
        e.alpha = 255;
        e.clip_x0 = -1;
        if (renderer(&dst.g, &e) != 1) {
            state.SkipWithError("the renderer refused the sprite");
            return;
        }
        benchmark::ClobberMemory();
    }
    state.counters["sprites"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A whole-frame fill from a square tile (64x64, or 8x8 for the rows that
// say so) starting mid-tile, so every row and column wraps: the tile
// operands as blit_tiled writes them, no-key column.
void tile_frame(benchmark::State& state, kernel_table_id table, int32_t row, int32_t tile_side)
{
    const tile_kernel kernel = kernel_slot(table, row, 1);
    if (kernel == nullptr || kernel == kernel_placeholder) {
        state.SkipWithError("no kernel in this slot yet");
        return;
    }
    const int32_t depth = kernel_table_describe(table).depth;
    bench_frame dst(depth, 2);
    bench_tile tile(depth, tile_side);
    for (auto _ : state) {
        tile_whole_frame(kernel, &tile.g, &dst);
        benchmark::ClobberMemory();
    }
    set_frame_rate(state);
}

// Each render-mode-2 slot of its own beside the plain slot: the no-key,
// key and ghost columns of every put row, the key and no-key columns of
// every tile row (from a 64x64 tile, and the copies from an 8x8 tile too),
// each column only where its kernel is not one already listed for the row.
// 32-bit targets have no alpha channel.
struct table_twin {
    const char* stem;
    kernel_table_id mmx, plain;
};

void add_put_pairs(std::vector<mode_pair>* pairs)
{
    static bench_frame src8(8, 1), dst8(8, 2), src16(16, 1), dst16(16, 2), src32(32, 1), dst32(32, 2);
    // The 8-bit ghost's table: the mean of the two indexes.
    static std::vector<uint8_t> ghost(256 * 256);
    for (size_t i = 0; i < ghost.size(); ++i)
        ghost[i] = static_cast<uint8_t>(((i >> 8) + (i & 0xFF)) / 2);
    ghost_table = ghost.data();
    const table_twin twins[] = {{"put8", kernel_table_id::put_mmx_8, kernel_table_id::put_8},
                                {"put16", kernel_table_id::put_mmx_16, kernel_table_id::put_16},
                                {"put16a", kernel_table_id::put_mmx_16a, kernel_table_id::put_16a},
                                {"put32", kernel_table_id::put_mmx_32, kernel_table_id::put_32},
                                {"put32a", kernel_table_id::put_mmx_32a, kernel_table_id::put_32a}};
    const std::pair<int32_t, const char*> columns[] = {{column_nokey, "nokey"}, {0, "key"}, {4, "ghost"}};
    for (const table_twin& t : twins) {
        const kernel_table_info& info = kernel_table_describe(t.mmx);
        bench_frame* src = info.depth == 8 ? &src8 : info.depth == 16 ? &src16 : &src32;
        bench_frame* dst = info.depth == 8 ? &dst8 : info.depth == 16 ? &dst16 : &dst32;
        const int32_t alpha = info.global_alpha ? 128 : 255;
        for (int32_t row = 0; row < info.rows; ++row) {
            std::vector<put_kernel> listed;
            for (const auto& [column, column_name] : columns) {
                const put_kernel mmx = landed_put_kernel(t.mmx, row, column);
                const put_kernel plain = landed_put_kernel(t.plain, row, column);
                if (mmx == nullptr || mmx == plain || std::find(listed.begin(), listed.end(), mmx) != listed.end())
                    continue;
                listed.push_back(mmx);
                const std::string name = info.depth == 8
                                             ? std::string(t.stem) + "/" + column_name
                                             : std::string(t.stem) + "/" + row_names[row] + " " + column_name;
                pairs->push_back({name, [=] { put_whole_frame(plain, src, dst, alpha); },
                                  [=] { put_whole_frame(mmx, src, dst, alpha); }});
            }
        }
    }
}

void add_tile_pairs(std::vector<mode_pair>* pairs)
{
    static bench_frame dst8(8, 2), dst16(16, 2), dst32(32, 2);
    static bench_tile tiles[] = {{8, 64}, {16, 64}, {32, 64}, {8, 8}, {16, 8}, {32, 8}};
    const table_twin twins[] = {{"tile8", kernel_table_id::tile_mmx_8, kernel_table_id::tile_8},
                                {"tile16", kernel_table_id::tile_mmx_16, kernel_table_id::tile_16},
                                {"tile16a", kernel_table_id::tile_mmx_16a, kernel_table_id::tile_16a},
                                {"tile32", kernel_table_id::tile_mmx_32, kernel_table_id::tile_32},
                                {"tile32a", kernel_table_id::tile_mmx_32a, kernel_table_id::tile_32a}};
    for (const table_twin& t : twins) {
        const kernel_table_info& info = kernel_table_describe(t.mmx);
        const int32_t d = info.depth == 8 ? 0 : info.depth == 16 ? 1 : 2;
        bench_frame* dst = d == 0 ? &dst8 : d == 1 ? &dst16 : &dst32;
        for (int32_t row = 0; row < info.rows; ++row) {
            std::vector<tile_kernel> listed;
            for (int32_t column : {1, 0}) {
                const tile_kernel mmx = kernel_slot(t.mmx, row, column);
                const tile_kernel plain = kernel_slot(t.plain, row, column);
                if (mmx == nullptr || mmx == kernel_placeholder || mmx == plain ||
                    std::find(listed.begin(), listed.end(), mmx) != listed.end())
                    continue;
                listed.push_back(mmx);
                const std::string name = std::string(t.stem) + "/" + (info.depth == 8 ? "" : row_names[row]) +
                                         (info.depth == 8 ? "" : " ") + (column == 1 ? "nokey" : "key");
                for (int32_t side : {64, 8}) {
                    // The 8x8 tile for the copies, whose runs it cuts short.
                    if (side == 8 && row != row_solid)
                        continue;
                    graphic* tile = &tiles[d + (side == 8 ? 3 : 0)].g;
                    pairs->push_back({side == 8 ? name + " (8x8 tile)" : name,
                                      [=] { tile_whole_frame(plain, tile, dst); },
                                      [=] { tile_whole_frame(mmx, tile, dst); }});
                }
            }
        }
    }
}

void register_all()
{
    benchmark::RegisterBenchmark("memcpy/8-bit", memcpy_whole_frame, 8);
    benchmark::RegisterBenchmark("memcpy/16-bit", memcpy_whole_frame, 16);
    benchmark::RegisterBenchmark("memcpy/32-bit", memcpy_whole_frame, 32);
    for (const auto& [name, table] :
         {std::pair{"put8/key", kernel_table_id::put_8}, std::pair{"put8_mmx/key", kernel_table_id::put_mmx_8}})
        benchmark::RegisterBenchmark(name, put_frame, table, 0, 0, 128);
    for (const auto& [name, table] :
         {std::pair{"put8/nokey", kernel_table_id::put_8}, std::pair{"put8_mmx/nokey", kernel_table_id::put_mmx_8}})
        benchmark::RegisterBenchmark(name, put_frame, table, 0, column_nokey, 128);
    for (const auto& [name, table] : {std::pair{"put16/solid_key", kernel_table_id::put_16},
                                      std::pair{"put16_mmx/solid_key", kernel_table_id::put_mmx_16}})
        benchmark::RegisterBenchmark(name, put_frame, table, row_solid, 0, 128);
    const struct {
        const char* stem;
        kernel_table_id table;
    } tables[] = {{"put16", kernel_table_id::put_16},
                  {"put16_mmx", kernel_table_id::put_mmx_16},
                  {"put16a", kernel_table_id::put_16a},
                  {"put16a_mmx", kernel_table_id::put_mmx_16a},
                  {"put32", kernel_table_id::put_32}};
    for (int32_t row = 0; row < blend_rows; ++row)
        for (const auto& t : tables)
            benchmark::RegisterBenchmark((std::string(t.stem) + "/" + row_names[row]).c_str(), put_frame, t.table, row,
                                         column_nokey, 128);
    // The 32-bit render-mode-2 kernels of the most used blends beside their
    // plain twins (put32 of every row is above), opaque and at alpha 128.
    const struct {
        const char* stem;
        kernel_table_id table;
    } tables32[] = {{"put32_mmx", kernel_table_id::put_mmx_32},
                    {"put32a", kernel_table_id::put_32a},
                    {"put32a_mmx", kernel_table_id::put_mmx_32a}};
    for (int32_t row : {row_additiveblend, row_subtractiveblend, row_multiplyblend, row_screenblend})
        for (const auto& t : tables32)
            benchmark::RegisterBenchmark((std::string(t.stem) + "/" + row_names[row]).c_str(), put_frame, t.table, row,
                                         column_nokey, 128);
    // The luminance rows and tint in the weighted classes (put32 of every
    // row is above); the source-alpha ones over an anti-aliased sprite.
    const struct {
        const char* stem;
        kernel_table_id table;
    } weighted[] = {{"put32a", kernel_table_id::put_32a},
                    {"put32p", kernel_table_id::put_32p},
                    {"put32pa", kernel_table_id::put_32pa}};
    for (int32_t row = row_grayscale; row <= row_tint; ++row)
        for (const auto& t : weighted)
            benchmark::RegisterBenchmark((std::string(t.stem) + "/" + row_names[row]).c_str(), put_frame, t.table, row,
                                         column_nokey, 100);
    // The everyday anti-aliased sprite (its own alpha channel, fx_solid) and
    // a sprite faded to half (global alpha 128, fx_solid), onto a screen
    // without an alpha channel.
    benchmark::RegisterBenchmark("put32p/solid (source alpha)", put_frame, kernel_table_id::put_32p, row_solid,
                                 column_nokey, 255);
    benchmark::RegisterBenchmark("put32a/solid (global alpha 128)", put_frame, kernel_table_id::put_32a, row_solid,
                                 column_nokey, 128);
    // Alpha 128 is a byte average; 127 and 100 take the general weighted form.
    benchmark::RegisterBenchmark("put32a/solid (global alpha 127)", put_frame, kernel_table_id::put_32a, row_solid,
                                 column_nokey, 127);
    benchmark::RegisterBenchmark("put32a/solid (global alpha 100)", put_frame, kernel_table_id::put_32a, row_solid,
                                 column_nokey, 100);
    benchmark::RegisterBenchmark("put32pa/solid (source alpha, global 128)", put_frame, kernel_table_id::put_32pa,
                                 row_solid, column_nokey, 128);
    benchmark::RegisterBenchmark("sprite32/unscaled", sprite, blit_put, 100, 0);
    benchmark::RegisterBenchmark("sprite32/scaled200", sprite, blit_scaled, 200, 0);
    benchmark::RegisterBenchmark("sprite32/rotated30", sprite, blit_rotated, 100, 30000);
    benchmark::RegisterBenchmark("tile32/solid", tile_frame, kernel_table_id::tile_32, row_solid, 64);
    benchmark::RegisterBenchmark("tile32_mmx/solid", tile_frame, kernel_table_id::tile_mmx_32, row_solid, 64);
    // The 32-bit MMX tiles share their lane rules with the 32-bit MMX puts.
    for (int32_t row : {row_additiveblend, row_subtractiveblend, row_screenblend})
        benchmark::RegisterBenchmark((std::string("tile32_mmx/") + row_names[row]).c_str(), tile_frame,
                                     kernel_table_id::tile_mmx_32, row, 64);
    for (int32_t row : {row_additiveblend, row_multiplyblend, row_screenblend, row_tint})
        benchmark::RegisterBenchmark((std::string("tile32a_mmx/") + row_names[row]).c_str(), tile_frame,
                                     kernel_table_id::tile_mmx_32a, row, 64);
    benchmark::RegisterBenchmark("tile16a/additiveblend", tile_frame, kernel_table_id::tile_16a, row_additiveblend, 64);
    benchmark::RegisterBenchmark("tile16a_mmx/additiveblend", tile_frame, kernel_table_id::tile_mmx_16a,
                                 row_additiveblend, 64);
    benchmark::RegisterBenchmark("tile32/solid (8x8 tile)", tile_frame, kernel_table_id::tile_32, row_solid, 8);
    benchmark::RegisterBenchmark("tile16a/additiveblend (8x8 tile)", tile_frame, kernel_table_id::tile_16a,
                                 row_additiveblend, 8);
}

} // namespace

int main(int argc, char** argv)
{
    print_bench_build_line("trv_bench_kernels");
    register_all();
    const std::regex ratio_rows = ratio_rows_from_args(&argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<mode_pair> pairs;
    add_put_pairs(&pairs);
    add_tile_pairs(&pairs);
    print_mode_ratios("Whole 640x480 frames, each slot with a render-mode-2 kernel of its own", pairs, ratio_rows);
    return 0;
}
