// Packing components into pixels of the screen depth and back. The device
// table holds the set of the current depth (none at 8 bits).
#include "graphics/color/palette.h"

#include <algorithm>

int32_t pack_rgb16(int32_t r, int32_t g, int32_t b)
{
    // Components are clamped to 0..255 and then cut to 5, 6 and 5 bits; (255, 128, 0) gives
    // 31*2048 + 32*32 + 0 = 64512.
    return (std::clamp(r, 0, 255) >> 3) * 2048 + (std::clamp(g, 0, 255) >> 2) * 32 + (std::clamp(b, 0, 255) >> 3);
}

int32_t pack_rgb16a(int32_t r, int32_t g, int32_t b, int32_t)
{
    return pack_rgb16(r, g, b);
}

int32_t pack_rgb32(int32_t r, int32_t g, int32_t b)
{
    return std::clamp(r, 0, 255) * 65536 + std::clamp(g, 0, 255) * 256 + std::clamp(b, 0, 255);
}

int32_t pack_rgbx32(int32_t r, int32_t g, int32_t b)
{
    // The top byte is set to 255 in unsigned arithmetic, so the result is negative as int32.
    return (int32_t)(0xFF000000u | (uint32_t)pack_rgb32(r, g, b));
}

int32_t pack_rgba32(int32_t r, int32_t g, int32_t b, int32_t a)
{
    // A negative alpha packs with no alpha byte, leaving the top byte 0.
    if (a < 0)
        return pack_rgb32(r, g, b);
    return (int32_t)((uint32_t)std::clamp(a, 0, 255) << 24 | (uint32_t)pack_rgb32(r, g, b));
}

static void store(int32_t* out, int32_t value)
{
    // A null pointer lets the caller skip that component.
    if (out)
        *out = value;
}

int32_t unpack_rgb16(int32_t v, int32_t* r, int32_t* g, int32_t* b)
{
    // The value is masked to 16 bits before the shift, so a sign bit cannot reach red; each 5-bit
    // field is scaled back up with low bits zero, giving at most 248.
    store(r, (int32_t)(((uint32_t)v & 0xFFFFu) >> 11) * 8);
    store(g, ((v >> 5) & 63) * 4);
    store(b, (v & 31) * 8);
    return 1;
}

int32_t unpack_rgb16a(int32_t v, int32_t* r, int32_t* g, int32_t* b, int32_t*)
{
    return unpack_rgb16(v, r, g, b);
}

int32_t unpack_rgb32(int32_t v, int32_t* r, int32_t* g, int32_t* b)
{
    store(r, (v >> 16) & 255);
    store(g, (v >> 8) & 255);
    store(b, v & 255);
    return 1;
}

int32_t unpack_rgba32(int32_t v, int32_t* r, int32_t* g, int32_t* b, int32_t* a)
{
    unpack_rgb32(v, r, g, b);
    store(a, (int32_t)((uint32_t)v >> 24));
    return 1;
}
