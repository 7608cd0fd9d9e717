// The peers benchmark: the project's put kernels beside the closest
// operations of pixman and of SDL2's software surfaces, on the same
// 640x480 frames, with memcpy of the same bytes as the ceiling.
#pragma once

#include <stdint.h>

#include "put_frames.h"

// A quarter of the pixels set to the colour key 0, so that a keyed copy
// skips some pixels as a sprite's does.
void punch_key_holes(bench_frame* f);

// Every byte of the frame's 32-bit pixels given an opaque alpha byte, so
// that compositing libraries that honour alpha reduce to the plain formula.
void make_opaque(bench_frame* f);

// Registers one benchmark per pixman operation, named "pixman/<operation>".
void register_pixman_peers();

// Registers one benchmark per SDL surface blit, named "sdl/<operation>".
void register_sdl_peers();
