// Scroll composition: a full 640x480 two-plane window composed once per
// iteration, by span records (render mode 1) and by the per-pixel select
// (render mode 2), with the plane moving one pixel each frame or standing
// still, beside the one-plane copy and memcpy of the same bytes; then the
// two render modes' compositions timed in alternation, and their ratio.
#include <benchmark/benchmark.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_build.h"
#include "mode_ratios.h"
#include "scroll/plane_moves.h"
#include "scroll/scroll_routines.h"
#include "scroll/scroll_windows.h"

namespace {

// Every window, target and frame byte count below uses these dimensions, so one 32-bit frame is
// 640*480*4 = 1,228,800 bytes.
constexpr int32_t W = 640, H = 480;

struct picture {
    std::vector<uint8_t> bytes;
    graphic g{};
    // Fills a w by h frame from a fixed-seed linear congruential sequence, so every run sees the
    // same pixels. g.pixels points into bytes, so g is valid only while this picture lives.
    picture(int32_t w, int32_t h, int32_t depth, bool holes)
    {
        const int32_t b = depth / 8;
        bytes.assign((size_t)w * h * b, 0);
        uint32_t x = 12345;
        for (size_t i = 0; i < (size_t)w * h; ++i) {
            x = x * 1664525u + 1013904223u;
            // Foreground: runs of tens of pixels with gaps between them.
            const bool zero = holes && ((i % (size_t)w) / 24 + (i / (size_t)w) / 16) % 3 == 0;
            // OR-ing in 1 keeps every pixel that is not a hole nonzero.
            const uint32_t v = zero ? 0 : (x >> 8) | 1;
            // Copies the first depth/8 bytes of v's storage into the pixel.
            memcpy(&bytes[i * b], &v, b);
        }
        g.width = w;
        g.height = h;
        g.depth = depth;
        g.pitch = w * b;
        g.pixel_count = w * h;
        g.byte_size = w * h * b;
        g.pixels = bytes.data();
    }
};

void compose(benchmark::State& state, int32_t depth, int32_t mode, bool moving, int32_t planes)
{
    picture front(1280, 960, depth, true), back(800, 600, depth, false), target(W, H, depth, false);
    // span_upkeep is shared state in scroll_routines, so each benchmark sets it for its own mode
    // before opening the window.
    scroll_routines.span_upkeep = mode == 1;
    const scroll_start start = {0, 1, 2, 15, {0, W - 1, 0, H - 1}, depth / 8};
    // Only the two-plane runs pass a back picture; one_plane_copy opens the window with nullptr.
    if (!open_window(0, &start, &front.g, planes == 2 ? &back.g : nullptr)) {
        state.SkipWithError("no memory");
        return;
    }
    scroll_window* w = &scroll_windows[0];
    const depth_routines* r = routines_for_depth(depth);
    auto draw = planes == 1 ? r->copy_plane : mode == 1 ? r->compose_by_spans : r->compose_by_select;
    for (auto _ : state) {
        if (moving)
            move_scroll_plane(w, 0, 1, 1, 1);
        draw(w, &target.g);
        benchmark::ClobberMemory();
    }
    stop_window_buffers(0);
    // Counts only the target frame's bytes, the same figure memcpy_frame reports, so the rates
    // compare directly.
    state.SetBytesProcessed(state.iterations() * (int64_t)W * H * (depth / 8));
}

void memcpy_frame(benchmark::State& state, int32_t depth)
{
    std::vector<uint8_t> from((size_t)W * H * depth / 8, 1), to(from.size());
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)from.size());
}

void register_all()
{
    // Each depth registers memcpy and five compose variants: 18 benchmarks in all.
    for (int32_t depth : {8, 16, 32}) {
        const std::string d = std::to_string(depth);
        benchmark::RegisterBenchmark(("memcpy/" + d).c_str(), memcpy_frame, depth);
        benchmark::RegisterBenchmark(("one_plane_copy/" + d).c_str(), compose, depth, 1, false, 1);
        benchmark::RegisterBenchmark(("two_planes_spans/" + d).c_str(), compose, depth, 1, false, 2);
        benchmark::RegisterBenchmark(("two_planes_spans_moving/" + d).c_str(), compose, depth, 1, true, 2);
        benchmark::RegisterBenchmark(("two_planes_select/" + d).c_str(), compose, depth, 2, false, 2);
        benchmark::RegisterBenchmark(("two_planes_select_moving/" + d).c_str(), compose, depth, 2, true, 2);
    }
}

// Two windows of the same planes a depth, one composed by spans and one by
// the select, each moved by its own mode's move when moving.
void add_compose_pairs(std::vector<mode_pair>* pairs)
{
    for (int32_t depth : {8, 16, 32}) {
        // The pairs' lambdas run after this function returns, so the pictures must outlive it.
        // unique_ptr keeps each returned &g at a fixed address as the vector grows.
        static std::vector<std::unique_ptr<picture>> pictures;
        const auto made = [](int32_t w, int32_t h, int32_t depth, bool holes) {
            pictures.push_back(std::make_unique<picture>(w, h, depth, holes));
            return &pictures.back()->g;
        };
        const graphic* front = made(1280, 960, depth, true);
        const graphic* back = made(800, 600, depth, false);
        graphic* target = made(W, H, depth, false);
        const scroll_start start = {0, 1, 2, 15, {0, W - 1, 0, H - 1}, depth / 8};
        // Each depth gets its own pair of window numbers, so all six windows stay open at once.
        const int32_t n1 = depth / 4 - 2, n2 = n1 + 1; // windows 0 and 1, 2 and 3, 6 and 7
        if (!open_window(n1, &start, front, back) || !open_window(n2, &start, front, back))
            continue;
        scroll_window* spans = &scroll_windows[n1];
        scroll_window* select = &scroll_windows[n2];
        const depth_routines* r = routines_for_depth(depth);
        const std::string d = std::to_string(depth);
        // The still pair leaves span_upkeep as the last setter left it.
        pairs->push_back({"two planes/" + d, [=] { r->compose_by_spans(spans, target); },
                          [=] { r->compose_by_select(select, target); }});
        pairs->push_back({"two planes moving/" + d,
                          [=] {
                              // The two lambdas of a pair alternate, so each one sets the shared
                              // flag to its own mode before moving.
                              scroll_routines.span_upkeep = true;
                              // Passes the window's own number, as compose passes 0 for window 0.
                              move_scroll_plane(spans, n1, 1, 1, 1);
                              r->compose_by_spans(spans, target);
                          },
                          [=] {
                              scroll_routines.span_upkeep = false;
                              move_scroll_plane(select, n2, 1, 1, 1);
                              r->compose_by_select(select, target);
                          }});
    }
}

} // namespace

int main(int argc, char** argv)
{
    print_bench_build_line("trv_bench_scroll");
    register_all();
    // ratio_rows_from_args takes argc by pointer and runs before Initialize and
    // ReportUnrecognizedArguments, which see only the argc it leaves.
    const std::regex ratio_rows = ratio_rows_from_args(&argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<mode_pair> pairs;
    // The pairs are built after the registered benchmarks have finished, and compose has already
    // stopped window 0.
    add_compose_pairs(&pairs);
    print_mode_ratios("A 640x480 two-plane window composed", pairs, ratio_rows);
    return 0;
}
