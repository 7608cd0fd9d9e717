/*
 * Runs the module's lifetime hooks. graphics_init stores the host context, builds the device
 * table, resources and a default 320x200 8-bit video setup, and resolves script global offsets by
 * name once. graphics_frame then syncs those globals each frame and renders through the main blit
 * list, and graphics_exit frees everything and clears the shared pointers. graphics_frame depends
 * on the offsets and blit list that graphics_init sets up.
 */
#include "graphics/module/hooks.h"

#include "graphics/core/frame_state.h"
#include "graphics/kernels/screen/screen_kernels.h"

#include "graphics/core/blit_lists.h"
#include "graphics/resources/collections.h"
#include "graphics/video/depth_routines.h"
#include "graphics/module/device_table.h"
#include "graphics/draw/drawings.h"
#include "graphics/video/fades.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/video/palette_upload.h"
#include "platform.h"
#include "graphics/resources/regions.h"
#include "graphics/frame/frame_pipeline.h"
#include "graphics/video/video_device.h"
#include "graphics/video/video_modes.h"

// Set once the window has been made visible, on the second frame; graphics_init resets it.
static uint8_t window_shown;

static void set_default_video(void)
{
    // Without services the desktop is taken as 320x200, so the centred window lands at 0, 0. On a
    // 1920x1080 desktop, x is (1920 - 320) >> 1 = 800 and y is (1080 - 200) >> 1 = 440.
    int32_t desktop_width = graphics_services ? graphics_services->desktop_width : 320;
    int32_t desktop_height = graphics_services ? graphics_services->desktop_height : 200;
    // Zeroes every other field before the defaults are filled in.
    current_video = {};
    current_video.x = (desktop_width - 320) >> 1;
    current_video.y = (desktop_height - 200) >> 1;
    current_video.width = 320;
    current_video.height = 200;
    current_video.bpp = 8;
    current_video.programtype = 1;
    current_video.bufferbehaviour = 0x400;
    display_width = 320;
    display_height = 200;
    filter_scale = 0;
    filter_scale_flag = 0;
    scanline_type = 0;
    scanline_percent = 0;
    screen_brightness[0] = screen_brightness[1] = screen_brightness[2] = 100;
}

int32_t device_init(void)
{
    set_default_video();
    mmx_available = platform_cpu_has_mmx() ? 1 : 0;
    // 2 and 1 match the values registered as rendering2D_mmx and rendering2D_software.
    render_mode = mmx_available ? 2 : 1;
    create_fpg_list();
    create_drawing_list();
    main_blit_list = create_blit_list("GRAPHICS2D", 1024, 256);
    update_palette_tables();
    palette_tables_depth = 8;
    return directdraw_start();
}

static int32_t find_global(const char* name)
{
    // Gives -1 when the host provides no find_variable.
    return graphics_host->find_variable ? graphics_host->find_variable(VARIABLE_GLOBAL, name) : -1;
}

static void resolve_script_variables(void)
{
    // Offsets are resolved once per init; graphics_frame reads through them without looking the
    // names up again.
    struct graphics_script_vars* v = &script_vars;
    v->video_modes_wide = find_global("video_modes.wide");
    v->video_modes_width = find_global("video_modes.width");
    v->video_modes_height = find_global("video_modes.height");
    v->video_modes_mode = find_global("video_modes.mode");
    v->video_bits_bpp = find_global("video_bits.bpp");
    v->video_rates_rate = find_global("video_rates.rate");
    v->dump_type = find_global("dump_type");
    v->restore_type = find_global("restore_type");
    v->fading = find_global("fading");
    v->fps = find_global("fps");
    v->num_video_modes = find_global("num_video_modes");
    v->num_video_bits = find_global("num_video_bits");
    v->num_video_rates = find_global("num_video_rates");
    v->vsync = find_global("vsync");
    v->mouse_file = find_global("mouse.file");
    v->mouse_graph = find_global("mouse.graph");
    v->mouse_x = find_global("mouse.x");
    v->mouse_y = find_global("mouse.y");
    v->draw_z = find_global("draw_z");
    v->draw_region = find_global("draw_region");
}

void graphics_init(struct host_context* hc)
{
    graphics_host = hc;
    graphics_services = hc->services;
    fullscreen_flag = graphics_services ? graphics_services->fullscreen : 0;
    first_frame = 1;
    window_shown = 0;
    ground_drawn = 0;
    palette_flags = {};
    palette_loaded = 0;
    palette_changed = 0;

    // A failed table fill is reported through graphics_fatal before hc->graphics is pointed at the
    // table.
    if (!fill_device_table())
        graphics_fatal("Device 2D init error");
    hc->graphics = &device_table;
    device_table.scroll_ops = nullptr;
    device_table.mode7_ops = nullptr;

    device_init();
    create_fpg0();
    create_region_table();
    reset_drawing_state();
    resolve_script_variables();

    frame_types = {};
    force_full_dump = 0;
    // After zeroing, the previous types start at 1, the same default graphics_frame falls back to.
    frame_types.previous_dump_type = 1;
    frame_types.previous_restore_type = 1;

    select_replace_color_kernel();
    select_depth_routines();
    fill_mode_tables();

    recreate_collision_graphics();
    // The screen fades to black before the mode is applied and fades in afterwards, so the switch
    // happens on a black screen.
    fade_to_black_now();
    device_table.apply_video_mode();
    start_fade_in();
}

static int32_t read_variable(int32_t offset, int32_t otherwise)
{
    int32_t* v = script_variable(offset);
    return v ? *v : otherwise;
}

void graphics_frame(void)
{
    // The first call only clears first_frame; the window is made visible on the next call, and
    // only once.
    if (first_frame) {
        first_frame = 0;
    } else if (!window_shown) {
        if (graphics_services && graphics_services->window && graphics_services->window->set_window_visible)
            graphics_services->window->set_window_visible(1);
        window_shown = 1;
    }
    if (int32_t* fps = script_variable(script_vars.fps))
        *fps = graphics_services ? graphics_services->current_fps : 0;
    if (int32_t* vsync = script_variable(script_vars.vsync)) {
        *vsync = *vsync < 0 ? 0 : (*vsync > 1 ? 1 : *vsync);
        frame_types.vsync = *vsync;
    }
    // read_variable returns the fallback 1 when script_variable gives null, matching the
    // registered defaults.
    frame_types.dump_type = read_variable(script_vars.dump_type, 1);
    frame_types.restore_type = read_variable(script_vars.restore_type, 1);

    if (select_blit_list(main_blit_list)) {
        // With skip_drawing set, the queued blits are discarded instead of rendered.
        if (graphics_services && graphics_services->skip_drawing) {
            clear_blit_list();
        } else {
            collect_processes();
            collect_draws();
            render_frame();
        }
    }
    // Saved even when no blit list was selected, so the next frame compares against what scripts
    // set this frame.
    frame_types.previous_dump_type = frame_types.dump_type;
    frame_types.previous_restore_type = frame_types.restore_type;
}

void graphics_exit(void)
{
    free_collections();
    release_video_device();
    free_all_color_tables();
    free_drawing_list();
    free_region_table();
    free_mode_lists();
    free_all_graphics();
    free_graphic_registry();
    // Cleared after the frees so that nothing keeps pointing at released objects; main_blit_list
    // gets -1 for the same reason.
    device_table.ground_graphic = nullptr;
    device_table.screen_graphic = nullptr;
    device_table.graphic_registry = nullptr;
    collision_graphics[0] = collision_graphics[1] = nullptr;
    free_blit_lists();
    main_blit_list = -1;
}
