// The host's window services and the event pump, passed to the backend in
// use (nothing happens while headless).
#include "platform/backend/backend.h"
#include "platform/backend/sdl_control.h"

// The first call to reach backend() makes its one-time choice, so this or any other forwarder may
// be what starts SDL when TRV_BACKEND asks for it; later calls reuse the chosen record.
void platform_pump_events(void)
{
    backend().pump_events();
}

// The backend record alone decides how the requested client size maps to the real window.
void platform_window_place(int32_t x, int32_t y, int32_t width, int32_t height)
{
    backend().window_place(x, y, width, height);
}

void platform_window_position(int32_t* x, int32_t* y)
{
    backend().window_position(x, y);
}

// Each query passes the caller's pointers on as given; this layer neither checks them nor fills
// them.
void platform_window_client_size(int32_t* width, int32_t* height)
{
    backend().window_client_size(width, height);
}

void platform_window_show(int32_t shown)
{
    backend().window_show(shown);
}

void platform_window_frame(int32_t framed)
{
    backend().window_frame(framed);
}

void platform_window_minimize(int32_t minimized)
{
    backend().window_minimize(minimized);
}

void platform_window_title(const char* text)
{
    backend().window_title(text);
}

void platform_desktop_size(int32_t* width, int32_t* height)
{
    backend().desktop_size(width, height);
}
