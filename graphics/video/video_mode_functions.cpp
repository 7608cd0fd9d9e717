/*
 * Carries out the script's video commands: set_mode, change_mode, frame rate, filter, render mode
 * and queries about modes. Each command pops its arguments, checks them and writes the shared
 * video state (current_video, the filter and scanline globals, the fullscreen flags). When the
 * surfaces must change, it calls device_table.apply_video_mode. set_mode also fades to black and
 * back, and rebuilds the depth tables when the depth changes. change_mode sets change_mode_pending
 * around its apply so that only the presentation is rebuilt. Every command pushes one result, and
 * MIN_INT marks refused arguments.
 */
#include "graphics/video/video_mode_functions.h"

#include "graphics/video/depth_routines.h"
#include "graphics/video/fades.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/render/screen_kernel_choice.h"
#include "graphics/core/frame_state.h"
#include "graphics/video/palette_upload.h"
#include "trv/script_stack.h"
#include "graphics/video/video_device.h"
#include "graphics/video/video_modes.h"

// Mode flags and scanline flags come from different arguments, so they may share values:
// MODE_WINDOW and SCANLINE_1X are both 0x1.
enum {
    MODE_WINDOW = 0x1,
    MODE_FULLSCREEN = 0x2,
    MODE_BUFFERCOPY = 0x400,
    MODE_BUFFERFLIP = 0x800,
    MODE_NO_VSYNC = 0x1000,
    MODE_VSYNC = 0x2000,
    SCANLINE_1X = 0x1,
    SCANLINE_25 = 0x10,
    SCANLINE_50 = 0x20,
    SCANLINE_75 = 0x40,
};

// Mode codes above this pack a four-digit height (width x 10000 + height).
static const int32_t LARGEST_THREE_DIGIT_CODE = 1280960;

// Pops at most capacity arguments, so a caller's fixed array is never overrun when the script
// passes more than the caller expects.
static void pop_all(struct host_context* hc, int32_t* args, int32_t capacity)
{
    const int32_t n = hc->arg_count < capacity ? hc->arg_count : capacity;
    script_pop_args(hc, args, n);
}

// Keeps frame_types.vsync and the script's vsync variable equal; the variable is written only when
// script_variable finds it.
static void set_vsync(int32_t value)
{
    frame_types.vsync = value;
    if (int32_t* v = script_variable(script_vars.vsync))
        *v = value;
}

// programtype 1 means windowed and 2 means full screen; script_change_mode compares against these
// values to see whether anything changed.
static void set_fullscreen(uint8_t on)
{
    current_video.programtype = on ? 2 : 1;
    fullscreen_flag = on;
    if (graphics_services)
        graphics_services->fullscreen = on;
}

// Scanline flags: bit 0 asks for the 1x scanline type, one of the percent
// bits chooses the level (100 % when none is given); 0 turns scanlines off.
static void apply_scanline_flags(int32_t flags)
{
    // With any nonzero flags, scanline_type is left as it was unless bit 0 is set, so flags 0x20
    // keep the current type and set the level to 32 with index 2.
    if (flags == 0) {
        scanline_type = 0;
        current_video.scanline_index = 0;
        return;
    }
    if (flags & SCANLINE_1X)
        scanline_type = 1;
    scanline_percent = flags & SCANLINE_25 ? 16 : (flags & SCANLINE_50 ? 32 : (flags & SCANLINE_75 ? 64 : 128));
    current_video.scanline_index = flags & SCANLINE_25 ? 1 : (flags & SCANLINE_50 ? 2 : (flags & SCANLINE_75 ? 3 : 4));
}

// Any nonzero filter scale doubles the output, so 320 x 240 with scale 1 or 2 becomes a 640 x 480
// display.
static void set_display_size(void)
{
    filter_scale_flag = filter_scale != 0;
    display_width = current_video.width * (filter_scale_flag ? 2 : 1);
    display_height = current_video.height * (filter_scale_flag ? 2 : 1);
}

