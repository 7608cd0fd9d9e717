// The plain routines step four pixels at a time, the render-mode-2 ones
// eight pixels with 64-bit MMX moves; both then finish the row pixel by
// pixel. The pixels are the same either way.
#include "glyph_copy.h"

#include <mmintrin.h>
#include <string.h>

namespace {

// Rows are stepped by each graphic's width in pixels. Pixels are copied four at a time, then the
// last zero to three one by one; for example, a width of 7 gives one block of four and then three
// single pixels.
template <typename Pixel>
void copy_plain(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p)
{
    const Pixel* from = (const Pixel*)src->pixels + (size_t)p->src_y * src->width + p->src_x;
    Pixel* to = (Pixel*)dst->pixels + (size_t)p->dst_y * dst->width + p->dst_x;
    for (int32_t row = 0; row < p->height; ++row) {
        int32_t x = 0;
        for (; x + 4 <= p->width; x += 4) {
            to[x] = from[x];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x + 2];
            to[x + 3] = from[x + 3];
        }
        for (; x < p->width; ++x)
            to[x] = from[x];
        from += src->width;
        to += dst->width;
    }
}

template <typename Pixel>
void copy_mmx(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p)
{
    // This gives 8 pixels for 8-bit maps, 4 for 16-bit and 2 for 32-bit.
    constexpr int32_t per_move = (int32_t)(8 / sizeof(Pixel)); // pixels in one 64-bit move
    const uint8_t* from = (const uint8_t*)src->pixels + ((size_t)p->src_y * src->width + p->src_x) * sizeof(Pixel);
    uint8_t* to = (uint8_t*)dst->pixels + ((size_t)p->dst_y * dst->width + p->dst_x) * sizeof(Pixel);
    const size_t row_bytes = (size_t)p->width * sizeof(Pixel);
    for (int32_t row = 0; row < p->height; ++row) {
        size_t done = 0;
        // Each step of x copies eight pixels as 8/per_move moves of 8 bytes; for example, 32-bit
        // pixels take four moves, or 32 bytes.
        for (int32_t x = 0; x + 8 <= p->width; x += 8) {
            for (int32_t part = 0; part < 8 / per_move; ++part) {
                __m64 v;
                // Copying through memcpy makes no alignment demand on either pixel pointer.
                memcpy(&v, from + done, 8);
                memcpy(to + done, &v, 8);
                done += 8;
            }
        }
        // After the 8-pixel blocks, one 4-pixel block is copied if at least four pixels remain,
        // then the rest. For example, an 8-bit row of 15 pixels splits into 8, 4 and 3.
        if (row_bytes - done >= 4 * sizeof(Pixel)) {
            memcpy(to + done, from + done, 4 * sizeof(Pixel));
            done += 4 * sizeof(Pixel);
        }
        if (done < row_bytes)
            memcpy(to + done, from + done, row_bytes - done);
        from += (size_t)src->width * sizeof(Pixel);
        to += (size_t)dst->width * sizeof(Pixel);
    }
    // Clears the MMX state after the copy, so floating-point code that runs later is not
    // disturbed.
    _mm_empty();
}

} // namespace

void glyph_copy8(struct graphic* d, const struct graphic* s, const struct glyph_copy_params* p)
{
    copy_plain<uint8_t>(d, s, p);
}
void glyph_copy16(struct graphic* d, const struct graphic* s, const struct glyph_copy_params* p)
{
    copy_plain<uint16_t>(d, s, p);
}
void glyph_copy32(struct graphic* d, const struct graphic* s, const struct glyph_copy_params* p)
{
    copy_plain<uint32_t>(d, s, p);
}
void glyph_copy8_mmx(struct graphic* d, const struct graphic* s, const struct glyph_copy_params* p)
{
    copy_mmx<uint8_t>(d, s, p);
}
void glyph_copy16_mmx(struct graphic* d, const struct graphic* s, const struct glyph_copy_params* p)
{
    copy_mmx<uint16_t>(d, s, p);
}
void glyph_copy32_mmx(struct graphic* d, const struct graphic* s, const struct glyph_copy_params* p)
{
    copy_mmx<uint32_t>(d, s, p);
}

glyph_copy_routine choose_glyph_copy(int32_t depth, int32_t render_mode)
{
    // Render mode 2 selects the 64-bit routines and any other mode the plain ones; callers must
    // check for null.
    const bool mmx = render_mode == 2;
    switch (depth) {
    case 8: return mmx ? glyph_copy8_mmx : glyph_copy8;
    case 16: return mmx ? glyph_copy16_mmx : glyph_copy16;
    case 32: return mmx ? glyph_copy32_mmx : glyph_copy32;
    default: return nullptr;
    }
}
