// The display object: "DirectDrawCreate", the display modes, the cooperative
// level, the display mode in force and the creation of surfaces, clippers and
// palettes.
#include <stdio.h>
#include <string.h>

#include "platform/display/ddraw_internal.h"
#include "platform/backend/backend.h"

// The list installed when the library loads and again on reset. 640x480 appears at 60 and 75 Hz at
// every depth, and 800x600 does at 8 bits, so enumeration without refresh rates folds each such
// pair into one entry.
static const platform_display_mode default_modes[] = {
    // clang-format off
    {320, 200, 8, 60}, {320, 240, 8, 60}, {640, 400, 8, 60}, {640, 480, 8, 60}, {640, 480, 8, 75},
    {800, 600, 8, 60}, {800, 600, 8, 75}, {1024, 768, 8, 60}, {1280, 1024, 8, 60}, {1600, 900, 8, 60},
    {320, 200, 16, 60}, {320, 240, 16, 60}, {640, 480, 16, 60}, {640, 480, 16, 75}, {800, 600, 16, 60},
    {1024, 768, 16, 60}, {1280, 1024, 16, 60}, {1600, 900, 16, 60},
    {320, 200, 32, 60}, {320, 240, 32, 60}, {640, 480, 32, 60}, {640, 480, 32, 75}, {800, 600, 32, 60},
    {1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1600, 900, 32, 60}, {1920, 1080, 32, 60},
    // clang-format on
};

// Replaces whatever platform_ddraw_set_modes put in place. The element count comes from the
// array's size, so an entry added above needs no separate count.
static void use_default_modes()
{
    display.modes.assign(default_modes, default_modes + sizeof default_modes / sizeof default_modes[0]);
}

// ---- The object -------------------------------------------------------------

struct standin_object : dd_object {
    // Starts at 1. release_counted deletes the object when the count reaches 0 and lowers
    // display.live_objects.
    int32_t references;
};

namespace {
// Declared ahead so that new_object and the create functions can point new records at tables that
// are defined after the functions they list.
extern const dd_object_ops object_ops_table; // defined below
extern const dd_clipper_ops clipper_ops_table;
extern const dd_palette_ops palette_ops_table;
} // namespace

// Each object from DirectDrawCreate or QueryInterface is a separate record with one reference. It
// counts toward platform_ddraw_live_objects until its last release.
static standin_object* new_object()
{
    standin_object* o = new standin_object();
    o->ops = &object_ops_table;
    o->references = 1;
    ++display.live_objects;
    return o;
}

static int32_t query_interface(dd_object* self, int32_t interface_id, dd_object** out)
{
    int32_t r;
    // The injected-failure check comes before the argument checks, so a failure can be injected
    // even for null arguments.
    if (ddraw_call("QueryInterface", interface_id == DD_INTERFACE_DIRECTDRAW7 ? "DirectDraw7" : "other", &r))
        return r;
    if (!self || !out)
        return DDERR_INVALIDPARAMS;
    // Only DirectDraw7 is answered, and it gets a new object rather than another reference to
    // self, so the caller has two objects to release.
    if (interface_id != DD_INTERFACE_DIRECTDRAW7)
        return DDERR_NOINTERFACE;
    *out = new_object();
    return DD_OK;
}

// Drops one reference of a display object; the last one deletes it.
template <typename Record>
static uint32_t release_counted(Record* record, const char* what)
{
    // The answer of ddraw_call is ignored, so a release always drops a reference, whatever failure
    // is injected.
    ddraw_call("Release", what, nullptr);
    // Returns the count left. For example, a palette held by its creator and by one surface goes
    // from 2 to 1 here and stays alive.
    if (--record->references > 0)
        return (uint32_t)record->references;
    delete record;
    --display.live_objects;
    return 0;
}

static uint32_t release_object(dd_object* self)
{
    return release_counted(static_cast<standin_object*>(self), "object");
}

