/*
 * Drives the DirectDraw output. directdraw_start loads the library, takes a DirectDraw7 object and
 * lists the modes. apply_video_mode and reset_video_surfaces then build a primary and a back
 * surface for a windowed or full-screen mode, and lock the back surface into surface_graphic so
 * the screen kernels can write to it. They also choose present_windowed or present_fullscreen for
 * present_current_mode. Each present converts the back buffer into the back surface, then blits or
 * flips it onto the primary. The file-level statics hold the surfaces, palette and mode state that
 * the set-up and present paths share, and release_video_device undoes everything directdraw_start
 * and the set-ups made.
 */
#include "graphics/video/video_device.h"

#include <stdio.h>
#include <string.h>

#include "ddraw_api.h"
#include "graphics/render/dirty_spans.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/core/frame_state.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "graphics/color/palette.h"
#include "platform.h"
#include "graphics/resources/regions.h"
#include "graphics/render/screen_kernel_choice.h"
#include "trv/input_callbacks.h"
#include "trv/sound_pause.h"
#include "graphics/video/video_modes.h"

// This flag marks a mode change during play. Audio is paused around it, the ground and screen
// graphics are kept instead of remade, and the cursor is placed with 0.
uint8_t change_mode_pending;

// The cooperative level has not been set on this display object yet.
static const uint8_t LEVEL_UNSET = 0xFF;
// Locks that keep failing end in a report after this many tries.
static const int32_t LOCK_ATTEMPTS = 100;
// These flags are written into every entry handed to the DirectDraw palette.
static const uint8_t PALETTE_ENTRY_FLAGS = 5;

static void* ddraw_library;
static struct dd_object* ddraw;
static void* window_handle;
static struct dd_surface* primary_surface;
static struct dd_surface* back_surface;
static struct dd_palette* ddraw_palette;
// This is true once the primary has fallen back to system memory; a separate back surface is then
// made there too.
static bool primary_in_system_memory;
// This records whether the primary was made as a flipping chain. A full-screen set-up compares it
// with the wanted buffer mode before keeping the primary.
static bool primary_is_chain;
// This is cleared at the start of each set-up and set at its end, and both present paths do
// nothing while it is 0.
static uint8_t surfaces_ready;
// This marks a back surface that belongs to the primary's chain. Such a surface is never released
// or restored on its own; it goes when the primary is released.
static uint8_t backbuffer_attached;
// This holds the fullscreen_flag value the cooperative level was last set for, or LEVEL_UNSET.
static uint8_t cooperative_state = LEVEL_UNSET;
// The display mode last set, so that a full-screen set-up can keep it when nothing it depends on
// has changed.
static int32_t display_mode_set_width, display_mode_set_height, display_mode_set_depth;
// The offset at which a copy present places the back surface on a larger, virtual display mode.
static int32_t centre_x, centre_y;
// These window rectangles are fetched at each windowed set-up and used only by the windowed blit.
static struct screen_rect* dest_rect;
static struct screen_rect* client_rect;
static struct screen_rect* source_rect;
// Holds present_fullscreen or present_windowed as chosen by start_application, and is null after
// release.
static void (*present_slot)(void);
static struct dd_palette_entry palette_entries[256];
// The device context that get_surface_dc takes and release_surface_dc hands back.
static void* surface_dc;

static struct window_services* window(void)
{
    return graphics_services ? graphics_services->window : nullptr;
}

static bool window_minimized(void)
{
    return platform_is_minimized() != 0;
}

// Visible once the frame hook has run once; hidden during start-up.
static void show_window_after_first_frame(void)
{
    // first_frame is non-zero until the frame hook has run once, so until then the window is kept
    // hidden.
    if (window() && window()->set_window_visible)
        window()->set_window_visible(first_frame ? 0 : 1);
}

static void pause_audio(int32_t paused)
{
    struct sound_pause_hook* hook = graphics_host ? graphics_host->sound_pause : nullptr;
    if (hook && hook->pause_all_audio)
        hook->pause_all_audio(paused);
}

