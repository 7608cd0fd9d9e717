// Surfaces of the display stand-in: pixels in memory (a primary shows the
// display's own memory), lock and unlock, color fills, copies, flips,
// lost surfaces and busy presents.
#include <stdio.h>
#include <string.h>

#include "platform/display/ddraw_internal.h"

namespace {
// Declared ahead so make_surface can point each surface at the table defined at the end of the
// file.
extern const dd_surface_ops surface_ops_table;
}

// Bytes per row. For example, 640 pixels at 16 bits with padding 8 gives 640 * 2 + 8 = 1288.
static int32_t row_pitch(int32_t width, int32_t depth)
{
    return width * (depth / 8) + display.pitch_padding;
}

// Each surface counts one live object from here on. The caller sets pixels: own storage for an
// offscreen surface, the display's memory for a primary.
static standin_surface* make_surface(int32_t width, int32_t height, int32_t depth, bool system_memory)
{
    standin_surface* s = new standin_surface();
    s->ops = &surface_ops_table;
    s->system_memory = system_memory;
    s->width = width;
    s->height = height;
    s->depth = depth;
    s->pitch = row_pitch(width, depth);
    s->references = 1;
    ++display.live_objects;
    return s;
}

standin_surface* new_surface(int32_t width, int32_t height, int32_t depth, bool system_memory)
{
    standin_surface* s = make_surface(width, height, depth, system_memory);
    // Zero-filled, pitch times height bytes.
    s->storage.assign((size_t)s->pitch * (size_t)height, 0);
    s->pixels = s->storage.data();
    return s;
}

standin_surface* new_primary(bool system_memory, bool with_backbuffer)
{
    int32_t width, height, depth;
    current_display_mode(&width, &height, &depth);
    standin_surface* p = make_surface(width, height, depth, system_memory);
    p->primary = true;
    size_t bytes = (size_t)p->pitch * (size_t)height;
    // The display's memory is reused when its size and pitch match, so a primary made again in the
    // same mode shows what the last one left. Otherwise the memory is cleared to zeros.
    if (display.memory.size() != bytes || display.pitch != p->pitch)
        display.memory.assign(bytes, 0);
    display.pitch = p->pitch;
    // The primary has no storage of its own. Its pixels point into display.memory, whose buffer
    // Flip trades with the back buffer's.
    p->pixels = display.memory.data();
    display.primary = p;
    if (with_backbuffer) {
        // The back buffer matches the primary's size and depth, has its own zeroed storage and
        // becomes last_back.
        standin_surface* back = new_surface(width, height, depth, system_memory);
        back->backbuffer = true;
        back->chain_owner = p;
        p->attached = back;
        display.last_back = back;
    }
    return p;
}

static const char* surface_name(const standin_surface* s)
{
    // Used in log details. "back" is any surface that is neither the primary nor a chain's back
    // buffer.
    return s->primary ? "primary" : (s->backbuffer ? "backbuffer" : "back");
}

// ---- Lock -------------------------------------------------------------------------

static int32_t lock(dd_surface* self, const dd_rect*, dd_surface_desc* desc, uint32_t, void*)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("Lock", surface_name(s), &r))
        return r;
    // Checks run in order: missing description, lost, already locked. A second Lock before Unlock
    // answers DDERR_SURFACEBUSY.
    if (!desc)
        return DDERR_INVALIDPARAMS;
    if (s->lost)
        return DDERR_SURFACELOST;
    if (s->locked)
        return DDERR_SURFACEBUSY;
    // The rectangle is ignored: the pointer always addresses the first pixel, and the caller steps
    // rows by pitch.
    s->locked = true;
    desc->flags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->width = s->width;
    desc->height = s->height;
    desc->pitch = s->pitch;
    desc->bit_count = s->depth;
    // A primary's pointer addresses display.memory's buffer, which Flip hands to the back buffer,
    // so it is not to be kept across a flip.
    desc->pixels = s->pixels;
    return DD_OK;
}

static int32_t unlock(dd_surface* self, const dd_rect*)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("Unlock", surface_name(s), &r))
        return r;
    // Unlock without a Lock answers DDERR_INVALIDPARAMS. The rectangle is ignored here as well.
    if (!s->locked)
        return DDERR_INVALIDPARAMS;
    s->locked = false;
    return DD_OK;
}

// ---- Blits --------------------------------------------------------------------------

static dd_rect whole(const standin_surface* s)
{
    return {0, 0, s->width, s->height};
}

// An empty or inverted rectangle is invalid; for example, {5, 0, 5, 10} has zero width.
static bool rect_valid(const dd_rect& r)
{
    return r.left < r.right && r.top < r.bottom;
}

