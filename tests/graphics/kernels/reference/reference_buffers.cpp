// The model on raw pixel buffers: copied into pictures, run, copied back.
#include <string.h>

#include "reference_model.h"

namespace ref {

namespace {

picture read_buffer(const pixel_buffer& buf, int32_t bytes_per_pixel)
{
    picture p;
    p.width = buf.width;
    p.height = buf.height;
    p.px.assign((size_t)buf.width * (size_t)buf.height, 0);
    const uint8_t* base = static_cast<const uint8_t*>(buf.bytes);
    for (int32_t y = 0; y < buf.height; ++y)
        for (int32_t x = 0; x < buf.width; ++x) {
            // v starts at 0 so that at 8 and 16 bits the high bytes memcpy leaves alone read as
            // zero.
            uint32_t v = 0;
            // Offsets are widened to 64 bits before y * pitch; the bytes between width *
            // bytes_per_pixel and pitch are neither read nor written.
            memcpy(&v, base + (int64_t)y * buf.pitch + (int64_t)x * bytes_per_pixel, (size_t)bytes_per_pixel);
            p.at(x, y) = v;
        }
    return p;
}

void write_buffer(const picture& p, const pixel_buffer& buf, int32_t bytes_per_pixel)
{
    uint8_t* base = static_cast<uint8_t*>(buf.bytes);
    for (int32_t y = 0; y < buf.height; ++y)
        for (int32_t x = 0; x < buf.width; ++x) {
            const uint32_t v = p.at(x, y);
            memcpy(base + (int64_t)y * buf.pitch + (int64_t)x * bytes_per_pixel, &v, (size_t)bytes_per_pixel);
        }
}

} // namespace

void put_buffers(const put_mode& mode, const put_rect& rect, const pixel_buffer& src, const pixel_buffer& dst)
{
    // 1, 2 or 4 bytes per pixel for depths 8, 16 and 32.
    const int32_t bpp = mode.depth / 8;
    picture d = read_buffer(dst, bpp);
    // Buffers starting at the same address become one picture passed as both source and
    // destination, so put_run's visit order decides what an overlapping blit reads, as on the real
    // buffers.
    if (src.bytes == dst.bytes) {
        put_run(mode, rect, &d, &d);
    } else {
        const picture s = read_buffer(src, bpp);
        put_run(mode, rect, &s, &d);
    }
    // Every pixel of dst is written back, those outside rect with the values just read.
    write_buffer(d, dst, bpp);
}

} // namespace ref