static void fill_palette_entries(const uint8_t* palette)
{
    // A null palette gives all-black entries.
    for (int32_t i = 0; i < 256; ++i) {
        palette_entries[i].red = palette ? palette[i * 3] : 0;
        palette_entries[i].green = palette ? palette[i * 3 + 1] : 0;
        palette_entries[i].blue = palette ? palette[i * 3 + 2] : 0;
        palette_entries[i].flags = PALETTE_ENTRY_FLAGS;
    }
}

// ---- Start and release ---------------------------------------------------------------

int32_t directdraw_start(void)
{
    // The window handle is read once here and used by every later set-up and clipper.
    window_handle = window() && window()->get_window_handle ? window()->get_window_handle() : nullptr;
    // Resetting this forces the next set-up to set its cooperative level again.
    cooperative_state = LEVEL_UNSET;
    first_frame_full = 1;
    reset_dirty_spans();
    ddraw_library = platform_load_library("DDRAW.DLL");
    if (!ddraw_library) {
        graphics_fatal("DDRAW.DLL load error, reinstall DirectX!");
        return 0;
    }
    dd_create_function create = (dd_create_function)platform_get_proc(ddraw_library, "DirectDrawCreate");
    struct dd_object* first = nullptr;
    // A missing export is reported in the same way as a failing create.
    int32_t r = create ? create(nullptr, &first, nullptr) : DDERR_GENERIC;
    if (r != DD_OK) {
        report_directdraw_error("DirecDrawCreate", r);
        return 0;
    }
    // Only the DirectDraw7 interface is kept. The first object is released whether or not the
    // query worked.
    r = first->ops->query_interface(first, DD_INTERFACE_DIRECTDRAW7, &ddraw);
    first->ops->release(first);
    if (r != DD_OK) {
        ddraw = nullptr;
        report_directdraw_error("QueryInterface (DirectDrawCreate)", r);
        return 0;
    }
    if (!enumerate_video_modes(ddraw, &r)) {
        report_directdraw_error("GetModes", r);
        return 0;
    }
    return 1;
}

static void release_surface(struct dd_surface** s)
{
    // The pointer is left null in every case, so a second call does nothing.
    if (*s)
        (*s)->ops->release(*s);
    *s = nullptr;
}

static void release_palette(void)
{
    if (ddraw_palette)
        ddraw_palette->ops->release(ddraw_palette);
    ddraw_palette = nullptr;
}

// The back surface of a flip chain goes with its primary.
static void release_video_surfaces(void)
{
    // Nulling the attached surface first makes release_surface skip it.
    if (backbuffer_attached)
        back_surface = nullptr;
    release_surface(&back_surface);
    release_surface(&primary_surface);
    release_palette();
    backbuffer_attached = 0;
}

void release_video_device(void)
{
    // Presents stop before anything is released.
    surfaces_ready = 0;
    if (ddraw) {
        release_video_surfaces();
        ddraw->ops->release(ddraw);
        ddraw = nullptr;
    }
    if (ddraw_library)
        platform_free_library(ddraw_library);
    ddraw_library = nullptr;
    // The shell pointed into a surface that is gone; the registry frees it.
    if (surface_graphic)
        surface_graphic->pixels = nullptr;
    surface_graphic = nullptr;
    // present_current_mode does nothing until a mode is applied again.
    present_slot = nullptr;
}

// ---- Surfaces ---------------------------------------------------------------------------

static int32_t create_primary(uint32_t memory_caps, uint32_t extra_caps, uint32_t extra_flags)
{
    struct dd_surface_desc desc = {};
    desc.flags = DDSD_CAPS | extra_flags;
    desc.caps = DDSCAPS_PRIMARYSURFACE | memory_caps | extra_caps;
    // One back buffer is requested when the back-buffer-count flag is passed, and none otherwise.
    desc.backbuffer_count = extra_flags & DDSD_BACKBUFFERCOUNT ? 1 : 0;
    return ddraw->ops->create_surface(ddraw, &desc, &primary_surface, nullptr);
}

