// Runs of pixels moved with 64-bit stores: a fill of one value and a copy,
// eight pixels per group and the last count AND 7 one at a time. Forced
// inline; the routine that uses them empties the MMX state at its end.
#pragma once

#include <stdint.h>

#include "mmx/mmx_lanes.h"

// A value in every lane of a vector of P pixels.
template <typename P>
TRV_MMX_INLINE __m64 mmx_spread(P v)
{
    if constexpr (sizeof(P) == 1)
        return _mm_set1_pi8(static_cast<char>(v));
    else if constexpr (sizeof(P) == 2)
        return _mm_set1_pi16(static_cast<short>(v));
    else
        return _mm_set1_pi32(static_cast<int>(v));
}

template <typename P>
TRV_MMX_INLINE void mmx_fill_pixels(void* pixels, P v, int64_t count)
{
    uint8_t* p = static_cast<uint8_t*>(pixels);
    const __m64 all = mmx_spread<P>(v);
    for (int64_t g = count >> 3; g > 0; --g, p += 8 * sizeof(P))
        for (size_t k = 0; k < sizeof(P); ++k)
            mmx_store(p + 8 * k, all);
    for (int64_t i = 0; i < (count & 7); ++i, p += sizeof(P))
        memcpy(p, &v, sizeof v);
}

// bytes from src to dst, 64 at a time through eight vectors, then the rest.
TRV_MMX_INLINE void mmx_copy_bytes(void* dst, const void* src, int64_t bytes)
{
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    for (; bytes >= 64; bytes -= 64, d += 64, s += 64) {
        const __m64 v0 = mmx_load(s), v1 = mmx_load(s + 8), v2 = mmx_load(s + 16), v3 = mmx_load(s + 24);
        const __m64 v4 = mmx_load(s + 32), v5 = mmx_load(s + 40), v6 = mmx_load(s + 48), v7 = mmx_load(s + 56);
        mmx_store(d, v0), mmx_store(d + 8, v1), mmx_store(d + 16, v2), mmx_store(d + 24, v3);
        mmx_store(d + 32, v4), mmx_store(d + 40, v5), mmx_store(d + 48, v6), mmx_store(d + 56, v7);
    }
    for (; bytes >= 8; bytes -= 8, d += 8, s += 8)
        mmx_store(d, mmx_load(s));
    if (bytes > 0)
        memcpy(d, s, static_cast<size_t>(bytes));
}
