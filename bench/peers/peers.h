// The peers benchmark: the project's put kernels beside the closest
// operations of pixman and of SDL2's software surfaces, on the same
// 640x480 frames, with memcpy of the same bytes as the ceiling.
#pragma once

#include <stdint.h>

#include "put_frames.h"

// A quarter of the pixels set to the color key 0, so that a keyed copy
// skips some pixels as a sprite's does.
void punch_key_holes(bench_frame* f);

// Every byte of the frame's 32-bit pixels given an opaque alpha byte, so
// that compositing libraries that honour alpha reduce to the plain formula.
void make_opaque(bench_frame* f);

// The sprite of the scaled and rotated rows: 64x64 varied 32-bit pixels
// without the key color, drawn in the middle of a 640x480 frame.
constexpr int32_t sprite_side = 64;
inline constexpr int32_t scaled_sizes[] = {50, 150, 200};
constexpr int32_t rotated_angle = 30000; // thousandths of a degree

// The frame's first sprite_side x sprite_side pixels as a graphic of that
// size (its rows packed), for the sprite rows.
void make_sprite(bench_frame* f);

// The side of the sprite drawn at a size in percent, as the peers draw it.
inline int32_t scaled_side(int32_t size)
{
    return sprite_side * size / 100;
}

// Registers the project's sprite rows: "trv/scaled<size>", "trv/rotated30"
// and "memcpy/rotated30 drawn pixels".
void register_own_sprites();

// Registers one benchmark per pixman operation, named "pixman/<operation>".
void register_pixman_peers();

// Registers one benchmark per SDL surface blit, named "sdl/<operation>".
void register_sdl_peers();

// A small keyed sprite drawn again and again into the middle of a frame: a
// quarter of its pixels the color key 0, the rest varied.
constexpr int32_t small_sprite_side = 8;
bench_frame small_sprite(int32_t depth);

// Sprites per second as million sprite pixels per second.
inline void set_sprite_rate(benchmark::State& state)
{
    state.counters["MPix"] =
        benchmark::Counter(static_cast<double>(small_sprite_side * small_sprite_side) * state.iterations() / 1e6,
                           benchmark::Counter::kIsRate);
}

// Registers one benchmark per small sprite drawn by SDL_BlitSurface, named
// "sdl/sprite8_<format>"; its MPix counter counts the sprite's pixels.
void register_sdl_sprite_peers();