static int32_t create_back(uint32_t memory_caps)
{
    struct dd_surface_desc desc = {};
    // The back surface has the display size, not the display mode's size, so on a larger mode it
    // is placed at centre_x and centre_y.
    desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.width = display_width;
    desc.height = display_height;
    desc.caps = DDSCAPS_OFFSCREENPLAIN | memory_caps;
    return ddraw->ops->create_surface(ddraw, &desc, &back_surface, nullptr);
}

// A separate back surface of the display size in the primary's memory; when
// video memory has no room for it, both move to system memory. The labels
// name the set-up ("WINDOWED" or "FULLSCREEN").
static bool create_separate_back(const char* setup)
{
    char label[64];
    // The back surface goes into the same memory as the primary: video memory first, or system
    // memory after a fallback.
    int32_t r = create_back(primary_in_system_memory ? DDSCAPS_SYSTEMMEMORY : DDSCAPS_VIDEOMEMORY);
    if (r == DD_OK)
        return true;
    if (primary_in_system_memory) {
        snprintf(label, sizeof label, "CreateSurface (%s: BACK - SYSTEMMEMORY)", setup);
        report_directdraw_error(label, r);
        return false;
    }
    // Video memory is full, so the primary is made again in system memory and both surfaces end up
    // there.
    release_surface(&primary_surface);
    r = create_primary(DDSCAPS_SYSTEMMEMORY, 0, 0);
    if (r != DD_OK) {
        snprintf(label, sizeof label, "CreateSurface (%s: FRONT - SYSTEMMEMORY)", setup);
        report_directdraw_error(label, r);
        return false;
    }
    primary_in_system_memory = true;
    r = create_back(DDSCAPS_SYSTEMMEMORY);
    if (r != DD_OK) {
        snprintf(label, sizeof label, "CreateSurface (%s: BACK - SYSTEMEMORY)", setup);
        report_directdraw_error(label, r);
        return false;
    }
    return true;
}

static bool setup_windowed_mode(void)
{
    surfaces_ready = 0;
    current_video.isvirtual = 0;
    release_video_surfaces();
    int32_t r;
    // The normal level is set only when the level last set was not for the current fullscreen_flag
    // value, or was never set.
    if (cooperative_state != fullscreen_flag) {
        r = ddraw->ops->set_cooperative_level(ddraw, window_handle, DDSCL_NORMAL);
        if (r != DD_OK) {
            report_directdraw_error("SetCooperativeLevel (WINDOWED)", r);
            return false;
        }
    }
    primary_in_system_memory = false;
    primary_is_chain = false;
    // A primary that cannot be made in video memory is retried in system memory without a report.
    if (create_primary(DDSCAPS_VIDEOMEMORY, 0, 0) != DD_OK) {
        primary_in_system_memory = true;
        r = create_primary(DDSCAPS_SYSTEMMEMORY, 0, 0);
        if (r != DD_OK) {
            report_directdraw_error("CreateSurface (WINDOWED: FRONT - SYSTEMMEMORY)", r);
            return false;
        }
    }
    if (!create_separate_back("WINDOWED"))
        return false;

    struct dd_clipper* clipper = nullptr;
    r = ddraw->ops->create_clipper(ddraw, 0, &clipper, nullptr);
    if (r != DD_OK) {
        report_directdraw_error("CreateClipper", r);
        return false;
    }
    const char* failed = nullptr;
    r = clipper->ops->set_hwnd(clipper, 0, window_handle);
    if (r != DD_OK)
        failed = "SetHWnd";
    else if ((r = primary_surface->ops->set_clipper(primary_surface, clipper)) != DD_OK)
        failed = "SetClipper";
    // The clipper is released on both the success and the failure path of the two calls above.
    clipper->ops->release(clipper);
    if (failed) {
        report_directdraw_error(failed, r);
        return false;
    }

    const int32_t desktop_width = graphics_services ? graphics_services->desktop_width : display_width;
    const int32_t desktop_height = graphics_services ? graphics_services->desktop_height : display_height;
    // The display is centred on the desktop. Example: a 640-wide display on a 1920-wide desktop
    // starts at x = 640.
    current_video.x = (desktop_width - display_width) >> 1;
    current_video.y = (desktop_height - display_height) >> 1;
    struct window_services* w = window();
    if (w && w->begin_mode_change)
        w->begin_mode_change();
    if (!window_minimized())
        show_window_after_first_frame();
    if (w && w->windowed_mode_ready)
        w->windowed_mode_ready();
    dest_rect = w && w->get_blit_dest_rect ? w->get_blit_dest_rect() : nullptr;
    client_rect = w && w->get_client_rect ? w->get_client_rect() : nullptr;
    source_rect = w && w->get_blit_source_rect ? w->get_blit_source_rect() : nullptr;

    // A windowed set-up never uses an attached back buffer, since it always has a separate back
    // surface.
    backbuffer_attached = 0;
    const int32_t desktop_depth = graphics_services ? graphics_services->desktop_depth : current_video.bpp;
    if (desktop_depth < current_video.bpp) {
        char text[160];
        snprintf(text, sizeof text,
                 "The desktop DEPTH (%dBits) is too low to support the program DEPTH (%dBits) in WINDOWED MODE",
                 desktop_depth, current_video.bpp);
        graphics_fatal(text);
    }
    // The level is recorded only at the end, so a set-up that fails part way sets the level again
    // next time.
    cooperative_state = fullscreen_flag;
    surfaces_ready = 1;
    return true;
}