static void raise_mode_changed(void)
{
    if (graphics_host && graphics_host->raise_hook)
        graphics_host->raise_hook(HOOK_MODE_CHANGED);
}

// A one-argument set_mode names an offered mode by its key first; other
// codes split at the threshold (so the key of 1600 x 900 is 1600 x 900).
static void split_mode_code(int32_t code, int32_t* width, int32_t* height)
{
    // Offered mode keys are tried first, so a key that matches an enumerated record wins over the
    // arithmetic split below.
    for (int32_t i = 0; i < enumerated_modes.count; ++i) {
        if (enumerated_modes.records[i].key == code) {
            *width = enumerated_modes.records[i].width;
            *height = enumerated_modes.records[i].height;
            return;
        }
    }
    // Codes at or under the threshold split by 1000: 640480 gives 640 x 480, and 1280960 gives
    // 1280 x 960. Larger codes split by 10000: 16000900 gives 1600 x 900.
    const int32_t divisor = code > LARGEST_THREE_DIGIT_CODE ? 10000 : 1000;
    *width = code / divisor;
    *height = code % divisor;
}

struct mode_request {
    int32_t width, height, depth, flags, rate, scale, scanline_flags;
};

// The arguments of set_mode by their count, over the current settings.
static struct mode_request read_mode_request(const int32_t* a, int32_t n)
{
    // Omitted arguments keep the current depth, rate and filter scale. The scanlines are packed
    // back as percent | type, so 32 | 1 = 0x21 re-applies the same level and type.
    struct mode_request m = {
        0, 0, current_video.bpp, 0, current_video.rate, filter_scale, scanline_percent | scanline_type};
    // The one-argument form always asks for 8-bit depth, whatever the current depth is.
    if (n == 1) {
        split_mode_code(a[0], &m.width, &m.height);
        m.depth = 8;
        return m;
    }
    m.width = a[0];
    m.height = a[1];
    if (n >= 3)
        m.depth = a[2];
    if (n >= 4)
        m.flags = a[3];
    // Only the five- and seven-argument forms carry a rate. Scale and scanline flags are always
    // the last two arguments: with six they are a[4] and a[5], with seven a[5] and a[6].
    if (n == 5 || n == 7)
        m.rate = a[4];
    if (n >= 6) {
        m.scale = a[n - 2];
        m.scanline_flags = a[n - 1];
    }
    return m;
}

// The filter effect is checked from current_video, not from the request, because set_mode never
// changes it. The width must be a multiple of 8, so 636 is refused and 640 passes.
static bool mode_request_valid(const struct mode_request& m)
{
    // Sizes beyond what a graphic can have are refused before the display
    // size doubles them.
    return m.width >= 1 && m.height >= 1 && m.width <= GRAPHIC_MAX_SIDE && m.height <= GRAPHIC_MAX_SIDE &&
           m.scale >= 0 && m.scale <= 2 && current_video.filter_fx >= 0 && current_video.filter_fx <= 15 &&
           m.scanline_flags >= 0 && (m.depth == 8 || m.depth == 16 || m.depth == 32) && m.width % 8 == 0;
}

