// The project's put kernels beside pixman, SDL2's software surfaces and
// memcpy, on whole 640x480 frames; every figure is the median of three
// repetitions. Kernels are read from the kernel tables at run time, so the
// table shows whichever kernels the slots hold.
//
// pixman picks its level (SSE2, MMX, C) once, when it loads, from
// PIXMAN_DISABLE; so this program runs itself once per level as a child
// with that variable set, and merges what the children measured into one
// table with its own figures.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_build.h"
#include "bench_medians.h"
#include "graphics/blit/renderers.h"
#include "graphics/kernels/put/keyed_rows.h"
#include "peers.h"

namespace {

using medians = bench_medians;

// One line of the table: a kernel slot and the peers' closest operations.
struct peer_row {
    // Also the benchmark's name after "trv/", the key under which print_table finds this row's
    // median.
    const char* label;
    // The kernel slot is read through landed_put_kernel at run time, and alpha is handed to
    // put_whole_frame on each call.
    kernel_table_id table;
    int32_t row;
    int32_t column;
    int32_t alpha;
    bool keyed;                // the source carries key-colored pixels
    kernel_table_id twin;      // for a render-mode-2 slot: its plain table, else the table itself
    const char* pixman;        // the pixman operation, or null where pixman has none
    const char* sdl;           // the SDL blit, or null
    int32_t keyed_level = -1;  // the keyed copies' row level to run at (keyed_rows.h), -1: the one chosen at load
    bool source_alpha = false; // the source carries an anti-aliased sprite's alpha channel
};

// clang-format off
const peer_row peer_rows[] = {
    {"32-bit copy (fx_solid)",       kernel_table_id::put_32,     row_solid,         column_nokey, 0,   false, kernel_table_id::put_32,  "src_x888",       "copy_xrgb8888"},
    {"32-bit additive",              kernel_table_id::put_32,     row_additiveblend, column_nokey, 0,   false, kernel_table_id::put_32,  "add_8888",       "add_xrgb8888"},
    {"32-bit additive, mode 2",      kernel_table_id::put_mmx_32, row_additiveblend, column_nokey, 0,   false, kernel_table_id::put_32,  "add_8888",       "add_xrgb8888"},
    {"32-bit multiply",              kernel_table_id::put_32,     row_multiplyblend, column_nokey, 0,   false, kernel_table_id::put_32,  "multiply_8888",  "mod_xrgb8888"},
    {"32-bit multiply, mode 2",      kernel_table_id::put_mmx_32, row_multiplyblend, column_nokey, 0,   false, kernel_table_id::put_32,  "multiply_8888",  "mod_xrgb8888"},
    {"32-bit screen",                kernel_table_id::put_32,     row_screenblend,   column_nokey, 0,   false, kernel_table_id::put_32,  "screen_8888",    nullptr},
    {"32-bit screen, mode 2",        kernel_table_id::put_mmx_32, row_screenblend,   column_nokey, 0,   false, kernel_table_id::put_32,  "screen_8888",    nullptr},
    {"32-bit alpha 128",             kernel_table_id::put_32a,    row_solid,         column_nokey, 128, false, kernel_table_id::put_32a, "over_x888_n128", "alphamod128_xrgb8888"},
    {"32-bit alpha 128, mode 2",     kernel_table_id::put_mmx_32a,row_solid,         column_nokey, 128, false, kernel_table_id::put_32a, "over_x888_n128", "alphamod128_xrgb8888"},
    {"32-bit alpha 100",             kernel_table_id::put_32a,    row_solid,         column_nokey, 100, false, kernel_table_id::put_32a, "over_x888_n100", "alphamod100_xrgb8888"},
    {"32-bit source alpha",          kernel_table_id::put_32p,    row_solid,         column_nokey, 255, false, kernel_table_id::put_32p, "over_8888_x888", "blend_argb8888", -1, true},
    {"16-bit copy (fx_solid)",       kernel_table_id::put_16,     row_solid,         column_nokey, 0,   false, kernel_table_id::put_16,  "src_565",        "copy_rgb565"},
    {"16-bit colour-keyed copy",     kernel_table_id::put_16,     row_solid,         0,            0,   true,  kernel_table_id::put_16,  nullptr,          "colorkey_rgb565"},
    {"16-bit colour-keyed, AVX2 rows", kernel_table_id::put_16, row_solid,         0,            0,   true,  kernel_table_id::put_16,  nullptr,          "colorkey_rgb565", keyed_rows_avx2},
    {"16-bit colour-keyed, SSE2 lanes", kernel_table_id::put_16, row_solid,        0,            0,   true,  kernel_table_id::put_16,  nullptr,          "colorkey_rgb565", keyed_rows_lanes},
    {"16-bit colour-keyed, mode 2",  kernel_table_id::put_mmx_16, row_solid,         0,            0,   true,  kernel_table_id::put_16,  nullptr,          "colorkey_rgb565"},
    {"16-bit alpha 128",             kernel_table_id::put_16a,    row_solid,         column_nokey, 128, false, kernel_table_id::put_16a, "over_565_n128",  "alphamod128_rgb565"},
    {"16-bit alpha 128, mode 2",     kernel_table_id::put_mmx_16a,row_solid,         column_nokey, 128, false, kernel_table_id::put_16a, "over_565_n128",  "alphamod128_rgb565"},
};
// clang-format on

// The small keyed sprite through blit_put, as the frame draws a process,
// beside SDL_BlitSurface drawing the same sprite.
struct sprite_row {
    const char* label;
    int32_t depth;
    const char* sdl;
};
// Each sprite is timed as "trv/<label>", beside the SDL benchmark "sdl/<sdl>" that
// register_sdl_sprite_peers registers.
const sprite_row sprite_rows[] = {{"8x8 keyed sprite, 16-bit", 16, "sprite8_colorkey_rgb565"},
                                  {"8x8 keyed sprite, 32-bit", 32, "sprite8_colorkey_xrgb8888"}};

// pixman's levels, from the top: what PIXMAN_DISABLE names to leave each.
struct pixman_level {
    const char* label;
    const char* disable;
};
// Each entry names one more implementation for PIXMAN_DISABLE than the one before it, so each
// child runs a level lower. The order of this array fixes the SSE2, MMX and C columns of the
// tables.
const pixman_level pixman_levels[] = {{"SSE2", "ssse3"}, {"MMX", "ssse3 sse2"}, {"C", "ssse3 sse2 mmx"}};
constexpr int level_count = sizeof pixman_levels / sizeof pixman_levels[0];

// main checks for this as the first argument to know it was started as a pixman level's child.
constexpr const char* child_flag = "--pixman-child";

// What one pixman level measured, and the implementations pixman said it
// disabled (it reports each on its standard error as it loads).
struct level_result {
    // The median MPix per benchmark name, as the child printed it.
    medians mpix;
    std::set<std::string> disabled;
    // Set only when the child exited normally with status 0.
    bool ran = false;
};

// The benchmark arguments the program was given (a filter, say), which each
// pixman level's child process takes too.
std::vector<char*> child_benchmark_args;

// Re-runs this program as a child with PIXMAN_DISABLE set for the level, sends its standard output
// and error into one pipe, and parses everything once the child has exited. If pipe or fork fails,
// the result is empty and ran stays false.
level_result run_pixman_level(const pixman_level& level)
{
    level_result result;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return result;
    // Flushed before fork so that buffered output is not written twice, once by each process.
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // Both streams go to the pipe: the medians arrive on standard output and pixman's
        // "Disabled" notices on standard error.
        dup2(pipe_ends[1], 1);
        dup2(pipe_ends[1], 2);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        setenv("PIXMAN_DISABLE", level.disable, 1);
        // The child executes the same binary again, with child_flag first and then the parent's
        // benchmark arguments.
        char self[] = "/proc/self/exe";
        char flag[64];
        // execv takes non-const char pointers, so the flag is copied into a writable array.
        snprintf(flag, sizeof flag, "%s", child_flag);
        std::vector<char*> child_args = {self, flag};
        child_args.insert(child_args.end(), child_benchmark_args.begin(), child_benchmark_args.end());
        child_args.push_back(nullptr);
        execv(self, child_args.data());
        // Reached only if execv fails; _exit leaves the stdio buffers and exit handlers inherited
        // from the parent alone.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file while a writer
    // stays open.
    close(pipe_ends[1]);
    if (child < 0) {
        close(pipe_ends[0]);
        return result;
    }
    std::string output;
    char buffer[4096];
    ssize_t n;
    // Reads until end of file, then waits for the child, so the status is known before parsing.
    while ((n = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Splits the output at newlines; a last line without one is still parsed.
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        char name[256];
        double value;
        // A line "median <name>\t<value>" from pixman_child gives a rate, and pixman's "Disabled
        // <impl> implementation" notice records that implementation. Names are read up to 255
        // characters, one less than the buffer.
        if (sscanf(line.c_str(), "median %255[^\t]\t%lf", name, &value) == 2)
            result.mpix[name] = value;
        else if (sscanf(line.c_str(), "pixman: Disabled %255s implementation", name) == 1)
            result.disabled.insert(name);
    }
    return result;
}

// The child registers only the pixman benchmarks, runs them quietly and prints each median in the
// form run_pixman_level parses. argv[0] here is the child flag, which run_for_medians keeps as the
// program name.
int pixman_child(int argc, char** argv)
{
    register_pixman_peers();
    for (const auto& [name, value] : run_for_medians(argc, argv, "MPix", true))
        printf("median %s\t%.1f\n", name.c_str(), value);
    return 0;
}

// Labels the slot's kernel. A render-mode-2 slot whose kernel equals the twin table's kernel_slot
// entry reads "plain twin", a plain table reads "plain", and any other reads "own kernel".
std::string kernel_label(const peer_row& r)
{
    const put_kernel kernel = landed_put_kernel(r.table, r.row, r.column);
    if (kernel == nullptr)
        return "(no kernel yet)";
    if (r.table != r.twin && kernel == kernel_slot(r.twin, r.row, r.column))
        return "plain twin";
    return r.table == r.twin ? "plain" : "own kernel";
}

// "1234 (0.85x)": the peer's rate and ours divided by it.
std::string peer_cell(double ours, const medians& m, const std::string& name)
{
    // A missing or non-positive peer figure gives "-" and avoids dividing by zero. For example,
    // 850 of ours against a peer's 1000 gives "1000 (0.85x)".
    const auto it = m.find(name);
    if (it == m.end() || it->second <= 0)
        return "-";
    char cell[64];
    snprintf(cell, sizeof cell, "%.0f (%.2fx)", it->second, ours / it->second);
    return cell;
}

// Prints one Markdown row per peer_rows entry that has its own median and skips the others. The
// pixman cells come from each level's child figures, and the SDL cell from this process's own run.
void print_table(const medians& own, const level_result* levels, bool mmx_built)
{
    printf("\nMPix/s, median of 3; in brackets: the project's kernel divided by that figure.\n");
    printf("| operation | slot | MPix/s | x memcpy | pixman SSE2 | pixman MMX | pixman C | SDL2 |\n");
    printf("|---|---|---|---|---|---|---|---|\n");
    for (const peer_row& r : peer_rows) {
        const auto it = own.find(std::string("trv/") + r.label);
        if (it == own.end())
            continue;
        const double ours = it->second;
        const int32_t depth = kernel_table_describe(r.table).depth;
        // Any depth but 16 is compared with the 32-bit memcpy.
        const auto copy = own.find(depth == 16 ? "memcpy/16-bit" : "memcpy/32-bit");
        char base[32] = "-";
        if (copy != own.end() && copy->second > 0)
            snprintf(base, sizeof base, "%.2f", ours / copy->second);
        std::string cells[level_count];
        for (int l = 0; l < level_count; ++l) {
            cells[l] = r.pixman ? peer_cell(ours, levels[l].mpix, std::string("pixman/") + r.pixman) : "-";
            // When this pixman build has no MMX level, the MMX column shows a note in place of a
            // figure; rows with no pixman operation keep "-".
            if (l == 1 && !mmx_built && r.pixman)
                cells[l] = "(no MMX level)";
        }
        const std::string sdl = r.sdl ? peer_cell(ours, own, std::string("sdl/") + r.sdl) : "-";
        printf("| %s | %s | %.0f | %s | %s | %s | %s | %s |\n", r.label, kernel_label(r).c_str(), ours, base,
               cells[0].c_str(), cells[1].c_str(), cells[2].c_str(), sdl.c_str());
    }
    // The memcpy rows close the table as the 1.00 reference for the "x memcpy" column.
    for (const char* m : {"memcpy/16-bit", "memcpy/32-bit"}) {
        const auto it = own.find(m);
        if (it != own.end())
            printf("| %s | | %.0f | 1.00 | | | | |\n", m, it->second);
    }
    printf(
        "pixman operations: SRC; ADD, MULTIPLY and SCREEN on opaque a8r8g8b8; OVER with a solid mask of alpha\n"
        "128 or 100; OVER of a premultiplied a8r8g8b8 source with the sprite's alpha bytes onto x8r8g8b8; pixman C\n"
        "is its C fast paths over its general path. SDL2: SDL_BlitSurface copy, RGB565 colour key, alpha mod 128\n"
        "or 100 (blend), blend of an ARGB8888 source with the sprite's alpha bytes, ADD and MOD blend modes. The\n"
        "source-alpha rows draw a sprite whose pixels are a quarter transparent, half opaque and a quarter\n"
        "between. Slot: \"plain twin\" where a render-mode-2 slot still holds the plain kernel.\n");
    // mmx_built is false when the C level's child reported no disabled mmx implementation.
    if (!mmx_built)
        printf(
            "This pixman build has no MMX level (PIXMAN_DISABLE=mmx disabled nothing): \"C\" is its C fast paths.\n");
}

// Nanoseconds a sprite from its pixel rate.
double sprite_ns(double mpix)
{
    // A sprite has 64 pixels, so at 128 MPix/s it takes 64 * 1000 / 128 = 500 ns. A zero or
    // negative rate gives 0.
    return mpix > 0 ? small_sprite_side * small_sprite_side * 1e3 / mpix : 0;
}

// Rows without their own median are skipped. The bracketed figure is SDL's time over ours, so a
// value above 1 means blit_put is faster.
void print_sprite_table(const medians& own)
{
    printf("\nOne small sprite, nanoseconds, median of 3; in brackets: SDL's time divided by the project's.\n");
    printf("| sprite | blit_put ns | SDL_BlitSurface ns |\n");
    printf("|---|---|---|\n");
    for (const sprite_row& r : sprite_rows) {
        const auto ours = own.find(std::string("trv/") + r.label);
        const auto sdl = own.find(std::string("sdl/") + r.sdl);
        if (ours == own.end())
            continue;
        const double ns = sprite_ns(ours->second);
        char peer[64] = "-";
        if (sdl != own.end() && sdl->second > 0)
            snprintf(peer, sizeof peer, "%.1f (%.2fx)", sprite_ns(sdl->second), sprite_ns(sdl->second) / ns);
        printf("| %s | %.1f | %s |\n", r.label, ns, peer);
    }
}

// Draws the small keyed sprite through blit_put at the frame's centre, at size 100 and alpha 255,
// once per iteration. The entry is filled once before the loop, and any result but 1 fails the
// benchmark.
void sprite_frame(benchmark::State& state, const sprite_row* r)
{
    bench_frame dst(r->depth, 2);
    bench_frame sprite = small_sprite(r->depth);
    blit_entry e{};
    e.source = &sprite.g;
    e.x = frame_width / 2;
    e.y = frame_height / 2;
    e.size = e.size_x = e.size_y = 100;
    e.region = -1;
    e.alpha = 255;
    e.clip_x0 = -1;
    for (auto _ : state) {
        if (blit_put(&dst.g, &e) != 1) {
            state.SkipWithError("the renderer refused the sprite");
            return;
        }
        benchmark::ClobberMemory();
    }
    set_sprite_rate(state);
}

// The scaled sprite beside SDL_BlitScaled and pixman's nearest filter, and
// the rotated one beside memcpy of the bytes it draws.
void print_scaled_table(const medians& own, const level_result* levels, bool mmx_built)
{
    printf(
        "\nThe %dx%d 32-bit sprite through the scaled and rotated renderers (fx_solid, no key), destination\n"
        "MPix/s, median of 3; in brackets: the project divided by that figure.\n",
        sprite_side, sprite_side);
    printf(
        "| sprite | MPix/s | SDL_BlitScaled | pixman NEAREST SSE2 | pixman MMX | pixman C | memcpy of the drawn pixels "
        "|\n");
    printf("|---|---|---|---|---|---|---|\n");
    // One row per entry of scaled_sizes that has its own median; "pixman/scaled<size>" is looked
    // up in each level's figures and "sdl/scaled<size>" in this process's.
    for (const int32_t size : scaled_sizes) {
        const std::string name = "scaled" + std::to_string(size);
        const auto it = own.find("trv/" + name);
        if (it == own.end())
            continue;
        std::string cells[level_count];
        for (int l = 0; l < level_count; ++l)
            cells[l] =
                l == 1 && !mmx_built ? "(no MMX level)" : peer_cell(it->second, levels[l].mpix, "pixman/" + name);
        printf("| scaled %d %% | %.0f | %s | %s | %s | %s | - |\n", size, it->second,
               peer_cell(it->second, own, "sdl/" + name).c_str(), cells[0].c_str(), cells[1].c_str(), cells[2].c_str());
    }
    // The rotated sprite has no library peer, so it is compared only with memcpy of the bytes it
    // draws.
    const auto turned = own.find("trv/rotated30");
    if (turned != own.end())
        printf("| rotated 30 degrees | %.0f | - | - | - | - | %s |\n", turned->second,
               peer_cell(turned->second, own, "memcpy/rotated30 drawn pixels").c_str());
    printf(
        "Scaled: the sprite drawn at 50, 150 and 200 %% (SDL: same-format surfaces without blending; pixman: SRC\n"
        "with a scale transform). Rotated: memcpy of as many bytes as the rotated sprite writes.\n");
}

// Registers everything this process runs: the sprite rows, SDL's sprites, memcpy, one benchmark
// per peer row, SDL's frame blits and the scaled and rotated sprites. pixman's benchmarks are
// registered only in the child processes.
void register_own(bench_frame* keyed_source)
{
    for (const sprite_row& r : sprite_rows)
        benchmark::RegisterBenchmark((std::string("trv/") + r.label).c_str(), sprite_frame, &r);
    register_sdl_sprite_peers();
    benchmark::RegisterBenchmark("memcpy/16-bit", memcpy_whole_frame, 16);
    benchmark::RegisterBenchmark("memcpy/32-bit", memcpy_whole_frame, 32);
    for (const peer_row& r : peer_rows) {
        // The lambda holds a reference into the static peer_rows array and the keyed_source
        // pointer from main. Both outlive every run.
        benchmark::RegisterBenchmark((std::string("trv/") + r.label).c_str(),
                                     [&r, keyed_source](benchmark::State& state) {
                                         const put_kernel kernel = landed_put_kernel(r.table, r.row, r.column);
                                         if (kernel == nullptr) {
                                             state.SkipWithError("no kernel in this slot yet");
                                             return;
                                         }
                                         const int32_t depth = kernel_table_describe(r.table).depth;
                                         bench_frame src(depth, 1), dst(depth, 2);
                                         // Keyed rows draw from the 16-bit frame main punched with
                                         // key holes; the other rows draw from a fresh source of
                                         // the slot's depth.
                                         bench_frame* from = r.keyed ? keyed_source : &src;
                                         if (r.source_alpha)
                                             give_sprite_alpha(&src);
                                         // A row asking for a higher level than
                                         // keyed_row_level_supported reports is skipped before the
                                         // global level is touched.
                                         if (r.keyed_level > keyed_row_level_supported()) {
                                             state.SkipWithError("this processor has no such row level");
                                             return;
                                         }
                                         // The level chosen at load is saved and restored after
                                         // the loop, so one row's forced level does not carry into
                                         // the benchmarks after it.
                                         const int32_t loaded_level = keyed_row_level;
                                         if (r.keyed_level >= 0)
                                             keyed_row_level = r.keyed_level;
                                         for (auto _ : state) {
                                             put_whole_frame(kernel, from, &dst, r.alpha);
                                             benchmark::ClobberMemory();
                                         }
                                         keyed_row_level = loaded_level;
                                         set_frame_rate(state);
                                     });
    }
    register_sdl_peers();
    register_own_sprites();
}

// A quarter of the pixels set to the color key 0, picked by a generator
// started from seed.
void key_out_quarter(std::vector<uint32_t>* words, int32_t depth, uint32_t seed)
{
    // A linear congruential generator is stepped once per pixel, two pixels per word at 16 bits
    // and one at 32. When a step's top two bits are both zero, that pixel's bits are cleared to
    // the key 0.
    const int32_t pixels_per_word = 32 / depth;
    const uint32_t pixel_mask = depth == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    uint32_t x = seed;
    for (uint32_t& w : *words)
        for (int32_t k = 0; k < pixels_per_word; ++k) {
            x = x * 1664525u + 1013904223u;
            // True when the top two bits are zero, about one step in four.
            if (x >> 30 == 0)
                w &= ~(pixel_mask << (k * depth));
        }
}

} // namespace

// Seed 3 fixes which quarter of the 8x8 sprite is keyed, so every run draws the same sprite.
bench_frame small_sprite(int32_t depth)
{
    bench_frame sprite(depth, 5, small_sprite_side, small_sprite_side);
    key_out_quarter(&sprite.storage, depth, 3);
    return sprite;
}

void punch_key_holes(bench_frame* f)
{
    // Seed 99 makes the holes land in the same places on every run.
    key_out_quarter(&f->storage, f->g.depth, 99);
}

void make_opaque(bench_frame* f)
{
    // Sets the top byte of every storage word, which is the alpha byte when each word is one
    // 32-bit pixel.
    for (uint32_t& w : f->storage)
        w |= 0xFF000000u;
}

int main(int argc, char** argv)
{
    // A child started by run_pixman_level skips the build line and all but pixman; argv is shifted
    // so that the flag stands in argv[0].
    if (argc > 1 && strcmp(argv[1], child_flag) == 0)
        return pixman_child(argc - 1, argv + 1);
    print_bench_build_line("trv_bench_peers");
    // The keyed frame lives until main returns, so the keyed rows' lambdas can use it for the
    // whole run.
    bench_frame keyed(16, 1);
    punch_key_holes(&keyed);
    register_own(&keyed);
    // The children get the same arguments, so a filter given here applies to pixman's benchmarks
    // too.
    child_benchmark_args.assign(argv + 1, argv + argc);
    // This process's own benchmarks run first, with Google Benchmark's lines shown; then each
    // pixman level runs in turn, one child at a time.
    const medians own = run_for_medians(argc, argv, "MPix", false);
    level_result levels[level_count];
    for (int l = 0; l < level_count; ++l) {
        printf("pixman at its %s level (PIXMAN_DISABLE=\"%s\") ...\n", pixman_levels[l].label,
               pixman_levels[l].disable);
        fflush(stdout);
        levels[l] = run_pixman_level(pixman_levels[l]);
        if (!levels[l].ran)
            printf("  the child process failed\n");
    }
    // The C level's child disables mmx, so a "Disabled mmx" notice from it shows that the build
    // has an MMX level.
    const bool mmx_built = levels[level_count - 1].disabled.count("mmx") > 0;
    print_table(own, levels, mmx_built);
    print_sprite_table(own);
    print_scaled_table(own, levels, mmx_built);
    // Called only after all three tables are printed, from figures already collected.
    benchmark::Shutdown();
    return 0;
}
