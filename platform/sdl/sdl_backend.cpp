// The SDL backend's record: a window that shows the display's frames, real
// keyboard, mouse and game controllers, and sound output that pulls the
// engine's mix.
#include "platform/backend/backend.h"
#include "platform/sdl/sdl_internal.h"

// SDL's devices are real outputs, never emulated.
static uint32_t real_output_caps(void)
{
    return 0u;
}

// The device's pulls drive the mix and the clock.
static void device_mixes(audio_system*) {}

const platform_backend sdl_backend = {
    .start = sdl_start,
    .shows_frames = true,
    .show_frame = sdl_show_frame,
    .set_fullscreen = sdl_set_fullscreen,
    .wait_vertical_blank = sdl_wait_vertical_blank,
    .window_place = sdl_window_place,
    .window_position = sdl_window_position,
    .window_client_size = sdl_window_client_size,
    .window_show = sdl_window_show,
    .window_frame = sdl_window_frame,
    .window_minimize = sdl_window_minimize,
    .window_title = sdl_window_title,
    .desktop_size = sdl_desktop_size,
    .pump_events = sdl_pump_events,
    .show_cursor = sdl_show_cursor,
    .client_origin = sdl_client_origin,
    .move_pointer = sdl_move_pointer,
    .audio_driver_count = sdl_audio_driver_count,
    .audio_driver_name = sdl_audio_driver_name,
    .audio_driver_caps = real_output_caps,
    .audio_open = sdl_audio_open,
    .audio_close = sdl_audio_close,
    .audio_update = device_mixes,
};