// The overlap may be empty (right at or left of left), and then the loops that use it do nothing.
static dd_rect intersect(const dd_rect& a, const dd_rect& b)
{
    return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
            a.bottom < b.bottom ? a.bottom : b.bottom};
}

// Writes one byte at 8 bits, the low two bytes at 16, and four bytes otherwise. Callers pass only
// points already clipped to the surface.
static void put_pixel(standin_surface* s, int32_t x, int32_t y, uint32_t value)
{
    uint8_t* p = s->pixels + (size_t)y * (size_t)s->pitch + (size_t)x * (size_t)(s->depth / 8);
    switch (s->depth) {
    case 8: *p = (uint8_t)value; break;
    case 16: memcpy(p, &value, 2); break; // little endian: the low half
    default: memcpy(p, &value, 4); break;
    }
}

// Reads depth/8 bytes into the low end of a zeroed value, so a 16-bit pixel comes back with its
// high half 0.
static uint32_t get_pixel(const standin_surface* s, int32_t x, int32_t y)
{
    const uint8_t* p = s->pixels + (size_t)y * (size_t)s->pitch + (size_t)x * (size_t)(s->depth / 8);
    uint32_t value = 0;
    memcpy(&value, p, (size_t)(s->depth / 8));
    return value;
}

// A present onto the primary may be refused while the display is busy.
static bool busy_present(const standin_surface* dst)
{
    // Only presents onto the primary are refused. Each refusal uses up one count: with a count of
    // 2, the next two presents fail and the third goes through.
    if (!dst->primary || display.still_drawing <= 0)
        return false;
    --display.still_drawing;
    return true;
}

static int32_t blt(dd_surface* self, const dd_rect* dst_rect, dd_surface* source, const dd_rect* src_rect,
                   uint32_t flags, const dd_blt_fx* fx)
{
    standin_surface* dst = static_cast<standin_surface*>(self);
    standin_surface* src = static_cast<standin_surface*>(source);
    char details[48];
    if (flags & DDBLT_COLORFILL)
        snprintf(details, sizeof details, "fill %s %u", surface_name(dst), fx ? fx->fill_color : 0u);
    else
        snprintf(details, sizeof details, "%s->%s", src ? surface_name(src) : "none", surface_name(dst));
    int32_t r;
    if (ddraw_call("Blt", details, &r))
        return r;
    // Lost is checked before locked, so a surface that is both answers DDERR_SURFACELOST.
    if (dst->lost || (src && src->lost))
        return DDERR_SURFACELOST;
    if (dst->locked || (src && src->locked))
        return DDERR_SURFACEBUSY;
    // A null destination rectangle means the whole surface. The rectangle is validated before
    // clipping, so one lying wholly outside the surface passes and then draws nothing.
    dd_rect d = dst_rect ? *dst_rect : whole(dst);
    if (!rect_valid(d))
        return DDERR_INVALIDRECT;
    dd_rect shown = intersect(d, whole(dst));
    // A fill writes the raw value at the surface's depth, clipped to the surface. It is never
    // refused as busy and is not counted as a frame, even on the primary.
    if (flags & DDBLT_COLORFILL) {
        if (!fx)
            return DDERR_INVALIDPARAMS;
        for (int32_t y = shown.top; y < shown.bottom; ++y)
            for (int32_t x = shown.left; x < shown.right; ++x)
                put_pixel(dst, x, y, fx->fill_color);
        return DD_OK;
    }
    // There is no format conversion: both depths must match.
    if (!src || src->depth != dst->depth)
        return DDERR_INVALIDPARAMS;
    // The source rectangle is clipped to the source before it is checked, so one lying wholly off
    // the surface answers DDERR_INVALIDRECT.
    dd_rect s = src_rect ? intersect(*src_rect, whole(src)) : whole(src);
    if (!rect_valid(s))
        return DDERR_INVALIDRECT;
    // Checked only after every argument check, so an invalid call does not use up a busy answer.
    if (busy_present(dst))
        return DDERR_WASSTILLDRAWING;
    // Nearest source pixel for every destination pixel (a stretch when the
    // rectangles differ in size).
    const int64_t dw = (int64_t)d.right - d.left, dh = (int64_t)d.bottom - d.top;
    const int64_t sw = (int64_t)s.right - s.left, sh = (int64_t)s.bottom - s.top;
    // A copy within one surface takes the pixel loop below instead, since memcpy's regions must
    // not overlap.
    if (dw == sw && dh == sh && src != dst) {
        // Same size from another surface, as every present is: whole rows.
        const size_t bytes = (size_t)(dst->depth / 8);
        const size_t row_bytes = (size_t)(shown.right - shown.left) * bytes;
        // row_bytes is 0 when the clipped area is empty, and then no row is copied.
        for (int32_t y = shown.top; y < shown.bottom && row_bytes > 0; ++y) {
            // Clipping shifts the source start. If d.left is -10, shown.left is 0 and each row
            // starts 10 pixels into the source rectangle.
            const int32_t sx = s.left + (shown.left - d.left), sy = s.top + (y - d.top);
            memcpy(dst->pixels + (size_t)y * (size_t)dst->pitch + (size_t)shown.left * bytes,
                   src->pixels + (size_t)sy * (size_t)src->pitch + (size_t)sx * bytes, row_bytes);
        }
        // Only the clipped area is passed as the part of the display shown.
        if (dst->primary)
            capture_frame(&shown);
        return DD_OK;
    }
    for (int32_t y = shown.top; y < shown.bottom; ++y) {
        // Nearest pixel by truncation. Stretching 100 source rows onto 200 from d.top 0,
        // destination row 101 reads source row 101 * 100 / 200 = 50.
        int32_t sy = s.top + (int32_t)(((int64_t)y - d.top) * sh / dh);
        for (int32_t x = shown.left; x < shown.right; ++x)
            put_pixel(dst, x, y, get_pixel(src, s.left + (int32_t)(((int64_t)x - d.left) * sw / dw), sy));
    }
    if (dst->primary)
        capture_frame(&shown);
    return DD_OK;
}

