// Lane rules of the MMX copies: the keyed copy (a source 0 keeps the
// destination, lane by lane) and the plain copy, at 8 and 16 bits. Neither
// has a lane cell.
#pragma once

#include <stdint.h>

#include "mmx/mmx_lanes.h"

template <typename P>
struct mmx_keyed_copy {
    using pixel = P;
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64 d) const
    {
        const __m64 zero = _mm_setzero_si64();
        const __m64 key = sizeof(P) == 1 ? _mm_cmpeq_pi8(s, zero) : _mm_cmpeq_pi16(s, zero);
        // The source is 0 wherever the key keeps the old pixel, so OR-ing in
        // the kept pixels is the whole select.
        return _mm_or_si64(s, _mm_and_si64(key, d));
    }
    TRV_MMX_INLINE bool skips(uint32_t s) const { return s == 0; }
    static void store_cells() {}
};

template <typename P>
struct mmx_copy {
    using pixel = P;
    TRV_MMX_INLINE __m64 operator()(__m64 s, __m64) const { return s; }
    TRV_MMX_INLINE bool skips(uint32_t) const { return false; }
    static void store_cells() {}
};
