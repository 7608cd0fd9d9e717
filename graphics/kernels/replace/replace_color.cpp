/*
 * Replaces, in place, every pixel equal to from with to, at the pixel width of the graphic's own
 * depth. replace_by_depth picks the 8-, 16- or 32-bit kernel from the set it is handed, either the
 * plain set or the MMX set. Each plain kernel runs one shared loop over pixel_count pixels.
 */
#include "replace/replace_color.h"

#include "mmx/fill_replace_mmx.h"

namespace {

template <typename Pixel>
void replace_pixels(graphic* g, int64_t from, int32_t to)
{
    // A null graphic or null pixel buffer returns with nothing written.
    if (g == nullptr || g->pixels == nullptr)
        return;
    Pixel* p = static_cast<Pixel*>(g->pixels);
    // to is cut to the pixel width, so at 8 bits a to of 0x1234 writes 0x34.
    const Pixel value = static_cast<Pixel>(static_cast<uint32_t>(to));
    for (int32_t i = 0; i < g->pixel_count; ++i)
        if (p[i] == from)
            p[i] = value;
}

void replace_by_depth(graphic* g, int32_t from, int32_t to, replace_color_kernel k8, replace_color_kernel k16,
                      replace_color_kernel k32)
{
    if (g == nullptr)
        return;
    switch (g->depth) {
    case 8: k8(g, from, to); break;
    case 16: k16(g, from, to); break;
    case 32: k32(g, from, to); break;
    default: break; // no graphic has another depth; draw nothing
    }
}

} // namespace

// The comparison is made on the whole argument: a pixel read unsigned never
// equals a from outside its range.
void replace_color8(graphic* g, int32_t from, int32_t to)
{
    replace_pixels<uint8_t>(g, from, to);
}
void replace_color16(graphic* g, int32_t from, int32_t to)
{
    replace_pixels<uint16_t>(g, from, to);
}
void replace_color32(graphic* g, int32_t from, int32_t to)
{
    // A 32-bit pixel widened to int64_t runs 0..2^32-1. Casting from to uint32_t lets a from of -1
    // match the pixel 0xFFFFFFFF.
    replace_pixels<uint32_t>(g, static_cast<uint32_t>(from), to);
}

void replace_color_by_depth(graphic* g, int32_t from, int32_t to)
{
    replace_by_depth(g, from, to, replace_color8, replace_color16, replace_color32);
}

void replace_color_by_depth_mmx(graphic* g, int32_t from, int32_t to)
{
    replace_by_depth(g, from, to, replace_color8_mmx, replace_color16_mmx, replace_color32_mmx);
}
