// What the SDL backend's files call of one another, and the functions its
// record (sdl_backend.cpp) is made of. They run only once the backend was
// chosen and started.
#pragma once

#include <stdint.h>

struct audio_system;

// Starts SDL's video and the window; false (saying why on stderr) where
// there is no display.
bool sdl_start(void);

// Display: shows packed RGB pixels, scaled by a whole factor into the window.
void sdl_show_frame(const uint8_t* rgb, int32_t width, int32_t height);
// Exclusive (full-screen) use of the display, or back to the window.
void sdl_set_fullscreen(bool exclusive);
// Sleeps until the display's next refresh.
void sdl_wait_vertical_blank(void);
// The window events belong to (0 before there is one).
uint32_t sdl_window_id(void);

// The window operations behind the host's window services.
void sdl_window_place(int32_t x, int32_t y, int32_t width, int32_t height);
void sdl_window_position(int32_t* x, int32_t* y);
void sdl_window_client_size(int32_t* width, int32_t* height);
void sdl_window_show(int32_t shown);
void sdl_window_frame(int32_t framed);
void sdl_window_minimize(int32_t minimized);
void sdl_window_title(const char* text);
void sdl_desktop_size(int32_t* width, int32_t* height);

// Input: every pending event read into the stand-ins' records.
void sdl_pump_events(void);
// The system cursor shown or hidden.
void sdl_show_cursor(bool shown);
// Where the window's client area starts on the desktop now, wherever the
// program, the desktop or the user put it.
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
