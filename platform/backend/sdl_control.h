// The real backend of the stand-ins: an SDL2 window that shows the display's
// frames, real keyboard, mouse and game controllers, and sound output through
// the audio engine's mixer. It is chosen at start with TRV_BACKEND=sdl and
// runs only where SDL can open a display; everywhere else, and by default,
// the stand-ins stay headless. The window operations here serve the host's
// window services.
#pragma once

#include <stdint.h>

#include "platform.h"

// 1 when the SDL backend runs. The first call decides, from TRV_BACKEND and
// whether SDL's video starts; a request that cannot be met says why on
// stderr and leaves the stand-ins headless.
TRV_PLATFORM_API int32_t platform_sdl_active(void);

// Reads every pending window, keyboard, mouse and controller event into the
// stand-ins' records; key messages go to the sink set below. Nothing
// happens while headless.
TRV_PLATFORM_API void platform_pump_events(void);

// Where key messages go: the virtual-key code and the key data word of a
// press or release (bits 16..23 the scan code, bit 24 extended, bit 30 the
// key was down before, bit 31 a release).
typedef int32_t (*platform_key_sink)(int32_t virtual_key, int32_t key_data);
TRV_PLATFORM_API void platform_set_key_sink(platform_key_sink sink);

// 1 once the user asked to close the window.
TRV_PLATFORM_API int32_t platform_quit_requested(void);

// The window: its client area placed on the desktop (TRV_WINDOW_SCALE, 1 to
// 8, makes the real window that many times bigger, each frame pixel a
// square of window pixels), shown or hidden, with
// or without a frame, minimised or not, and its title.
TRV_PLATFORM_API void platform_window_place(int32_t x, int32_t y, int32_t width, int32_t height);
TRV_PLATFORM_API void platform_window_position(int32_t* x, int32_t* y);
TRV_PLATFORM_API void platform_window_client_size(int32_t* width, int32_t* height);
TRV_PLATFORM_API void platform_window_show(int32_t shown);
TRV_PLATFORM_API void platform_window_frame(int32_t framed);
TRV_PLATFORM_API void platform_window_minimize(int32_t minimized);
TRV_PLATFORM_API void platform_window_title(const char* text);
TRV_PLATFORM_API void platform_desktop_size(int32_t* width, int32_t* height);
