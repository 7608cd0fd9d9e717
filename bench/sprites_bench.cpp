// Whole frames of N 32x32 sprites at 640x480x32, through the real frame
// path: the stand-in host loads the process-control and graphics modules,
// every sprite is a process, and each iteration is one frame (the render
// list built from the processes, the background restored, the list drawn,
// the picture presented to the headless display). The mode is full screen
// with a flip chain, so presenting is the runtime's copy of its screen into
// the back buffer and a flip; in a window the stand-in display would add a
// copy of its own that a display card does in the real system. Beside it, SDL2's
// software renderer (SDL_CreateSoftwareRenderer on a surface) draws the
// same scene: the background, then every sprite with SDL_RenderCopyEx at
// the same places, angles and sizes, then presents. Rates are sprites per
// second, the median of three repetitions; a table of the ratios follows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include "bench_build.h"
#include "bench_medians.h"
#include "ddraw_control.h"
#include "host/host_api.h"
#include "platform.h"
#include "trv/graphics_device.h"

namespace {

constexpr int32_t W = 640, H = 480, SIDE = 32;
constexpr int32_t max_sprites = 1000;

enum class scene { plain, rotated, scaled, source_alpha };
const char* const scene_names[] = {"plain", "rotated", "scaled", "source alpha"};
const int32_t sprite_counts[] = {100, 1000};

// Where sprite k stands and how it is turned (thousandths of a degree,
// counter-clockwise) and sized (percent), the same for both renderers.
struct placement {
    int32_t x, y, angle, size;
};

placement place(int32_t k, scene s)
{
    const uint32_t h = static_cast<uint32_t>(k) * 2654435761u;
    placement p{};
    p.x = SIDE + static_cast<int32_t>(h % (W - 2 * SIDE));
    p.y = SIDE + static_cast<int32_t>((h >> 12) % (H - 2 * SIDE));
    p.angle = s == scene::rotated ? static_cast<int32_t>((h >> 7) % 360) * 1000 + 500 : 0;
    p.size = s == scene::scaled ? 150 : 100;
    return p;
}

// Sprite pixels: opaque colors with no key-colored pixel, or a disc with
// an anti-aliased rim in its alpha byte.
uint32_t sprite_pixel(int32_t x, int32_t y, bool with_alpha)
{
    const uint32_t rgb = 0x203040u + static_cast<uint32_t>(x * 7) * 0x10000u + static_cast<uint32_t>(y * 6) * 0x100u +
                         static_cast<uint32_t>(x + y);
    if (!with_alpha)
        return rgb | 0xFF000000u;
    const int32_t dx = 2 * x + 1 - SIDE, dy = 2 * y + 1 - SIDE;
    const int32_t d = dx * dx + dy * dy, inner = (SIDE - 4) * (SIDE - 4), outer = SIDE * SIDE;
    const uint32_t a = d <= inner ? 255u : d >= outer ? 0u : static_cast<uint32_t>(255 * (outer - d) / (outer - inner));
    return (rgb & 0x00FFFFFFu) | a << 24;
}

uint32_t background_pixel(int32_t x, int32_t y)
{
    return 0xFF000000u |
           (static_cast<uint32_t>((x / 16 + y / 16) % 2 ? 0x305070 : 0x406080) + static_cast<uint32_t>(y));
}

// ---- The project: processes through the frame path ----------------------------------

graphics_device_table* device()
{
    return host_ctx()->graphics;
}

int32_t add_graphic(int32_t w, int32_t h, uint32_t (*pixel)(int32_t, int32_t, bool), bool with_alpha)
{
    graphic* g = device()->new_graphic(w, h, 32);
    if (!g)
        return 0;
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + static_cast<size_t>(y) * g->pitch);
        for (int32_t x = 0; x < w; ++x)
            row[x] = pixel(x, y, with_alpha);
    }
    g->alpha_channel = with_alpha ? 1 : 0;
    const int32_t code = device()->find_free_fpg0_code(0);
    return device()->store_fpg0_graphic(0, code, g) == 1 ? code : 0;
}

struct project_scene {
    bool ready = false;
    int32_t opaque_code = 0, alpha_code = 0;
    std::vector<int32_t> processes;
};
project_scene project;

bool start_project()
{
    platform_reset();
    platform_ddraw_reset();
    host_options options;
    options.max_processes = max_sprites + 16;
    if (!host_start({"stdmain", "graphics2D"}, options))
        return false;
    host_set_window_size(W, H);
    int32_t fullscreen = 0, flip = 0;
    if (!host_constant("mode_fullscreen", &fullscreen) || !host_constant("mode_bufferflip", &flip) ||
        host_call("set_mode", {W, H, 32, fullscreen | flip}) != 1)
        return false;
    // Let the fade that follows a mode change end.
    for (int32_t k = 0; k < 60 && *host_mem(host_global_offset("fading")) != 0; ++k)
        host_run_frames(1);
    // Every frame restores and presents the whole screen, as SDL redraws it.
    *host_mem(host_global_offset("dump_type")) = 1;
    *host_mem(host_global_offset("restore_type")) = 1;
    const int32_t ground = add_graphic(
        W, H, [](int32_t x, int32_t y, bool) { return background_pixel(x, y); }, false);
    blit_entry e{};
    e.source = device()->get_graphic_slot(0, ground)->graphic;
    e.x = W / 2;
    e.y = H / 2;
    e.size = e.size_x = e.size_y = 100;
    e.alpha = 255;
    e.clip_x0 = -1;
    if (device()->blit_put(device()->ground_graphic, &e) != 1)
        return false;
    project.opaque_code = add_graphic(SIDE, SIDE, sprite_pixel, false);
    project.alpha_code = add_graphic(SIDE, SIDE, sprite_pixel, true);
    platform_ddraw_set_capture(0);
    project.ready = project.opaque_code > 0 && project.alpha_code > 0;
    return project.ready;
}