void script_set_mode(struct host_context* hc)
{
    int32_t a[7] = {};
    const int32_t n = hc->arg_count;
    pop_all(hc, a, 7);
    const struct mode_request m = read_mode_request(a, n);
    // The argument count is checked after parsing, so a bad count still returns MIN_INT without
    // touching any state.
    if (n < 1 || n > 7 || !mode_request_valid(m)) {
        script_push(hc, MIN_INT);
        return;
    }
    current_video.bpp = m.depth;
    current_video.width = m.width;
    current_video.height = m.height;
    current_video.rate = m.rate;
    if (m.flags & MODE_WINDOW)
        set_fullscreen(0);
    else if (m.flags & MODE_FULLSCREEN)
        set_fullscreen(1);
    if (m.flags & MODE_BUFFERCOPY)
        current_video.bufferbehaviour = MODE_BUFFERCOPY;
    else if (m.flags & MODE_BUFFERFLIP)
        current_video.bufferbehaviour = MODE_BUFFERFLIP;
    if (m.flags & MODE_NO_VSYNC)
        set_vsync(0);
    else if (m.flags & MODE_VSYNC)
        set_vsync(1);
    apply_scanline_flags(m.scanline_flags);
    filter_scale = m.scale;
    set_display_size();

    // change_mode_pending is cleared so that apply_video_mode rebuilds the graphics as well, not
    // only the presentation. mode_switching stays set until the fade-in has started.
    change_mode_pending = 0;
    current_video.filter_changing = 0;
    current_video.mode_switching = 1;
    fade_to_black_now();
    // The palette tables, collision graphics and depth kernels are rebuilt only when the depth
    // differs from the one they were built for. palette_tables_depth is updated only after the
    // apply.
    if (m.depth != palette_tables_depth) {
        update_palette_tables();
        recreate_collision_graphics();
        select_replace_color_kernel();
        select_depth_routines();
    }
    const int32_t result = device_table.apply_video_mode();
    raise_mode_changed();
    start_fade_in();
    current_video.mode_switching = 0;
    palette_tables_depth = m.depth;
    script_push(hc, result);
}

void script_change_mode(struct host_context* hc)
{
    int32_t a[2] = {0, current_video.rate};
    pop_all(hc, a, 2);
    const int32_t flags = a[0], rate = a[1];
    if (flags < 0 || rate < 0) {
        script_push(hc, MIN_INT);
        return;
    }
    change_mode_pending = 0;
    // A window or full-screen flag counts as a change only when it differs from the current
    // programtype, so asking for the current mode rebuilds nothing and pushes 0.
    if ((flags & MODE_WINDOW) && current_video.programtype != 1) {
        set_fullscreen(0);
        change_mode_pending = 1;
    } else if ((flags & MODE_FULLSCREEN) && current_video.programtype != 2) {
        set_fullscreen(1);
        change_mode_pending = 1;
    }
    if ((flags & MODE_BUFFERCOPY) && current_video.bufferbehaviour != MODE_BUFFERCOPY) {
        current_video.bufferbehaviour = MODE_BUFFERCOPY;
        change_mode_pending = 1;
    } else if ((flags & MODE_BUFFERFLIP) && current_video.bufferbehaviour != MODE_BUFFERFLIP) {
        current_video.bufferbehaviour = MODE_BUFFERFLIP;
        change_mode_pending = 1;
    }
    if (flags & MODE_NO_VSYNC)
        set_vsync(0);
    else if (flags & MODE_VSYNC)
        set_vsync(1);
    // The refresh rate matters only in full screen; in a window, a new rate is ignored and not
    // even stored.
    if (rate != current_video.rate && fullscreen_flag) {
        current_video.rate = rate;
        change_mode_pending = 1;
    }
    int32_t result = 0;
    // change_mode_pending stays 1 during the apply, which tells the device to keep the graphics
    // and region 0. A vsync change alone never triggers an apply.
    if (change_mode_pending) {
        result = device_table.apply_video_mode();
        change_mode_pending = 0;
    }
    script_push(hc, result);
}

void script_set_fps(struct host_context* hc)
{
    int32_t a[2];
    pop_all(hc, a, 2);
    // 0 is kept as is; other values are clamped to 1..1000, so -3 gives 1 and 5000 gives 1000. The
    // jump value is clamped to 0..100.
    const int32_t fps = a[0] == 0 ? 0 : (a[0] < 1 ? 1 : (a[0] > 1000 ? 1000 : a[0]));
    const int32_t jump = a[1] < 0 ? 0 : (a[1] > 100 ? 100 : a[1]);
    if (graphics_services && graphics_services->set_frame_rate)
        graphics_services->set_frame_rate(fps, jump);
    script_push(hc, 1);
}