static int32_t blt_fast(dd_surface* self, int32_t x, int32_t y, dd_surface* source, const dd_rect* src_rect, uint32_t)
{
    standin_surface* dst = static_cast<standin_surface*>(self);
    standin_surface* src = static_cast<standin_surface*>(source);
    char details[64];
    snprintf(details, sizeof details, "%s->%s %d %d", src ? surface_name(src) : "none", surface_name(dst), x, y);
    int32_t r;
    if (ddraw_call("BltFast", details, &r))
        return r;
    // Unlike Blt, the depth check comes before the lost and locked checks here.
    if (!src || src->depth != dst->depth)
        return DDERR_INVALIDPARAMS;
    if (dst->lost || src->lost)
        return DDERR_SURFACELOST;
    if (dst->locked || src->locked)
        return DDERR_SURFACEBUSY;
    dd_rect s = src_rect ? *src_rect : whole(src);
    // The destination takes the source's size at (x, y). Source {0, 0, 32, 16} at (100, 50) covers
    // {100, 50, 132, 66}.
    dd_rect d = {x, y, x + (s.right - s.left), y + (s.bottom - s.top)};
    // Nothing is clipped: the whole rectangle must fit, as without a clipper.
    if (!rect_valid(s) || s.left < 0 || s.top < 0 || s.right > src->width || s.bottom > src->height || d.left < 0 ||
        d.top < 0 || d.right > dst->width || d.bottom > dst->height)
        return DDERR_INVALIDRECT;
    if (busy_present(dst))
        return DDERR_WASSTILLDRAWING;
    const size_t bytes = (size_t)(s.right - s.left) * (size_t)(src->depth / 8);
    for (int32_t row = 0; row < s.bottom - s.top; ++row)
        memcpy(dst->pixels + (size_t)(d.top + row) * (size_t)dst->pitch + (size_t)d.left * (size_t)(dst->depth / 8),
               src->pixels + (size_t)(s.top + row) * (size_t)src->pitch + (size_t)s.left * (size_t)(src->depth / 8),
               bytes);
    if (dst->primary)
        capture_frame(nullptr);
    return DD_OK;
}

static int32_t flip(dd_surface* self, dd_surface*, uint32_t)
{
    standin_surface* p = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("Flip", surface_name(p), &r))
        return r;
    // Only a primary made with a back buffer can flip.
    if (!p->primary || !p->attached)
        return DDERR_NOTFLIPPABLE;
    standin_surface* back = p->attached;
    if (p->lost || back->lost)
        return DDERR_SURFACELOST;
    if (p->locked || back->locked)
        return DDERR_SURFACEBUSY;
    if (busy_present(p))
        return DDERR_WASSTILLDRAWING;
    // The back buffer's memory becomes the display's, and the other way round.
    display.memory.swap(back->storage);
    // Both pointers are taken again because the buffers changed owners.
    p->pixels = display.memory.data();
    back->pixels = back->storage.data();
    capture_frame(nullptr);
    return DD_OK;
}

// ---- Attachments, restore, clipper, palette, DC ------------------------------------------

static int32_t get_attached_surface(dd_surface* self, const uint32_t* caps, dd_surface** out)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("GetAttachedSurface", surface_name(s), &r))
        return r;
    // Only a request for the back buffer is answered. It comes with an added reference, which the
    // caller must release.
    if (!caps || !out || !(*caps & DDSCAPS_BACKBUFFER))
        return DDERR_INVALIDPARAMS;
    if (!s->attached)
        return DDERR_NOTFLIPPABLE;
    ++s->attached->references;
    *out = s->attached;
    return DD_OK;
}

