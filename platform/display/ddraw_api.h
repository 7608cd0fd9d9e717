// The display interface the graphics module drives: a DirectDraw 7 style
// object model in our own declarations. A library called "DDRAW.DLL" exports
// "DirectDrawCreate"; the object it makes creates surfaces, a clipper and a
// palette. Every object is a record whose first field points at its table of
// operations, and every operation returns a result code (0 = success).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Result codes the module tells apart.
#define DD_OK 0
#define DDERR_UNSUPPORTED ((int32_t)0x80004001)
#define DDERR_NOINTERFACE ((int32_t)0x80004002)
#define DDERR_GENERIC ((int32_t)0x80004005)
#define DDERR_OUTOFMEMORY ((int32_t)0x8007000E)
#define DDERR_INVALIDPARAMS ((int32_t)0x80070057)
#define DDERR_INVALIDOBJECT ((int32_t)0x88760082)
#define DDERR_INVALIDRECT ((int32_t)0x88760096)
#define DDERR_NOCOOPERATIVELEVELSET ((int32_t)0x887600D4)
#define DDERR_NOEXCLUSIVEMODE ((int32_t)0x887600E1)
#define DDERR_OUTOFVIDEOMEMORY ((int32_t)0x8876017C)
#define DDERR_SURFACEBUSY ((int32_t)0x887601AE)
#define DDERR_SURFACELOST ((int32_t)0x887601C2)
#define DDERR_WASSTILLDRAWING ((int32_t)0x8876021C)
#define DDERR_PRIMARYSURFACEALREADYEXISTS ((int32_t)0x88760234)
#define DDERR_NOPALETTEATTACHED ((int32_t)0x8876023C)
#define DDERR_NOTFLIPPABLE ((int32_t)0x88760246)
#define DDERR_IMPLICITLYCREATED ((int32_t)0x8876024C)
#define DDERR_UNSUPPORTEDMODE ((int32_t)0x8876024E)

// Cooperative levels.
#define DDSCL_FULLSCREEN 0x1u
#define DDSCL_ALLOWREBOOT 0x2u
#define DDSCL_NORMAL 0x8u
#define DDSCL_EXCLUSIVE 0x10u
#define DDSCL_ALLOWMODEX 0x40u

// Which fields of a surface description are meaningful.
#define DDSD_CAPS 0x1u
#define DDSD_HEIGHT 0x2u
#define DDSD_WIDTH 0x4u
#define DDSD_PITCH 0x8u
#define DDSD_BACKBUFFERCOUNT 0x20u
#define DDSD_REFRESHRATE 0x40000u
#define DDSD_PIXELFORMAT 0x1000u

// Surface capabilities.
#define DDSCAPS_BACKBUFFER 0x4u
#define DDSCAPS_COMPLEX 0x8u
#define DDSCAPS_FLIP 0x10u
#define DDSCAPS_OFFSCREENPLAIN 0x40u
#define DDSCAPS_PRIMARYSURFACE 0x200u
#define DDSCAPS_SYSTEMMEMORY 0x800u
#define DDSCAPS_VIDEOMEMORY 0x4000u

#define DDBLT_COLORFILL 0x400u
#define DDBLT_WAIT 0x1000000u
#define DDLOCK_WAIT 0x1u
#define DDLOCK_NOSYSLOCK 0x800u
#define DDFLIP_WAIT 0x1u
#define DDWAITVB_BLOCKBEGIN 0x1u
#define DDEDM_REFRESHRATES 0x1u
#define DDPCAPS_8BIT 0x4u
#define DDPCAPS_ALLOW256 0x40u

// EnumDisplayModes callbacks return one of these.
#define DDENUMRET_CANCEL 0
#define DDENUMRET_OK 1

// The interface asked of the first object.
#define DD_INTERFACE_DIRECTDRAW7 7

struct dd_rect {
    int32_t left, top, right, bottom; // right and bottom exclusive
};

struct dd_surface_desc {
    uint32_t flags; // DDSD_*
    int32_t width, height;
    int32_t pitch; // bytes from one row to the next (lock)
    int32_t backbuffer_count;
    int32_t refresh_rate; // display modes
    int32_t bit_count;    // pixel format
    void* pixels;         // lock
    uint32_t caps;        // DDSCAPS_*
};