void project_frames(benchmark::State& state, scene s, int32_t n)
{
    if (!project.ready) {
        state.SkipWithError("the host or the video mode did not start");
        return;
    }
    // A scene of N sprites has N processes, as SDL's draws N: the previous
    // scene's are killed (and freed by the next frame) first.
    for (const int32_t id : project.processes)
        host_call("signal", {id, 0});
    project.processes.clear();
    host_run_frames(1);
    for (int32_t k = 0; k < n; ++k) {
        const int32_t id = host_new_process(host_ctx()->data_size + 5);
        if (id == 0) {
            state.SkipWithError("no room for another process");
            return;
        }
        project.processes.push_back(id);
        const placement p = place(k, s);
        host_set_local(id, "file", 0);
        host_set_local(id, "graph", s == scene::source_alpha ? project.alpha_code : project.opaque_code);
        host_set_local(id, "x", p.x);
        host_set_local(id, "y", p.y);
        host_set_local(id, "z", 0);
        host_set_local(id, "angle", p.angle);
        host_set_local(id, "size", p.size);
    }
    const int32_t frames_before = platform_ddraw_frame_count();
    for (auto _ : state)
        host_run_frames(1);
    if (platform_ddraw_frame_count() - frames_before != static_cast<int32_t>(state.iterations()))
        state.SkipWithError("not every frame was presented");
    state.counters["sprites"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// ---- SDL2's software renderer -------------------------------------------------------

SDL_Surface* surface_of(int32_t w, int32_t h, uint32_t (*pixel)(int32_t, int32_t, bool), bool with_alpha)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int32_t x = 0; x < w; ++x)
            row[x] = pixel(x, y, with_alpha);
    }
    return s;
}

void sdl_frames(benchmark::State& state, scene s, int32_t n)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* ground = surface_of(
        W, H, [](int32_t x, int32_t y, bool) { return background_pixel(x, y); }, false);
    SDL_Surface* sprite = surface_of(SIDE, SIDE, sprite_pixel, s == scene::source_alpha);
    SDL_Texture* ground_texture = renderer && ground ? SDL_CreateTextureFromSurface(renderer, ground) : nullptr;
    SDL_Texture* sprite_texture = renderer && sprite ? SDL_CreateTextureFromSurface(renderer, sprite) : nullptr;
    if (ground_texture && sprite_texture) {
        SDL_SetTextureBlendMode(ground_texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(sprite_texture, s == scene::source_alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        std::vector<placement> places;
        for (int32_t k = 0; k < n; ++k)
            places.push_back(place(k, s));
        for (auto _ : state) {
            SDL_RenderCopy(renderer, ground_texture, nullptr, nullptr);
            for (const placement& p : places) {
                const int32_t side = SIDE * p.size / 100;
                const SDL_Rect to = {p.x - side / 2, p.y - side / 2, side, side};
                // SDL turns clockwise in degrees.
                SDL_RenderCopyEx(renderer, sprite_texture, nullptr, &to, -p.angle / 1000.0, nullptr, SDL_FLIP_NONE);
            }
            SDL_RenderPresent(renderer);
            benchmark::ClobberMemory();
        }
        state.counters["sprites"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    } else {
        state.SkipWithError(SDL_GetError());
    }
    if (sprite_texture)
        SDL_DestroyTexture(sprite_texture);
    if (ground_texture)
        SDL_DestroyTexture(ground_texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (sprite)
        SDL_FreeSurface(sprite);
    if (ground)
        SDL_FreeSurface(ground);
    if (target)
        SDL_FreeSurface(target);
}

// ---- Medians and the table -----------------------------------------------------------

std::string bench_name(const char* who, scene s, int32_t n)
{
    return std::string(who) + "/" + scene_names[static_cast<int>(s)] + "/" + std::to_string(n);
}

} // namespace

int main(int argc, char** argv)
{
    print_bench_build_line("trv_bench_sprites");
    if (!start_project())
        printf("trv_bench_sprites: the stand-in host could not start the scene\n");
    const int32_t render_mode = project.ready ? host_call("get_render_mode", {0}) : 0;
    for (scene s : {scene::plain, scene::rotated, scene::scaled, scene::source_alpha})
        for (int32_t n : sprite_counts) {
            benchmark::RegisterBenchmark(bench_name("trv", s, n).c_str(), project_frames, s, n);
            benchmark::RegisterBenchmark(bench_name("sdl", s, n).c_str(), sdl_frames, s, n);
        }
    const bench_medians m = run_for_medians(argc, argv, "sprites", false);

    printf("\n640x480x32 frames of N 32x32 sprites, sprites per second (median of 3); render mode %d.\n", render_mode);
    printf("| scene | N | project | SDL2 software renderer | project / SDL2 |\n|---|---|---|---|---|\n");
    for (scene s : {scene::plain, scene::rotated, scene::scaled, scene::source_alpha})
        for (int32_t n : sprite_counts) {
            const auto ours = m.find(bench_name("trv", s, n)), theirs = m.find(bench_name("sdl", s, n));
            if (ours == m.end() || theirs == m.end() || theirs->second <= 0)
                continue;
            printf("| %s | %d | %.0f | %.0f | %.2fx |\n", scene_names[static_cast<int>(s)], n, ours->second,
                   theirs->second, ours->second / theirs->second);
        }
    printf(
        "rotated: a different angle per sprite; scaled: 150 %%; source alpha: an anti-aliased disc blended by its\n"
        "alpha channel (SDL: blend mode BLEND). The project restores and presents the whole screen each frame.\n");
    benchmark::Shutdown();
    if (project.ready)
        host_stop();
    return 0;
}