static int32_t enum_display_modes(dd_object*, uint32_t flags, const dd_surface_desc*, void* context,
                                  dd_enum_modes_callback callback)
{
    int32_t r;
    if (ddraw_call("EnumDisplayModes", flags & DDEDM_REFRESHRATES ? "rates" : "", &r))
        return r;
    if (!callback)
        return DDERR_INVALIDPARAMS;
    for (size_t k = 0; k < display.modes.size(); ++k) {
        const platform_display_mode& m = display.modes[k];
        // Without refresh rates each size and depth is offered once.
        bool repeated = false;
        // Without DDEDM_REFRESHRATES, a mode is skipped when an earlier entry has the same width,
        // height and depth. So 640x480x8 at 60 and 75 Hz yields one description, with refresh rate
        // 0. With the flag, this loop never runs and every entry is reported.
        for (size_t j = 0; j < k && !(flags & DDEDM_REFRESHRATES); ++j) {
            const platform_display_mode& e = display.modes[j];
            repeated = repeated || (e.width == m.width && e.height == m.height && e.bpp == m.bpp);
        }
        if (repeated)
            continue;
        // Zeroed so that every field not set below reaches the callback as 0.
        dd_surface_desc desc = {};
        desc.flags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
        desc.width = m.width;
        desc.height = m.height;
        desc.bit_count = m.bpp;
        desc.refresh_rate = flags & DDEDM_REFRESHRATES ? m.rate : 0;
        // Cancelling stops the enumeration but still returns DD_OK; any other answer moves on to
        // the next mode.
        if (callback(&desc, context) == DDENUMRET_CANCEL)
            break;
    }
    return DD_OK;
}

