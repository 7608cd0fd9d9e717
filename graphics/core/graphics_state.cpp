/*
 * Defines the globals declared in graphics_state.h. Its three helpers reach the host only when the
 * host is known: errors are dropped when the context or its callback is missing, and variable
 * lookups then give null.
 */
#include "graphics/core/graphics_state.h"

#include "graphics/kernels/screen/screen_kernels.h"
#include "trv/script_errors.h"

struct host_context* graphics_host;
struct host_services* graphics_services;
struct graphics_device_table device_table;
// Read by the screen kernels.
struct graphic* const& screen_graphic_cell = device_table.screen_graphic;
// References bound to the table fields, so readers always see the current pointers.
struct graphic* const& ground_graphic_cell = device_table.ground_graphic;
struct video_info current_video;

// Starts with the plain kernels.
int32_t render_mode = 1;
int32_t mmx_available;
uint8_t fullscreen_flag;
uint8_t ground_drawn;

int32_t display_width, display_height;
int32_t real_height;
int32_t filter_scale;
int32_t scanline_type;
int32_t scanline_percent;
uint8_t filter_scale_flag;
int32_t screen_brightness[3] = {100, 100, 100};

int32_t palette_tables_depth = 8;
int32_t main_blit_list = -1;
struct graphics_script_vars script_vars;

void graphics_fatal(const char* text)
{
    if (graphics_host && graphics_host->fatal_error)
        graphics_host->fatal_error(2, text);
}

void graphics_runtime_error(int32_t code, const char* function, int32_t position, int32_t value)
{
    // The callback's presence is checked, but the report goes through script_report.
    if (graphics_host && graphics_host->runtime_error)
        script_report(graphics_host, code, function, position, value);
}

int32_t* script_variable(int32_t offset)
{
    // Valid offsets run from 1 to data_size, so an unresolved -1 or 0 gives null.
    if (!graphics_host || offset <= 0 || offset > graphics_host->data_size)
        return nullptr;
    return &graphics_host->mem[offset];
}
