/*
 * Render-mode-2 fills and color replacements at 8, 16 and 32 bits, each exported function wrapping
 * one template. fill_run hands the run to mmx_fill_pixels, and replace_run rewrites matching
 * pixels a whole vector at a time. Both end with _mm_empty so that floating-point code may follow.
 */
#include "mmx/fill_replace_mmx.h"

#include "mmx/mmx_rows.h"

namespace {

template <typename P>
TRV_MMX_INLINE __m64 lanes_equal(__m64 a, __m64 b)
{
    if constexpr (sizeof(P) == 1)
        return _mm_cmpeq_pi8(a, b);
    else if constexpr (sizeof(P) == 2)
        return _mm_cmpeq_pi16(a, b);
    else
        return _mm_cmpeq_pi32(a, b);
}

template <typename P>
void fill_run(void* pixels, int32_t value, int32_t count)
{
    if (pixels == nullptr || count <= 0)
        return;
    mmx_fill_pixels<P>(pixels, static_cast<P>(static_cast<uint32_t>(value)), count);
    _mm_empty();
}

template <typename P>
void replace_run(graphic* g, int32_t from, int32_t to)
{
    if (g == nullptr || g->pixels == nullptr || g->pixel_count <= 0)
        return;
    uint8_t* p = static_cast<uint8_t*>(g->pixels);
    const P f = static_cast<P>(static_cast<uint32_t>(from));
    const P t = static_cast<P>(static_cast<uint32_t>(to));
    const __m64 match = mmx_spread<P>(f), with = mmx_spread<P>(t);
    // A group of eight pixels is 8 * sizeof(P) bytes, which is sizeof(P) vectors. A 13-pixel
    // 16-bit graphic therefore runs one group of two vectors, then 5 single pixels.
    const int64_t groups = g->pixel_count >> 3;
    for (int64_t n = 0; n < groups; ++n, p += 8 * sizeof(P)) {
        for (size_t k = 0; k < sizeof(P); ++k) {
            const __m64 v = mmx_load(p + 8 * k);
            // keep_where keeps its second argument under all-ones lanes, so matched lanes take the
            // replacement and all other lanes keep the loaded pixel.
            mmx_store(p + 8 * k, mmx_keep_where(lanes_equal<P>(v, match), with, v));
        }
    }
    // The tail pixels are read and written with memcpy, which works at any alignment.
    for (int32_t i = 0; i < (g->pixel_count & 7); ++i, p += sizeof(P)) {
        P v;
        memcpy(&v, p, sizeof v);
        if (v == f)
            memcpy(p, &t, sizeof t);
    }
    _mm_empty();
}

} // namespace

void fill8_mmx(void* pixels, int32_t value, int32_t count)
{
    fill_run<uint8_t>(pixels, value, count);
}
void fill16_mmx(void* pixels, int32_t value, int32_t count)
{
    fill_run<uint16_t>(pixels, value, count);
}
void fill32_mmx(void* pixels, int32_t value, int32_t count)
{
    fill_run<uint32_t>(pixels, value, count);
}

void replace_color8_mmx(graphic* g, int32_t from, int32_t to)
{
    replace_run<uint8_t>(g, from, to);
}
void replace_color16_mmx(graphic* g, int32_t from, int32_t to)
{
    replace_run<uint16_t>(g, from, to);
}
void replace_color32_mmx(graphic* g, int32_t from, int32_t to)
{
    replace_run<uint32_t>(g, from, to);
}