void script_set_filter_mode(struct host_context* hc)
{
    int32_t a[3] = {};
    pop_all(hc, a, 3);
    const int32_t scale = a[0], scanline_flags = a[1], fx = a[2];
    if (scale < 0 || scale > 2 || scanline_flags < 0 || fx < 0 || fx > 15) {
        script_push(hc, MIN_INT);
        return;
    }
    current_video.filter_changing = 1;
    apply_scanline_flags(scanline_flags);
    current_video.filter_fx = fx;
    int32_t result = 1;
    // Only a change between zero and nonzero scale changes the display size. Going from 1 to 2
    // keeps the doubling and only reselects the screen kernels, without rebuilding surfaces.
    const bool doubling_changes = (scale == 0) != (filter_scale == 0);
    filter_scale = scale;
    if (doubling_changes) {
        set_display_size();
        result = device_table.apply_video_mode();
    } else {
        select_screen_kernels();
    }
    current_video.filter_changing = 0;
    script_push(hc, result);
}

void script_get_filter_mode(struct host_context* hc)
{
    const int32_t selector = script_pop(hc);
    // Selector 0 gives the scale, 1 the scanline type, 2 the scanline percent and 3 the effect;
    // any other selector gives MIN_INT.
    const int32_t settings[4] = {filter_scale, scanline_type, scanline_percent, current_video.filter_fx};
    script_push(hc, selector >= 0 && selector < 4 ? settings[selector] : MIN_INT);
}

void script_set_render_mode(struct host_context* hc)
{
    int32_t a[2] = {0, 1};
    pop_all(hc, a, 2);
    const int32_t mode = a[0], mode3d = a[1];
    if (mode < 0 || mode > 2 || mode3d < 0 || mode3d > 2) {
        script_push(hc, MIN_INT);
        return;
    }
    // Mode 0 picks the MMX path when it is available. Mode 2 without MMX leaves render_mode
    // unchanged, but the kernels below are still reselected.
    if (mode == 0)
        render_mode = mmx_available ? 2 : 1;
    else if (mode == 1)
        render_mode = 1;
    else if (mmx_available)
        render_mode = 2;
    convert_screen_color();
    select_screen_kernels();
    select_replace_color_kernel();
    raise_mode_changed();
    script_push(hc, 1);
}

void script_get_render_mode(struct host_context* hc)
{
    const int32_t selector = script_pop(hc);
    // Selector 1 always reports 0.
    script_push(hc, selector == 0 ? render_mode : (selector == 1 ? 0 : MIN_INT));
}

void script_mode_exists(struct host_context* hc)
{
    int32_t a[4] = {};
    pop_all(hc, a, 4);
    const int32_t depth = a[2];
    const bool known_depth = depth == 8 || depth == 16 || depth == 32;
    // A depth other than 8, 16 or 32 answers 0 without asking mode_available.
    script_push(hc, known_depth ? mode_available(a[0], a[1], depth, a[3]) : 0);
}

void script_mode_info(struct host_context* hc)
{
    const int32_t selector = script_pop(hc);
    // Selectors 10 and 11 both give the filter scale.
    const int32_t figures[15] = {MIN_INT,
                                 current_video.width,
                                 current_video.height,
                                 current_video.bpp,
                                 current_video.programtype,
                                 current_video.bufferbehaviour,
                                 current_video.rate,
                                 current_video.isvirtual,
                                 current_video.realwidth,
                                 real_height,
                                 filter_scale,
                                 filter_scale,
                                 scanline_type,
                                 scanline_percent,
                                 current_video.filter_fx};
    // Index 0 is a placeholder, so selector 0 gives MIN_INT just like out-of-range selectors.
    script_push(hc, selector >= 1 && selector <= 14 ? figures[selector] : MIN_INT);
}
