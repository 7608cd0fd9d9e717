// Steering the headless display behind "DDRAW.DLL": the desktop and the
// display modes it offers, surface pitches, lost surfaces and busy blits,
// and the frames shown. Calls are logged with platform_log_call as
// "ddraw <Method> <details>", and every method can be made to fail with
// platform_fail_call(<Method>, code, nth), e.g. ("Lock", DDERR_SURFACELOST, 2).
#pragma once

#include <stdint.h>

#include "platform.h"

struct platform_display_mode {
    int32_t width, height, bpp, rate;
};

// The desktop a windowed program runs on (default 1920 x 1080, 32 bits).
TRV_PLATFORM_API void platform_ddraw_set_desktop(int32_t width, int32_t height, int32_t depth);

// The display modes enumerated, in this order (count <= 256). The default
// list offers common sizes at 8, 16 and 32 bits, 60 and 75 Hz.
TRV_PLATFORM_API void platform_ddraw_set_modes(const struct platform_display_mode* modes, int32_t count);

// Bytes added to every surface row beyond its pixels (multiple of 4).
TRV_PLATFORM_API void platform_ddraw_set_pitch_padding(int32_t bytes);

// Marks the primary (which 0) or the back surface last created (which 1)
// lost: its locks, blits and flips fail with DDERR_SURFACELOST until it is
// restored, and restoring clears its pixels.
TRV_PLATFORM_API void platform_ddraw_lose_surface(int32_t which);

// The next count blits or flips onto the primary answer DDERR_WASSTILLDRAWING.
TRV_PLATFORM_API void platform_ddraw_set_still_drawing(int32_t count);

// Frames shown so far: every blit or flip onto the primary counts one.
TRV_PLATFORM_API int32_t platform_ddraw_frame_count(void);

// The last frame shown, as packed RGB bytes (8-bit pixels through the
// primary's palette, 16-bit RGB565 widened by bit replication): the window's
// rectangle when windowed, the whole display in full screen. Null before
// the first frame. Valid until the next frame or reset.
TRV_PLATFORM_API const uint8_t* platform_ddraw_frame(int32_t* width, int32_t* height);

// Whether each frame shown is kept as RGB (on by default and after a reset).
// Off, frames are still counted but not kept: a benchmark of the frame path
// then measures the runtime, not this record of it.
TRV_PLATFORM_API void platform_ddraw_set_capture(int32_t on);

// Writes the last frame as a PNG file; 1 on success.
TRV_PLATFORM_API int32_t platform_ddraw_write_frame(const char* path);

// Writes packed RGB pixels as a PNG file; 1 on success.
TRV_PLATFORM_API int32_t platform_write_png(const char* path, const uint8_t* rgb, int32_t width, int32_t height);

// Objects and surfaces alive now (a program that released everything has 0).
TRV_PLATFORM_API int32_t platform_ddraw_live_objects(void);

// Back to the defaults: desktop, modes, no padding, nothing lost or busy,
// frame count 0. Objects still alive stay valid.
TRV_PLATFORM_API void platform_ddraw_reset(void);
