// The headless window behind window_services: every operation changes a
// small record and appends a line to the log, so tests see what was asked.
#include <algorithm>
#include <stdarg.h>
#include <stdio.h>

#include "host_state.h"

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

static void* get_instance() { note("get_instance"); return &window; }
static void* get_window_handle() { note("get_window_handle"); return &window; }
static void begin_mode_change() { note("begin_mode_change"); }
static void windowed_mode_ready() { note("windowed_mode_ready"); }

static void set_window_visible(int32_t visible)
{
    note("set_window_visible %d", visible);
    window.visible = visible != 0;
}

static screen_rect* get_client_rect() { note("get_client_rect"); return &window.client; }
static screen_rect* get_blit_dest_rect() { note("get_blit_dest_rect"); return &window.blit_dest; }
static screen_rect* get_blit_source_rect() { note("get_blit_source_rect"); return &window.blit_source; }

static int32_t close_window()
{
    note("close_window");
    window.closed = true;
    window.visible = false;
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

static int32_t hide_window() { return set_flag("hide_window", &window.visible, false); }
static int32_t show_window() { return set_flag("show_window", &window.visible, true); }
static int32_t hide_window_frame() { return set_flag("hide_window_frame", &window.frameless, true); }
static int32_t show_window_frame() { return set_flag("show_window_frame", &window.frameless, false); }
static int32_t minimize_window() { return set_flag("minimize_window", &window.minimized, true); }
static int32_t restore_window() { return set_flag("restore_window", &window.minimized, false); }

static int32_t is_frameless_window() { note("is_frameless_window"); return window.frameless; }
static int32_t is_minimized_window() { note("is_minimized_window"); return window.minimized; }
static int32_t is_visible_window() { note("is_visible_window"); return window.visible; }

static int32_t move_window(int32_t x, int32_t y)
{
    note("move_window %d %d", x, y);
    window.x = x;
    window.y = y;
    update_rects();
    return 1;
}

static int32_t set_title(const char* text)
{
    note("set_title %s", text ? text : "");
    window.title = text ? text : "";
    return 1;
}

static int32_t get_desktop_size(int32_t* w, int32_t* h)
{
    note("get_desktop_size");
    *w = host.services.desktop_width;
    *h = host.services.desktop_height;
    return 1;
}

void window_services_init()
{
    window = host_window_state();
    window.width = 640;
    window.height = 480;
    update_rects();
    window_log.clear();
    host.window = window_services{
        get_instance, get_window_handle, begin_mode_change, windowed_mode_ready, set_window_visible,
        get_client_rect, get_blit_dest_rect, get_blit_source_rect,
        close_window, get_window_pos, get_window_size, hide_window, hide_window_frame,
        is_frameless_window, is_minimized_window, is_visible_window, minimize_window, move_window,
        restore_window, show_window, show_window_frame, set_title, get_desktop_size};
}

host_window_state& host_window() { return window; }
std::vector<std::string>& host_window_log() { return window_log; }

void host_set_window_size(int32_t width, int32_t height)
{
    window.width = width;
    window.height = height;
    update_rects();
}