// The display size itself when offered, else the nearest larger mode.
static bool choose_display_mode(int32_t* width, int32_t* height)
{
    if (mode_available(display_width, display_height, current_video.bpp, current_video.rate)) {
        *width = display_width;
        *height = display_height;
        return true;
    }
    // find_nearest_mode leaves its choice in realwidth and real_height, which are read below.
    if (!find_nearest_mode()) {
        report_directdraw_error("SetDisplayMode (FULLSCREEN)", DDERR_GENERIC);
        return false;
    }
    *width = current_video.realwidth;
    *height = real_height;
    return true;
}

// The exclusive full-screen level, taken again only when the windowed one
// was held.
static bool take_fullscreen_level(void)
{
    const int32_t r = ddraw->ops->set_cooperative_level(
        ddraw, window_handle, DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX);
    if (r != DD_OK) {
        report_directdraw_error("SetCooperativeLevel (FULLSCREEN)", r);
        return false;
    }
    return true;
}

// A new display mode and primary: a flipping chain when the buffer mode asks
// for one (a filter change falls back to copying), else a copy primary in
// video memory, or in system memory when video memory has no room.
static bool set_mode_and_primary(int32_t width, int32_t height)
{
    int32_t r = ddraw->ops->set_display_mode(ddraw, width, height, current_video.bpp, current_video.rate, 0);
    if (r != DD_OK) {
        report_directdraw_error("SetDisplayMode (FULLSCREEN)", r);
        return false;
    }
    if (backbuffer_attached)
        back_surface = nullptr; // went with its primary
    backbuffer_attached = 0;
    release_surface(&primary_surface);
    release_palette();
    // Only a bufferbehaviour of 0x800 asks for a chain. During a filter change the buffer mode
    // itself is rewritten to 0x400, so later set-ups copy as well.
    bool flip = current_video.bufferbehaviour == 0x800;
    if (flip && current_video.filter_changing) {
        current_video.bufferbehaviour = 0x400;
        flip = false;
    }
    primary_in_system_memory = false;
    r = flip ? create_primary(DDSCAPS_VIDEOMEMORY, DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT)
             : create_primary(DDSCAPS_VIDEOMEMORY, 0, 0);
    // A chain that cannot be made is reported as an error; only a copy primary is retried in
    // system memory.
    primary_is_chain = flip && r == DD_OK;
    if (r != DD_OK && flip) {
        report_directdraw_error("CreateSurface (FULLSCREEN: FRONT - VIDEOMEMORY)", r);
        return false;
    }
    if (r != DD_OK) {
        r = create_primary(DDSCAPS_SYSTEMMEMORY, 0, 0);
        if (r != DD_OK) {
            report_directdraw_error("CreateSurface (FULLSCREEN: FRONT - SYSTEMMEMORY)", r);
            return false;
        }
        primary_in_system_memory = true;
    }
    return true;
}

