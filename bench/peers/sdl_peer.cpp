// SDL2's software surface blits over whole frames: the blitter SDL picks
// for the formats, blend mode, alpha modulation and color key, as a game
// on SDL's 2D surfaces gets it.
#include <SDL.h>

#include <string>

#include "peers.h"

namespace {

struct sdl_case {
    const char* name;
    int32_t depth; // RGB565 or XRGB8888
    SDL_BlendMode blend;
    int32_t alpha_mod;         // 255: none
    bool color_key;            // color 0 transparent
    bool sprite_alpha = false; // an ARGB8888 source with the sprite's alpha bytes
};

// clang-format off
const sdl_case sdl_cases[] = {
    {"copy_xrgb8888",       32, SDL_BLENDMODE_NONE,  255, false},
    {"copy_rgb565",         16, SDL_BLENDMODE_NONE,  255, false},
    {"colorkey_rgb565",     16, SDL_BLENDMODE_NONE,  255, true},
    {"alphamod128_rgb565",  16, SDL_BLENDMODE_BLEND, 128, false},
    {"alphamod128_xrgb8888",32, SDL_BLENDMODE_BLEND, 128, false},
    {"alphamod100_xrgb8888",32, SDL_BLENDMODE_BLEND, 100, false},
    {"blend_argb8888",      32, SDL_BLENDMODE_BLEND, 255, false, true},
    {"add_xrgb8888",        32, SDL_BLENDMODE_ADD,   255, false},
    {"mod_xrgb8888",        32, SDL_BLENDMODE_MOD,   255, false},
};
// clang-format on

SDL_Surface* wrap(bench_frame* f)
{
    const Uint32 format = f->g.depth == 16     ? SDL_PIXELFORMAT_RGB565
                          : f->g.alpha_channel ? SDL_PIXELFORMAT_ARGB8888
                                               : SDL_PIXELFORMAT_XRGB8888;
    return SDL_CreateRGBSurfaceWithFormatFrom(f->storage.data(), frame_width, frame_height, f->g.depth, f->g.pitch,
                                              format);
}

void sdl_frame(benchmark::State& state, const sdl_case* c)
{
    bench_frame src(c->depth, 1), dst(c->depth, 2);
    if (c->color_key)
        punch_key_holes(&src);
    if (c->sprite_alpha)
        give_sprite_alpha(&src);
    SDL_Surface* s = wrap(&src);
    SDL_Surface* d = wrap(&dst);
    if (!s || !d) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(s, c->blend);
    if (c->alpha_mod != 255)
        SDL_SetSurfaceAlphaMod(s, static_cast<Uint8>(c->alpha_mod));
    if (c->color_key)
        SDL_SetColorKey(s, SDL_TRUE, 0);
    for (auto _ : state) {
        if (SDL_BlitSurface(s, nullptr, d, nullptr) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(d);
    SDL_FreeSurface(s);
    set_frame_rate(state);
}

struct sdl_sprite_case {
    const char* name;
    int32_t depth;
};
const sdl_sprite_case sdl_sprite_cases[] = {{"sprite8_colorkey_rgb565", 16}, {"sprite8_colorkey_xrgb8888", 32}};

// The sprite as a game on SDL's surfaces draws it: a color-keyed surface
// blitted to a point of the screen surface, the destination rectangle set
// afresh for each blit since SDL writes the clipped one back.
void sdl_sprite(benchmark::State& state, const sdl_sprite_case* c)
{
    bench_frame dst(c->depth, 2);
    bench_frame sprite = small_sprite(c->depth);
    const Uint32 format = c->depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(sprite.storage.data(), small_sprite_side, small_sprite_side,
                                                        c->depth, sprite.g.pitch, format);
    SDL_Surface* d = wrap(&dst);
    if (!s || !d) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetColorKey(s, SDL_TRUE, 0);
    for (auto _ : state) {
        SDL_Rect at = {frame_width / 2 - small_sprite_side / 2, frame_height / 2 - small_sprite_side / 2, 0, 0};
        if (SDL_BlitSurface(s, nullptr, d, &at) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(d);
    SDL_FreeSurface(s);
    set_sprite_rate(state);
}

// The sprite stretched to a size in percent in the middle of the frame:
// SDL_BlitScaled between surfaces of one format without blending, SDL's
// nearest-pixel stretch.
void sdl_scaled(benchmark::State& state, int32_t size)
{
    bench_frame src(32, 1), dst(32, 2);
    make_sprite(&src);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.storage.data(), sprite_side, sprite_side, 32, src.g.pitch,
                                                        SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* d = wrap(&dst);
    if (!s || !d) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    const int32_t side = scaled_side(size);
    for (auto _ : state) {
        SDL_Rect to = {(frame_width - side) / 2, (frame_height - side) / 2, side, side};
        if (SDL_BlitScaled(s, nullptr, d, &to) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(d);
    SDL_FreeSurface(s);
    state.counters["MPix"] =
        benchmark::Counter(static_cast<double>(side) * side * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

} // namespace

void register_sdl_sprite_peers()
{
    for (const sdl_sprite_case& c : sdl_sprite_cases)
        benchmark::RegisterBenchmark((std::string("sdl/") + c.name).c_str(), sdl_sprite, &c);
}

void register_sdl_peers()
{
    for (const sdl_case& c : sdl_cases)
        benchmark::RegisterBenchmark((std::string("sdl/") + c.name).c_str(), sdl_frame, &c);
    for (const int32_t size : scaled_sizes)
        benchmark::RegisterBenchmark(("sdl/scaled" + std::to_string(size)).c_str(), sdl_scaled, size);
}
