// Module-global state of the graphics module that several of its parts share:
// the host's context, the published device table, the current video mode and
// the render mode. Everything runs on the host's thread.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

extern struct host_context* graphics_host; // kept by the init hook
extern struct host_services* graphics_services;
extern struct graphics_device_table device_table;
extern struct video_info current_video;

extern int32_t render_mode;     // 1 plain kernels, 2 MMX kernels
extern int32_t mmx_available;   // the processor reports MMX
extern uint8_t fullscreen_flag; // mirrors the host's full-screen request

// The background has been drawn on since it was last cleared; the frame then
// restores the back buffer from it instead of clearing.
extern uint8_t ground_drawn;

// Display size: the mode size, doubled while a 2x filter is on.
extern int32_t display_width, display_height;
extern int32_t real_height;  // height of the display mode actually set
extern int32_t filter_scale; // 0 none, 1 normal2x, 2 scale2x
extern int32_t scanline_type;
extern int32_t scanline_percent;
extern uint8_t filter_scale_flag;    // 1 while filter_scale is not 0
extern int32_t screen_brightness[3]; // red, green, blue percent

// The depth the palette tables were last made for.
extern int32_t palette_tables_depth;

// Index of the render list "GRAPHICS2D" (-1 when it could not be made).
extern int32_t main_blit_list;

static inline int32_t screen_depth(void)
{
    return current_video.bpp;
}

// Set-up failures go to the host's fatal-error callback with code 2; the
// module then goes on without what failed. Safe before the host is known.
void graphics_fatal(const char* text);

// A run-time error of a script function about a non-file value.
void graphics_runtime_error(int32_t code, const char* function, int32_t position, int32_t value);

// The int at a script data offset resolved at start-up; null when the name
// was not found.
int32_t* script_variable(int32_t offset);

// Data offsets of the script variables the module uses, resolved once by the
// init hook (-1 when a name was not found, e.g. mouse without the input module).
struct graphics_script_vars {
    int32_t video_modes_wide, video_modes_width, video_modes_height, video_modes_mode;
    int32_t video_bits_bpp, video_rates_rate;
    int32_t dump_type, restore_type, fading, fps;
    int32_t num_video_modes, num_video_bits, num_video_rates, vsync;
    int32_t mouse_file, mouse_graph, mouse_x, mouse_y;
    int32_t draw_z, draw_region;
};
extern struct graphics_script_vars script_vars;
