// The headless backend: no window, no devices, and the null audio outputs a
// test asks for, whose mix the program's updates drive by the clock. The
// stand-ins' own records answer for everything a real display would.
#include <string>

#include "platform/audio/audio_internal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/backend/backend.h"

namespace {
bool start(void)
{
    return true;
}

void no_frame(const uint8_t*, int32_t, int32_t) {}
void no_fullscreen(bool) {}
void nothing(void) {}

void window_place(int32_t, int32_t, int32_t, int32_t) {}
void at_origin(int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
}
void window_flag(int32_t) {}
void window_title(const char*) {}
// The desktop stays as the caller had it.
void desktop_size(int32_t*, int32_t*) {}

void show_cursor(bool) {}
bool client_origin(int32_t*, int32_t*)
{
    return false;
}
void move_pointer(int32_t, int32_t) {}

int32_t audio_driver_count(void)
{
    return audio_engine.driver_count;
}

const char* audio_driver_name(int32_t driver)
{
    static std::string name;
    name = "Null Audio Output";
    if (driver != 0)
        name += " " + std::to_string(driver);
    return name.c_str();
}

// The null outputs emulate when a test says so.
uint32_t audio_driver_caps(void)
{
    return audio_engine.emulated ? AUDIO_CAPS_EMULATED : 0u;
}

int32_t audio_open(int32_t, int32_t, int32_t)
{
    return 1;
}

void audio_update(audio_system* sys)
{
    audio_mix(sys, audio_engine.update_ms);
}
} // namespace

const platform_backend headless_backend = {
    .start = start,
    .shows_frames = false,
    .show_frame = no_frame,
    .set_fullscreen = no_fullscreen,
    .wait_vertical_blank = nothing,
    .window_place = window_place,
    .window_position = at_origin,
    .window_client_size = at_origin,
    .window_show = window_flag,
    .window_frame = window_flag,
    .window_minimize = window_flag,
    .window_title = window_title,
    .desktop_size = desktop_size,
    .pump_events = nothing,
    .show_cursor = show_cursor,
    .client_origin = client_origin,
    .move_pointer = move_pointer,
    .audio_driver_count = audio_driver_count,
    .audio_driver_name = audio_driver_name,
    .audio_driver_caps = audio_driver_caps,
    .audio_open = audio_open,
    .audio_close = nothing,
    .audio_update = audio_update,
};