// The back surface of the buffer mode: the chain's own back buffer, or a
// separate one. The old back surface goes first: released when separate;
// detached when it was the attached one (a chain's own back buffer refuses,
// and stays).
static bool replace_back_surface(void)
{
    if (back_surface && !backbuffer_attached)
        release_surface(&back_surface);
    else if (backbuffer_attached)
        primary_surface->ops->delete_attached_surface(primary_surface, 0, nullptr);
    // This is cleared in every case, so a detach the chain refused leaves no stale pointer here.
    back_surface = nullptr;

    if (current_video.bufferbehaviour != 0x800) {
        if (!create_separate_back("FULLSCREEN"))
            return false;
        backbuffer_attached = 0;
        return true;
    }
    const uint32_t caps = DDSCAPS_BACKBUFFER;
    // A chain's back buffer is fetched, not created, so it is marked attached and never released
    // on its own.
    const int32_t r = primary_surface->ops->get_attached_surface(primary_surface, &caps, &back_surface);
    if (r != DD_OK) {
        back_surface = nullptr;
        report_directdraw_error("CreateSurface (FULLSCREEN: BACK - VIDEOMEMORY)", r);
        return false;
    }
    backbuffer_attached = 1;
    return true;
}

// At 8 bits both surfaces take the DirectDraw palette, made from the output
// palette when there is none yet or the level changed.
static bool attach_fullscreen_palette(bool level_changed)
{
    if (current_video.bpp != 8)
        return true;
    // After a level change the palette is made again; otherwise the existing palette is reused and
    // only attached.
    if (!ddraw_palette || level_changed) {
        release_palette();
        // The output palette, which carries the brightness, is preferred over the active one.
        fill_palette_entries(output_palette ? output_palette : active_palette);
        const int32_t r = ddraw->ops->create_palette(ddraw, DDPCAPS_8BIT | DDPCAPS_ALLOW256, palette_entries,
                                                     &ddraw_palette, nullptr);
        if (r != DD_OK) {
            ddraw_palette = nullptr;
            report_directdraw_error("CreatePalette", r);
            return false;
        }
    }
    primary_surface->ops->set_palette(primary_surface, ddraw_palette);
    back_surface->ops->set_palette(back_surface, ddraw_palette);
    return true;
}

// Where the screen sits on the display mode (centred on a larger, virtual
// one), and the mode now set.
static void place_on_display_mode(int32_t width, int32_t height)
{
    if (current_video.isvirtual) {
        // Example: a 640x480 screen on an 800x600 mode is drawn from (80, 60).
        centre_x = (current_video.realwidth - display_width) >> 1;
        centre_y = (real_height - display_height) >> 1;
    } else {
        centre_x = centre_y = 0;
        // When the mode is not virtual, the real size is the display size.
        current_video.realwidth = display_width;
        real_height = display_height;
    }
    display_mode_set_width = width;
    display_mode_set_height = height;
    display_mode_set_depth = current_video.bpp;
}