static void destroy(standin_surface* s);

static int32_t delete_attached_surface(dd_surface* self, uint32_t, dd_surface* attached)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("DeleteAttachedSurface", surface_name(s), &r))
        return r;
    standin_surface* back = s->attached;
    // The argument is only validated. The back buffer always stays attached, and every call past
    // this check fails.
    if (!back || (attached && attached != back))
        return DDERR_INVALIDPARAMS;
    // A flip chain's back buffer came with its primary and stays with it.
    return DDERR_IMPLICITLYCREATED;
}

static int32_t restore(dd_surface* self)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("Restore", surface_name(s), &r))
        return r;
    // Restoring a surface that is not lost succeeds and changes nothing. For a primary, the memory
    // cleared is the display's own.
    if (s->lost) {
        s->lost = false;
        memset(s->pixels, 0, (size_t)s->pitch * (size_t)s->height); // what it held is gone
    }
    return DD_OK;
}

// A surface holds a reference to the clipper or palette attached to it.
template <typename Record>
static void attach(Record** slot, Record* record)
{
    // The new record's count is raised before the old one is released, so setting the same clipper
    // or palette again never lets it reach 0. Passing null detaches the current one.
    if (record)
        ++record->references;
    if (*slot)
        (*slot)->ops->release(*slot);
    *slot = record;
}

static int32_t set_clipper(dd_surface* self, dd_clipper* clipper)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("SetClipper", surface_name(s), &r))
        return r;
    attach(&s->clipper, static_cast<standin_clipper*>(clipper));
    return DD_OK;
}

static int32_t set_palette(dd_surface* self, dd_palette* palette)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("SetPalette", surface_name(s), &r))
        return r;
    // Checked before attaching, so a surface that is not 8-bit keeps whatever palette it had.
    if (s->depth != 8)
        return DDERR_INVALIDPARAMS;
    attach(&s->palette, static_cast<standin_palette*>(palette));
    return DD_OK;
}

static int32_t get_dc(dd_surface* self, void** dc)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("GetDC", surface_name(s), &r))
        return r;
    if (!dc)
        return DDERR_INVALIDPARAMS;
    *dc = s;
    return DD_OK;
}

static int32_t release_dc(dd_surface* self, void* dc)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    int32_t r;
    if (ddraw_call("ReleaseDC", surface_name(s), &r))
        return r;
    return dc == s ? DD_OK : DDERR_INVALIDPARAMS;
}

static void destroy(standin_surface* s)
{
    // Destroying a primary destroys its back buffer too, even while references from
    // GetAttachedSurface are still held.
    if (s->attached) {
        // The chain goes with its primary, however many references it had.
        standin_surface* back = s->attached;
        s->attached = nullptr;
        // Cleared first so the back buffer's own destroy does not reach back into the primary that
        // is being destroyed.
        back->chain_owner = nullptr;
        destroy(back);
    }
    // A back buffer destroyed on its own detaches from its primary, after which Flip answers
    // DDERR_NOTFLIPPABLE.
    if (s->chain_owner)
        s->chain_owner->attached = nullptr;
    // Gives back the references that attach took.
    if (s->clipper)
        s->clipper->ops->release(s->clipper);
    if (s->palette)
        s->palette->ops->release(s->palette);
    // Clearing these lets CreateSurface make a new primary, and keeps platform_ddraw_lose_surface
    // from reaching a deleted surface.
    if (display.primary == s)
        display.primary = nullptr;
    if (display.last_back == s)
        display.last_back = nullptr;
    delete s;
    --display.live_objects;
}

static uint32_t release(dd_surface* self)
{
    standin_surface* s = static_cast<standin_surface*>(self);
    // Failures injected on Release are ignored here, as for the other objects.
    ddraw_call("Release", surface_name(s), nullptr);
    if (--s->references > 0)
        return (uint32_t)s->references;
    destroy(s);
    return 0;
}

namespace {
// Positional, so this order follows the members of dd_surface_ops.
const dd_surface_ops surface_ops_table = {
    lock,        unlock,      blt,    blt_fast,   flip,    get_attached_surface, delete_attached_surface, restore,
    set_clipper, set_palette, get_dc, release_dc, release,
};
} // namespace

void platform_ddraw_lose_surface(int32_t which)
{
    // Any value other than 0 picks last_back. Nothing happens when there is no such surface, and
    // the mark lasts until Restore.
    standin_surface* s = which == 0 ? display.primary : display.last_back;
    if (s)
        s->lost = true;
}