static int32_t set_cooperative_level(dd_object*, void* window, uint32_t flags)
{
    char details[32];
    snprintf(details, sizeof details, "0x%x", flags);
    int32_t r;
    if (ddraw_call("SetCooperativeLevel", details, &r))
        return r;
    // Exactly one must hold: NORMAL, or FULLSCREEN and EXCLUSIVE together. Both or neither give
    // DDERR_INVALIDPARAMS, and FULLSCREEN without EXCLUSIVE counts as neither unless NORMAL is
    // set. Exclusive mode also needs a window.
    bool normal = (flags & DDSCL_NORMAL) != 0;
    bool exclusive = (flags & (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)) == (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    if (normal == exclusive || (exclusive && !window))
        return DDERR_INVALIDPARAMS;
    // CreateSurface refuses every surface until this has succeeded once.
    display.cooperative_set = true;
    display.exclusive = exclusive;
    // Leaving exclusive mode drops the set mode, so current_display_mode reports the desktop again
    // and the next primary takes the desktop's size.
    if (!exclusive)
        display.width = display.height = display.depth = 0; // back to the desktop
    backend().set_fullscreen(exclusive);
    return DD_OK;
}

// A rate of 0 matches any listed rate. So 640x480x8 at rate 0 is accepted as long as any 640x480x8
// entry exists.
static bool mode_listed(int32_t width, int32_t height, int32_t bpp, int32_t rate)
{
    for (const platform_display_mode& m : display.modes) {
        if (m.width == width && m.height == height && m.bpp == bpp && (rate == 0 || m.rate == rate))
            return true;
    }
    return false;
}

static int32_t set_display_mode(dd_object*, int32_t width, int32_t height, int32_t bpp, int32_t rate, uint32_t)
{
    char details[64];
    snprintf(details, sizeof details, "%dx%dx%d %d", width, height, bpp, rate);
    int32_t r;
    if (ddraw_call("SetDisplayMode", details, &r))
        return r;
    // Outside exclusive mode the mode is not even looked up.
    if (!display.exclusive)
        return DDERR_NOEXCLUSIVEMODE;
    if (!mode_listed(width, height, bpp, rate))
        return DDERR_UNSUPPORTEDMODE;
    // Only the record changes. A primary that already exists keeps its size and memory; the next
    // primary made picks these values up through current_display_mode.
    display.width = width;
    display.height = height;
    display.depth = bpp;
    return DD_OK;
}

// Each side of an offscreen surface must lie within 1 to this value.
static const int32_t MAX_SURFACE_SIDE = 16384;

static int32_t create_surface(dd_object*, dd_surface_desc* desc, dd_surface** out, void*)
{
    // With no description there are no details to log, so the call is logged as "invalid" and
    // skips the failure injection.
    if (!desc || !out) {
        ddraw_call("CreateSurface", "invalid", nullptr);
        return DDERR_INVALIDPARAMS;
    }
    bool system_memory = (desc->caps & DDSCAPS_SYSTEMMEMORY) != 0;
    bool primary = (desc->caps & DDSCAPS_PRIMARYSURFACE) != 0;
    // A primary is a flip chain only with FLIP caps and a back buffer count. A primary asked for
    // without them gets no back buffer.
    bool chain = primary && (desc->caps & DDSCAPS_FLIP) && (desc->flags & DDSD_BACKBUFFERCOUNT);
    char details[64];
    if (primary)
        snprintf(details, sizeof details, "primary%s %s", chain ? " flip" : "", system_memory ? "system" : "video");
    else
        snprintf(details, sizeof details, "offscreen %dx%d %s", desc->width, desc->height,
                 system_memory ? "system" : "video");
    int32_t r;
    if (ddraw_call("CreateSurface", details, &r))
        return r;
    // Checks run in order: the cooperative level first, then only one primary at a time.
    if (!display.cooperative_set)
        return DDERR_NOCOOPERATIVELEVELSET;
    if (primary) {
        if (display.primary)
            return DDERR_PRIMARYSURFACEALREADYEXISTS;
        // A chain needs exclusive mode and exactly one back buffer. In exclusive mode a count of 2
        // gives DDERR_INVALIDPARAMS; in windowed mode any count gives DDERR_NOEXCLUSIVEMODE.
        if (chain && (!display.exclusive || desc->backbuffer_count != 1))
            return chain && !display.exclusive ? DDERR_NOEXCLUSIVEMODE : DDERR_INVALIDPARAMS;
        *out = new_primary(system_memory, chain);
        return DD_OK;
    }
    if (!(desc->flags & DDSD_WIDTH) || !(desc->flags & DDSD_HEIGHT) || desc->width < 1 || desc->height < 1 ||
        desc->width > MAX_SURFACE_SIDE || desc->height > MAX_SURFACE_SIDE)
        return DDERR_INVALIDPARAMS;
    // An offscreen surface takes the depth of the mode in force unless DDSD_PIXELFORMAT gives one.
    // For example, a 64x64 surface made while windowed on the default desktop is 32-bit.
    int32_t w, h, depth;
    current_display_mode(&w, &h, &depth);
    if (desc->flags & DDSD_PIXELFORMAT)
        depth = desc->bit_count;
    standin_surface* s = new_surface(desc->width, desc->height, depth, system_memory);
    // The newest offscreen surface becomes what platform_ddraw_lose_surface(1) marks, replacing
    // any earlier one, including a chain's back buffer.
    display.last_back = s;
    *out = s;
    return DD_OK;
}

static int32_t create_clipper(dd_object*, uint32_t, dd_clipper** out, void*)
{
    int32_t r;
    if (ddraw_call("CreateClipper", "", &r))
        return r;
    if (!out)
        return DDERR_INVALIDPARAMS;
    standin_clipper* c = new standin_clipper();
    c->ops = &clipper_ops_table;
    c->references = 1;
    ++display.live_objects;
    *out = c;
    return DD_OK;
}

static int32_t create_palette(dd_object*, uint32_t flags, const dd_palette_entry* entries, dd_palette** out, void*)
{
    int32_t r;
    if (ddraw_call("CreatePalette", "", &r))
        return r;
    // Only 8-bit palettes are made, and entries must hold 256 colors, all of which are copied.
    if (!out || !entries || !(flags & DDPCAPS_8BIT))
        return DDERR_INVALIDPARAMS;
    standin_palette* p = new standin_palette();
    p->ops = &palette_ops_table;
    p->references = 1;
    // Three bytes per index: entry i lands at rgb[3i] to rgb[3i+2], so index 2 fills bytes 6, 7
    // and 8.
    for (int32_t i = 0; i < 256; ++i) {
        p->rgb[i * 3] = entries[i].red;
        p->rgb[i * 3 + 1] = entries[i].green;
        p->rgb[i * 3 + 2] = entries[i].blue;
    }
    ++display.live_objects;
    *out = p;
    return DD_OK;
}

static int32_t wait_for_vertical_blank(dd_object*, uint32_t, void*)
{
    int32_t r;
    if (ddraw_call("WaitForVerticalBlank", "", &r))
        return r;
    backend().wait_vertical_blank();
    return DD_OK;
}

namespace {
// Aggregate initialisation is positional, so this order follows the members of dd_object_ops.
const dd_object_ops object_ops_table = {
    query_interface, release_object, enum_display_modes, set_cooperative_level,   set_display_mode,
    create_surface,  create_clipper, create_palette,     wait_for_vertical_blank,
};
} // namespace

// ---- Clipper and palette ----------------------------------------------------

static int32_t clipper_set_hwnd(dd_clipper* self, uint32_t, void* window)
{
    int32_t r;
    if (ddraw_call("SetHWnd", "", &r))
        return r;
    // The window is only stored; nothing here checks it.
    static_cast<standin_clipper*>(self)->window = window;
    return DD_OK;
}

static uint32_t release_clipper(dd_clipper* self)
{
    return release_counted(static_cast<standin_clipper*>(self), "clipper");
}

static int32_t palette_set_entries(dd_palette* self, uint32_t, int32_t start, int32_t count,
                                   const dd_palette_entry* entries)
{
    int32_t r;
    if (ddraw_call("SetEntries", "", &r))
        return r;
    // Written as count > 256 - start so that start + count is never computed. For example, start
    // 250 with count 10 is refused.
    if (!entries || start < 0 || count < 0 || start > 256 || count > 256 - start)
        return DDERR_INVALIDPARAMS;
    standin_palette* p = static_cast<standin_palette*>(self);
    for (int32_t i = 0; i < count; ++i) {
        p->rgb[(start + i) * 3] = entries[i].red;
        p->rgb[(start + i) * 3 + 1] = entries[i].green;
        p->rgb[(start + i) * 3 + 2] = entries[i].blue;
    }
    // Called after the copy, so a frame shown through this palette is drawn again with the new
    // colors.
    palette_changed(p);
    return DD_OK;
}

static uint32_t release_palette(dd_palette* self)
{
    return release_counted(static_cast<standin_palette*>(self), "palette");
}

namespace {
const dd_clipper_ops clipper_ops_table = {clipper_set_hwnd, release_clipper};
const dd_palette_ops palette_ops_table = {palette_set_entries, release_palette};
} // namespace

// ---- The library --------------------------------------------------------------

static int32_t directdraw_create(void*, dd_object** out, void*)
{
    int32_t r;
    if (ddraw_call("DirectDrawCreate", "", &r))
        return r;
    if (!out)
        return DDERR_INVALIDPARAMS;
    *out = new_object();
    return DD_OK;
}

// The name list ends with a null entry.
static const platform_export ddraw_exports[] = {
    {"DirectDrawCreate", reinterpret_cast<void (*)(void)>(directdraw_create)},
    {nullptr, nullptr},
};

// The exports are in place as soon as the platform library is loaded.
__attribute__((constructor)) static void register_ddraw(void)
{
    // The modes are filled before registration, so the list is in place before DirectDrawCreate
    // can be reached.
    use_default_modes();
    platform_register_library("DDRAW.DLL", ddraw_exports);
}

// ---- Control --------------------------------------------------------------------

void platform_ddraw_set_desktop(int32_t width, int32_t height, int32_t depth)
{
    display.desktop_width = width;
    display.desktop_height = height;
    display.desktop_depth = depth;
}

void platform_ddraw_set_modes(const platform_display_mode* modes, int32_t count)
{
    display.modes.clear();
    // At most 256 entries are kept; the rest are dropped. A null list or a count of 0 leaves no
    // modes, and then every SetDisplayMode answers DDERR_UNSUPPORTEDMODE.
    for (int32_t k = 0; modes && k < count && k < 256; ++k)
        display.modes.push_back(modes[k]);
}

void platform_ddraw_set_pitch_padding(int32_t bytes)
{
    // Rounded up to a multiple of 4: 5 becomes 8, 4 stays 4, and a negative value becomes 0.
    // row_pitch reads this when a surface is created, so surfaces that already exist keep their
    // pitch.
    display.pitch_padding = bytes < 0 ? 0 : (bytes + 3) & ~3;
}

void platform_ddraw_set_still_drawing(int32_t count)
{
    // A negative count is treated as 0.
    display.still_drawing = count < 0 ? 0 : count;
}

int32_t platform_ddraw_live_objects(void)
{
    return display.live_objects;
}

void platform_ddraw_reset(void)
{
    // The cooperative level, the display mode, the primary and the live count are left alone, so
    // objects that are still alive keep working.
    display.desktop_width = 1920;
    display.desktop_height = 1080;
    display.desktop_depth = 32;
    use_default_modes();
    display.pitch_padding = 0;
    display.still_drawing = 0;
    display.frame_count = 0;
    display.capture = true;
    display.frame.clear();
    display.frame_width = display.frame_height = 0;
}