static bool setup_fullscreen_mode(void)
{
    struct window_services* w = window();
    if (w && w->begin_mode_change)
        w->begin_mode_change();
    surfaces_ready = 0;
    current_video.isvirtual = 0;
    // The window stays hidden until the first frame, in full screen as in a window.
    show_window_after_first_frame();

    // A switch between windowed and full screen, or a first set-up, needs the exclusive level and
    // a new display mode.
    const bool level_changed = cooperative_state != fullscreen_flag;
    if (level_changed && !take_fullscreen_level())
        return false;
    int32_t width, height;
    if (!choose_display_mode(&width, &height))
        return false;

    // The display mode and primary stay when nothing they depend on changed,
    // the depth and the buffer mode included: surfaces of another depth
    // cannot hold the screen's pixels, and a copy primary has no back buffer
    // to flip.
    const bool chain_wanted = current_video.bufferbehaviour == 0x800;
    if (!level_changed && primary_surface && width == display_mode_set_width && height == display_mode_set_height &&
        current_video.bpp == display_mode_set_depth && primary_is_chain == chain_wanted) {
        // When the primary is kept, it is cleared with a zeroed fill instead of being made again.
        struct dd_blt_fx fill = {0};
        primary_surface->ops->blt(primary_surface, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
    } else if (!set_mode_and_primary(width, height)) {
        return false;
    }
    // On both paths the back surface is made again and, at 8 bits, the palette is attached.
    if (!replace_back_surface() || !attach_fullscreen_palette(level_changed))
        return false;
    place_on_display_mode(width, height);
    cooperative_state = fullscreen_flag;
    surfaces_ready = 1;
    return true;
}

// ---- The output surface's lock ---------------------------------------------------------------

static void fill_surface_graphic(const struct dd_surface_desc* lock)
{
    struct graphic* g = surface_graphic;
    g->width = lock->width;
    g->height = lock->height;
    g->depth = lock->bit_count;
    g->pixels = lock->pixels;
    g->pitch = lock->pitch;
    // Both counts come from the lock: pixel_count is width * height, and byte_size is pitch *
    // height.
    g->pixel_count = lock->width * lock->height;
    g->byte_size = lock->pitch * lock->height;
}

// Surfaces that were lost are restored; what they showed is gone, so the
// next present is a whole one.
static void restore_lost_surfaces(void)
{
    if (primary_surface)
        primary_surface->ops->restore(primary_surface);
    if (back_surface && !backbuffer_attached)
        back_surface->ops->restore(back_surface);
    dump_filter_state = -1;
}

// Locks the back surface for a mode set-up, restoring lost surfaces between
// tries; a lock that keeps failing is reported.
static bool lock_back_surface(void)
{
    struct dd_surface_desc lock = {};
    int32_t r = DDERR_GENERIC;
    // Only a lost surface is restored between tries; any other failure is simply tried again.
    for (int32_t attempt = 0; attempt < LOCK_ATTEMPTS; ++attempt) {
        r = back_surface->ops->lock(back_surface, nullptr, &lock, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr);
        if (r == DD_OK) {
            fill_surface_graphic(&lock);
            return true;
        }
        if (r == DDERR_SURFACELOST)
            restore_lost_surfaces();
    }
    // Once the tries run out, r holds the last failure, and that is what is reported.
    report_directdraw_error("Lock", r);
    return false;
}

// ---- Applying a mode ----------------------------------------------------------------------------

static struct graphic* remake_mode_graphic(struct graphic* old, const char* resize_error, const char* create_error)
{
    // The old graphic is resized only when both it and the palette tables already match the mode's
    // depth. Otherwise it is freed and made anew at the new size and depth.
    if (old && current_video.bpp == palette_tables_depth && old->depth == current_video.bpp) {
        if (!resize_graphic(old, current_video.width, current_video.height, 1))
            graphics_fatal(resize_error);
        return old;
    }
    if (old)
        free_graphic(old);
    struct graphic* g = new_graphic(current_video.width, current_video.height, current_video.bpp);
    if (!g)
        graphics_fatal(create_error);
    return g;
}

static void rebuild_mode_graphics(void)
{
    device_table.ground_graphic = remake_mode_graphic(device_table.ground_graphic, "Error to Resize Ground 2D Surface",
                                                      "Error to Create Ground 2D Surface");
    device_table.screen_graphic = remake_mode_graphic(device_table.screen_graphic, "Error to Resize Screen 2D Surface",
                                                      "Error to Create Screen 2D Surface");
    // A new ground has nothing drawn on it, so present_whole_picture clears instead of restoring
    // until the ground is drawn.
    ground_drawn = 0;
    // Region 0 follows the new screen size.
    set_screen_region(current_video.width, current_video.height);
    reset_dirty_spans();
}

// The kept picture shown at once on new surfaces.
static void present_whole_picture(void)
{
    // With a restore type of -1 nothing is restored or cleared, and only the dump runs.
    if (frame_types.restore_type != -1)
        run_screen_kernel(ground_drawn ? restore_kernel_slot : clear_kernel_slot, 1);
    run_screen_kernel(dump_kernel_slot, 1);
}

static void reset_input_devices(void)
{
    struct input_callbacks* input = graphics_host ? graphics_host->input : nullptr;
    if (input && input->reset_input_cooperation)
        input->reset_input_cooperation();
}

static void place_cursor(void)
{
    struct input_callbacks* input = graphics_host ? graphics_host->input : nullptr;
    // The cursor is not placed during start-up or while the window is minimized; a pending
    // change_mode passes 0.
    if (input && input->place_os_cursor && !first_frame && !window_minimized())
        input->place_os_cursor(change_mode_pending ? 0 : 1);
}

// ---- Presents --------------------------------------------------------------------------------------

// Converts the back buffer into the locked back surface through the present
// kernel; nothing when the lock is refused.
static void dump_into_back_surface(void)
{
    struct dd_surface_desc lock = {};
    // This lock has none of lock_back_surface's retries, so a refused lock skips this frame's
    // conversion.
    if (back_surface->ops->lock(back_surface, nullptr, &lock, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr) != DD_OK)
        return;
    // surface_graphic is refilled from each lock before the dump kernel writes through it.
    fill_surface_graphic(&lock);
    run_screen_kernel(dump_kernel_slot, frame_types.previous_dump_type);
    back_surface->ops->unlock(back_surface, nullptr);
}

// Shows the picture: a busy display is asked again, a lost surface costs
// this frame (it is restored for the next), any other failure is ignored.
template <typename Show>
static void show_picture(Show&& show)
{
    int32_t r = show();
    while (r != DD_OK) {
        if (r == DDERR_SURFACELOST) {
            restore_lost_surfaces();
            return;
        }
        if (r != DDERR_WASSTILLDRAWING)
            return;
        r = show();
    }
}

static void wait_for_vsync(void)
{
    // Only vsync mode 1 waits, and only before a blit; the flip path does not call this.
    if (frame_types.vsync == 1)
        ddraw->ops->wait_for_vertical_blank(ddraw, DDWAITVB_BLOCKBEGIN, nullptr);
}

static void present_windowed(void)
{
    if (!surfaces_ready)
        return;
    dump_into_back_surface();
    wait_for_vsync();
    // The window's rectangles share the record layout of the display's.
    const struct dd_rect* dst = reinterpret_cast<const struct dd_rect*>(dest_rect);
    const struct dd_rect* src = reinterpret_cast<const struct dd_rect*>(source_rect);
    show_picture(
        [&] { return primary_surface->ops->blt(primary_surface, dst, back_surface, src, DDBLT_WAIT, nullptr); });
}

static void present_fullscreen(void)
{
    if (!surfaces_ready)
        return;
    dump_into_back_surface();
    // A chain is flipped, while a separate back surface is copied to the centre offset on the
    // primary.
    if (backbuffer_attached) {
        show_picture([&] { return primary_surface->ops->flip(primary_surface, nullptr, DDFLIP_WAIT); });
        return;
    }
    wait_for_vsync();
    show_picture(
        [&] { return primary_surface->ops->blt_fast(primary_surface, centre_x, centre_y, back_surface, nullptr, 0); });
}

void present_current_mode(void)
{
    if (present_slot)
        present_slot();
}

void present_frame(void)
{
    present_windowed();
}

// ---- Applying a mode ----------------------------------------------------------------------------------

// Sets up the surfaces of the current mode (pausing audio for a change_mode
// or a full-screen mode, resumed by finish_application) and locks the back
// surface with kernels chosen for it.
static bool start_application(void)
{
    // Audio is paused before anything can fail. Every caller runs finish_application on each path,
    // so the audio resumes.
    if (change_mode_pending || fullscreen_flag)
        pause_audio(1);
    if (!ddraw)
        return false;
    if (fullscreen_flag) {
        if (!setup_fullscreen_mode())
            return false;
        present_slot = present_fullscreen;
    } else {
        if (!setup_windowed_mode())
            return false;
        present_slot = present_windowed;
    }
    return true;
}

static void finish_application(void)
{
    if (change_mode_pending || fullscreen_flag)
        pause_audio(0);
}

static bool prepare_output_surface(void)
{
    // The shell is made once and kept across modes; each lock sets its size and pixels.
    if (!surface_graphic)
        surface_graphic = new_graphic_shell(display_width, display_height, current_video.bpp);
    // On success the back surface stays locked, and the caller must unlock it.
    if (!surface_graphic || !lock_back_surface())
        return false;
    dump_filter_state = -1; // a new output surface holds nothing yet
    return true;
}

int32_t apply_video_mode(void)
{
    if (!start_application()) {
        finish_application();
        return 0;
    }
    struct dd_blt_fx fill = {0};
    // Both surfaces are cleared to zero before the first picture; the primary is cleared only in
    // the flipping buffer mode.
    if (current_video.bufferbehaviour == 0x800)
        primary_surface->ops->blt(primary_surface, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
    back_surface->ops->blt(back_surface, nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
    if (!prepare_output_surface()) {
        finish_application();
        return 0;
    }
    convert_screen_color();
    select_screen_kernels();
    // A change_mode or a filter change keeps the ground and screen graphics and shows them at
    // once. Any other mode set remakes them, so there is nothing to show yet.
    const bool keep_graphics = change_mode_pending || current_video.filter_changing;
    if (!keep_graphics)
        rebuild_mode_graphics();
    else
        present_whole_picture();
    // This releases the lock taken by prepare_output_surface, before the input devices are reset.
    back_surface->ops->unlock(back_surface, nullptr);
    reset_input_devices();
    place_cursor();
    finish_application();
    return 1;
}

// Rebuilds only the surfaces for the current mode and shows the kept picture, without remaking the
// mode graphics.
int32_t reset_video_surfaces(void)
{
    if (!start_application() || !prepare_output_surface()) {
        finish_application();
        return 0;
    }
    if (current_video.bpp == 8)
        fill_depth_table(active_palette);
    select_screen_kernels();
    present_whole_picture();
    back_surface->ops->unlock(back_surface, nullptr);
    reset_input_devices();
    finish_application();
    return 1;
}

// ---- Palette and device context ------------------------------------------------------------------

int32_t upload_palette(const uint8_t* palette)
{
    if (!palette)
        return 0;
    // The depth table is refilled even on paths that do not update the output.
    fill_depth_table(palette);
    if (fullscreen_flag) {
        // Full screen without a DirectDraw palette, as in a deeper mode, has nothing to upload and
        // returns 1.
        if (!ddraw_palette)
            return 1;
        if (output_palette && palette != output_palette)
            memcpy(output_palette, palette, PALETTE_BYTES);
        // The DirectDraw palette is loaded from the palette passed in, not from output_palette.
        fill_palette_entries(palette);
        return ddraw_palette->ops->set_entries(ddraw_palette, 0, 0, 256, palette_entries) == DD_OK;
    }
    // In a window the palette is only copied into output_palette, and not while force_full_dump is
    // set.
    if (!force_full_dump && output_palette && palette != output_palette)
        memcpy(output_palette, palette, PALETTE_BYTES);
    return 1;
}

int32_t get_surface_dc(void)
{
    if (!primary_surface)
        return 0;
    int32_t r = primary_surface->ops->get_dc(primary_surface, &surface_dc);
    // At 8 bits the DirectDraw palette is reloaded from the active palette, and the result of that
    // reload replaces get_dc's result.
    if (current_video.bpp == 8 && ddraw_palette) {
        fill_palette_entries(active_palette);
        r = ddraw_palette->ops->set_entries(ddraw_palette, 0, 0, 256, palette_entries);
    }
    return r;
}

int32_t release_surface_dc(void)
{
    if (!primary_surface)
        return 0;
    return primary_surface->ops->release_dc(primary_surface, surface_dc);
}

void show_directdraw_message(const char* text)
{
    void* dc = nullptr;
    // The message is shown whether or not a device context was taken; the context is handed back
    // only when it was taken.
    const bool with_dc = primary_surface && primary_surface->ops->get_dc(primary_surface, &dc) == DD_OK;
    platform_message_box("TARVO: Critical Error", text);
    if (with_dc)
        primary_surface->ops->release_dc(primary_surface, dc);
}
