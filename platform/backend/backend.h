// The backend the stand-ins show, hear and read through: one record of
// functions, chosen once, at the first call that needs it, from TRV_BACKEND
// (backend_choice.cpp). The headless record does what a machine without a
// display does; the SDL record drives a real window, input devices and sound
// output. Adding a backend is one more record and one more line where the
// record is chosen.
#pragma once

#include <stdint.h>

struct audio_system;

struct platform_backend {
    // Starts the backend; false leaves the stand-ins headless (it says why
    // on stderr).
    bool (*start)(void);

    // Display: whether presented frames are shown (so kept even with the
    // headless capture off), and showing one as packed RGB.
    bool shows_frames;
    void (*show_frame)(const uint8_t* rgb, int32_t width, int32_t height);
    // Exclusive (full-screen) use of the display, or back to the window.
    void (*set_fullscreen)(bool exclusive);
    // Sleeps until the display's next refresh.
    void (*wait_vertical_blank)(void);

    // The window the host's window services steer (sdl_control.h says what
    // each does).
    void (*window_place)(int32_t x, int32_t y, int32_t width, int32_t height);
    void (*window_position)(int32_t* x, int32_t* y);
    void (*window_client_size)(int32_t* width, int32_t* height);
    void (*window_show)(int32_t shown);
    void (*window_frame)(int32_t framed);
    void (*window_minimize)(int32_t minimized);
    void (*window_title)(const char* text);
    void (*desktop_size)(int32_t* width, int32_t* height);

    // Input: reads pending events into the stand-ins' records; the system
    // cursor shown or hidden; where the client area starts on the desktop
    // (false: the stand-ins' own record holds); the real pointer put on a
    // client point in frame pixels.
    void (*pump_events)(void);
    void (*show_cursor)(bool shown);
    bool (*client_origin)(int32_t* x, int32_t* y);
    void (*move_pointer)(int32_t x, int32_t y);

    // Audio output: the drivers offered, each one's name and capability
    // bits; the output opened for a system's driver, rate and format at init
    // (0: none could be) and closed at close; what an update does with the
    // mix (a device that pulls the mix itself does nothing).
    int32_t (*audio_driver_count)(void);
    const char* (*audio_driver_name)(int32_t driver);
    uint32_t (*audio_driver_caps)(void);
    int32_t (*audio_open)(int32_t driver, int32_t rate, int32_t format);
    void (*audio_close)(void);
    void (*audio_update)(audio_system* sys);
};

extern const platform_backend headless_backend;
extern const platform_backend sdl_backend;

// The backend in use, chosen at the first call.
const platform_backend& backend(void);