struct dd_blt_fx {
    uint32_t fill_color;
};

struct dd_palette_entry {
    uint8_t red, green, blue, flags;
};

struct dd_object;
struct dd_surface;
struct dd_clipper;
struct dd_palette;

typedef int32_t (*dd_enum_modes_callback)(const struct dd_surface_desc* mode, void* context);

struct dd_object_ops {
    int32_t (*query_interface)(struct dd_object* self, int32_t interface_id, struct dd_object** out);
    uint32_t (*release)(struct dd_object* self);
    int32_t (*enum_display_modes)(struct dd_object* self, uint32_t flags, const struct dd_surface_desc* filter,
                                  void* context, dd_enum_modes_callback callback);
    int32_t (*set_cooperative_level)(struct dd_object* self, void* window, uint32_t flags);
    int32_t (*set_display_mode)(struct dd_object* self, int32_t width, int32_t height, int32_t bpp, int32_t rate,
                                uint32_t flags);
    int32_t (*create_surface)(struct dd_object* self, struct dd_surface_desc* desc, struct dd_surface** out,
                              void* outer);
    int32_t (*create_clipper)(struct dd_object* self, uint32_t flags, struct dd_clipper** out, void* outer);
    int32_t (*create_palette)(struct dd_object* self, uint32_t flags, const struct dd_palette_entry* entries,
                              struct dd_palette** out, void* outer);
    int32_t (*wait_for_vertical_blank)(struct dd_object* self, uint32_t flags, void* event);
};

struct dd_surface_ops {
    int32_t (*lock)(struct dd_surface* self, const struct dd_rect* rect, struct dd_surface_desc* desc, uint32_t flags,
                    void* event);
    int32_t (*unlock)(struct dd_surface* self, const struct dd_rect* rect);
    // Color fill (source null, fx given) or copy, stretching when the
    // rectangles differ in size; null rectangles mean whole surfaces.
    int32_t (*blt)(struct dd_surface* self, const struct dd_rect* dst_rect, struct dd_surface* src,
                   const struct dd_rect* src_rect, uint32_t flags, const struct dd_blt_fx* fx);
    int32_t (*blt_fast)(struct dd_surface* self, int32_t x, int32_t y, struct dd_surface* src,
                        const struct dd_rect* src_rect, uint32_t flags);
    int32_t (*flip)(struct dd_surface* self, struct dd_surface* target, uint32_t flags);
    int32_t (*get_attached_surface)(struct dd_surface* self, const uint32_t* caps, struct dd_surface** out);
    int32_t (*delete_attached_surface)(struct dd_surface* self, uint32_t flags, struct dd_surface* attached);
    int32_t (*restore)(struct dd_surface* self);
    int32_t (*set_clipper)(struct dd_surface* self, struct dd_clipper* clipper);
    int32_t (*set_palette)(struct dd_surface* self, struct dd_palette* palette);
    int32_t (*get_dc)(struct dd_surface* self, void** dc);
    int32_t (*release_dc)(struct dd_surface* self, void* dc);
    uint32_t (*release)(struct dd_surface* self);
};

struct dd_clipper_ops {
    int32_t (*set_hwnd)(struct dd_clipper* self, uint32_t flags, void* window);
    uint32_t (*release)(struct dd_clipper* self);
};

struct dd_palette_ops {
    int32_t (*set_entries)(struct dd_palette* self, uint32_t flags, int32_t start, int32_t count,
                           const struct dd_palette_entry* entries);
    uint32_t (*release)(struct dd_palette* self);
};

struct dd_object {
    const struct dd_object_ops* ops;
};
struct dd_surface {
    const struct dd_surface_ops* ops;
};
struct dd_clipper {
    const struct dd_clipper_ops* ops;
};
struct dd_palette {
    const struct dd_palette_ops* ops;
};

// The library's one export, "DirectDrawCreate".
typedef int32_t (*dd_create_function)(void* device, struct dd_object** out, void* outer);

#ifdef __cplusplus
}
#endif
