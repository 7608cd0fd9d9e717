// Small MMX building blocks shared by the MMX kernels: loads and stores at
// any alignment, mirrored gathers, lane splats and the per-lane key select.
// Everything here is forced inline, so no __m64 value ever crosses a real
// call; the kernel that uses them empties the MMX state once, at its end.
#pragma once

#include <mmintrin.h>
#include <stdint.h>
#include <string.h>

#define TRV_MMX_INLINE inline __attribute__((always_inline))

TRV_MMX_INLINE __m64 mmx_load(const void* p)
{
    __m64 v;
    memcpy(&v, p, sizeof v);
    return v;
}

TRV_MMX_INLINE void mmx_store(void* p, __m64 v)
{
    memcpy(p, &v, sizeof v);
}

// Four bytes into the low half (the rest 0), and back.
TRV_MMX_INLINE __m64 mmx_load32(const void* p)
{
    int32_t v;
    memcpy(&v, p, sizeof v);
    return _mm_cvtsi32_si64(v);
}

TRV_MMX_INLINE void mmx_store32(void* p, __m64 v)
{
    const int32_t w = _mm_cvtsi64_si32(v);
    memcpy(p, &w, sizeof w);
}

// Lane k holds the pixel k places left of p (the mirrored source walk).
TRV_MMX_INLINE __m64 mmx_gather_left16(const uint16_t* p)
{
    return _mm_set_pi16(static_cast<short>(p[-3]), static_cast<short>(p[-2]), static_cast<short>(p[-1]),
                        static_cast<short>(p[0]));
}

TRV_MMX_INLINE __m64 mmx_gather_left32(const uint32_t* p)
{
    return _mm_set_pi32(static_cast<int>(p[-1]), static_cast<int>(p[0]));
}

TRV_MMX_INLINE __m64 mmx_gather_left8(const uint8_t* p, int lanes)
{
    if (lanes == 4)
        return _mm_set_pi8(0, 0, 0, 0, static_cast<char>(p[-3]), static_cast<char>(p[-2]), static_cast<char>(p[-1]),
                           static_cast<char>(p[0]));
    return _mm_set_pi8(static_cast<char>(p[-7]), static_cast<char>(p[-6]), static_cast<char>(p[-5]),
                       static_cast<char>(p[-4]), static_cast<char>(p[-3]), static_cast<char>(p[-2]),
                       static_cast<char>(p[-1]), static_cast<char>(p[0]));
}

// One value in every lane, as a 64-bit lane cell holds it.
constexpr uint64_t lanes16(uint16_t v)
{
    return 0x0001000100010001ull * v;
}
constexpr uint64_t lanes32(uint32_t v)
{
    return 0x0000000100000001ull * v;
}

TRV_MMX_INLINE __m64 mmx_cell(uint64_t cell)
{
    return _mm_set_pi32(static_cast<int>(static_cast<uint32_t>(cell >> 32)),
                        static_cast<int>(static_cast<uint32_t>(cell)));
}

// Where mask lanes are all ones the old value stays, elsewhere the new one.
TRV_MMX_INLINE __m64 mmx_keep_where(__m64 mask, __m64 old_value, __m64 new_value)
{
    return _mm_or_si64(_mm_and_si64(mask, old_value), _mm_andnot_si64(mask, new_value));
}
