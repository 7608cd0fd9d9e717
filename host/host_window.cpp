// The window behind window_services: every operation changes a small record
// and appends a line to the log, so tests see what was asked. With the SDL
// backend the same operations also steer the real window, and the record
// follows what it reports.
#include <algorithm>
#include <stdarg.h>
#include <stdio.h>

#include "host_state.h"
#include "trv/input_callbacks.h"
#include "sdl_control.h"

static host_window_state window;
static std::vector<std::string> window_log;

static void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void note(const char* format, ...)
{
    char line[320];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    window_log.push_back(line);
}

// The client area at the window's position, the source the whole of it.
static void update_rects()
{
    window.client = {0, 0, window.width, window.height};
    window.blit_source = window.client;
    // A script may move the window anywhere; the far corner saturates
    // rather than wrapping round.
    auto far = [](int32_t at, int32_t size) { return (int32_t)std::min<int64_t>((int64_t)at + size, INT32_MAX); };
    window.blit_dest = {window.x, window.y, far(window.x, window.width), far(window.y, window.height)};
}

// Puts the real window where the record says.
static void place_real_window()
{
    platform_window_place(window.x, window.y, window.width, window.height);
}

static void* get_instance()
{
    note("get_instance");
    return &window;
}
static void* get_window_handle()
{
    note("get_window_handle");
    return &window;
}
static void begin_mode_change()
{
    note("begin_mode_change");
}
static void windowed_mode_ready()
{
    note("windowed_mode_ready");
    place_real_window();
}

static void set_window_visible(int32_t visible)
{
    note("set_window_visible %d", visible);
    window.visible = visible != 0;
    platform_window_show(visible);
}

static screen_rect* get_client_rect()
{
    note("get_client_rect");
    return &window.client;
}
static screen_rect* get_blit_dest_rect()
{
    note("get_blit_dest_rect");
    return &window.blit_dest;
}
static screen_rect* get_blit_source_rect()
{
    note("get_blit_source_rect");
    return &window.blit_source;
}

static int32_t close_window()
{
    note("close_window");
    window.closed = true;
    window.visible = false;
    platform_window_show(0);
    return 1;
}

static int32_t get_window_pos(int32_t* x, int32_t* y)
{
    note("get_window_pos");
    *x = window.x;
    *y = window.y;
    return 1;
}

static int32_t get_window_size(int32_t* w, int32_t* h)
{
    note("get_window_size");
    *w = window.width;
    *h = window.height;
    return 1;
}

static int32_t set_flag(const char* name, bool* flag, bool value)
{
    note("%s", name);
    *flag = value;
    return 1;
}

static int32_t hide_window()
{
    platform_window_show(0);
    return set_flag("hide_window", &window.visible, false);
}
static int32_t show_window()
{
    platform_window_show(1);
    return set_flag("show_window", &window.visible, true);
}

static int32_t hide_window_frame()
{
    platform_window_frame(0);
    return set_flag("hide_window_frame", &window.frameless, true);
}

static int32_t show_window_frame()
{
    platform_window_frame(1);
    return set_flag("show_window_frame", &window.frameless, false);
}

static int32_t minimize_window()
{
    platform_window_minimize(1);
    return set_flag("minimize_window", &window.minimized, true);
}

static int32_t restore_window()
{
    platform_window_minimize(0);
    return set_flag("restore_window", &window.minimized, false);
}

static int32_t is_frameless_window()
{
    note("is_frameless_window");
    return window.frameless;
}

static int32_t is_minimized_window()
{
    note("is_minimized_window");
    // The user may minimise and restore the real window too.
    if (platform_sdl_active())
        window.minimized = platform_is_minimized() != 0;
    return window.minimized;
}
static int32_t is_visible_window()
{
    note("is_visible_window");
    return window.visible;
}

static int32_t move_window(int32_t x, int32_t y)
{
    note("move_window %d %d", x, y);
    window.x = x;
    window.y = y;
    update_rects();
    place_real_window();
    return 1;
}

static int32_t set_title(const char* text)
{
    note("set_title %s", text ? text : "");
    window.title = text ? text : "";
    platform_window_title(window.title.c_str());
    return 1;
}

static int32_t get_desktop_size(int32_t* w, int32_t* h)
{
    note("get_desktop_size");
    *w = host.services.desktop_width;
    *h = host.services.desktop_height;
    return 1;
}

// Key messages of the real window go to the input module, as the language's
// window procedure passes them.
static int32_t forward_key_message(int32_t virtual_key, int32_t key_data)
{
    input_callbacks* input = host.context.input;
    return input && input->keyboard_message ? input->keyboard_message(virtual_key, key_data) : 0;
}

void window_services_init()
{
    window = host_window_state();
    window.width = 640;
    window.height = 480;
    if (platform_sdl_active()) {
        platform_desktop_size(&host.services.desktop_width, &host.services.desktop_height);
        // A new window opens in the middle of the desktop.
        window.x = std::max((host.services.desktop_width - window.width) / 2, 0);
        window.y = std::max((host.services.desktop_height - window.height) / 2, 0);
        platform_set_key_sink(forward_key_message);
        place_real_window();
    }
    update_rects();
    window_log.clear();
    host.window = window_services{get_instance,       get_window_handle,   begin_mode_change,   windowed_mode_ready,
                                  set_window_visible, get_client_rect,     get_blit_dest_rect,  get_blit_source_rect,
                                  close_window,       get_window_pos,      get_window_size,     hide_window,
                                  hide_window_frame,  is_frameless_window, is_minimized_window, is_visible_window,
                                  minimize_window,    move_window,         restore_window,      show_window,
                                  show_window_frame,  set_title,           get_desktop_size};
}

host_window_state& host_window()
{
    return window;
}
std::vector<std::string>& host_window_log()
{
    return window_log;
}

void host_set_window_size(int32_t width, int32_t height)
{
    window.width = width;
    window.height = height;
    update_rects();
    place_real_window();
}
