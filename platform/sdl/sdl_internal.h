// What the stand-ins' files call of the SDL backend. Every entry is a no-op
// unless sdl_on() (the backend was chosen and started).
#pragma once

#include <stdint.h>

#include "platform/backend/sdl_control.h"

bool sdl_on(void);

// Display: shows packed RGB pixels, scaled by a whole factor into the window.
void sdl_show_frame(const uint8_t* rgb, int32_t width, int32_t height);
// Exclusive (full-screen) use of the display, or back to the window.
void sdl_set_fullscreen(bool exclusive);
// Sleeps until the display's next refresh.
void sdl_wait_vertical_blank(void);
// The window events belong to (0 before there is one).
uint32_t sdl_window_id(void);

// Input: the system cursor shown or hidden.
void sdl_show_cursor(bool shown);
// Where the window's client area starts on the desktop now, wherever the
// program, the desktop or the user put it; false while headless.
bool sdl_client_origin(int32_t* x, int32_t* y);
// Puts the real pointer on a client point given in frame pixels: scaled to
// the window's pixels (whole-number scale, the border round a full-screen
// frame) and placed on the desktop (sdl_window.cpp).
void sdl_warp_pointer(int32_t x, int32_t y);
// The same, keeping the pointer's own move there out of the mouse motion
// the next device read reports (sdl_events.cpp).
void sdl_move_pointer(int32_t x, int32_t y);
// Keyboard translation: an SDL scancode to a DirectInput key index and a
// virtual-key code; 0 for a key without one.
int32_t sdl_key_index(int32_t scancode);
int32_t sdl_virtual_key(int32_t scancode);

// Audio: the output device (driver index) for the mixer at a rate and engine
// format, opened at init and closed at close; 0 when none could be opened.
int32_t sdl_audio_open(int32_t driver, int32_t rate, int32_t format);
void sdl_audio_close(void);
// Output drivers SDL offers: how many, and each one's name.
int32_t sdl_audio_driver_count(void);
const char* sdl_audio_driver_name(int32_t driver);
