// The select rows: 16 bytes at a time with SSE2, 32 with AVX2 where the
// processor has it, the last pixels of a row one by one. A stretch of plane
// 1 without a 0 pixel, the most common, needs plane 2 not at all; plane 1 is
// 0 wherever it yields, so OR-ing in plane 2 there is the whole select.
#include "scroll/plane_select_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

template <typename T>
int32_t select_pixels(T* out, const T* front, const T* back, int32_t from, int32_t width)
{
    for (int32_t x = from; x < width; ++x)
        out[x] = front[x] != 0 ? front[x] : back[x];
    return width;
}

#if defined(__SSE2__)
template <typename T>
__m128i zero_pixels(__m128i v)
{
    if constexpr (sizeof(T) == 1)
        return _mm_cmpeq_epi8(v, _mm_setzero_si128());
    else if constexpr (sizeof(T) == 2)
        return _mm_cmpeq_epi16(v, _mm_setzero_si128());
    else
        return _mm_cmpeq_epi32(v, _mm_setzero_si128());
}

// The leading 16-byte groups of a row; returns the pixels they covered.
template <typename T>
int32_t select_lanes(T* out, const T* front, const T* back, int32_t width)
{
    constexpr int32_t n = 16 / (int32_t)sizeof(T);
    int32_t x = 0;
    for (; x + n <= width; x += n) {
        const __m128i f = _mm_loadu_si128((const __m128i*)(front + x));
        const __m128i zero = zero_pixels<T>(f);
        __m128i v = f;
        if (_mm_movemask_epi8(zero) != 0)
            v = _mm_or_si128(f, _mm_and_si128(zero, _mm_loadu_si128((const __m128i*)(back + x))));
        _mm_storeu_si128((__m128i*)(out + x), v);
    }
    return x;
}
#else
template <typename T>
int32_t select_lanes(T*, const T*, const T*, int32_t)
{
    return 0;
}
#endif

#if defined(__x86_64__)
#define TRV_AVX2 __attribute__((target("avx2")))

template <typename T>
TRV_AVX2 int32_t select_lanes_avx2(T* out, const T* front, const T* back, int32_t width)
{
    constexpr int32_t n = 32 / (int32_t)sizeof(T);
    int32_t x = 0;
    for (; x + n <= width; x += n) {
        const __m256i f = _mm256_loadu_si256((const __m256i*)(front + x));
        __m256i zero;
        if constexpr (sizeof(T) == 1)
            zero = _mm256_cmpeq_epi8(f, _mm256_setzero_si256());
        else if constexpr (sizeof(T) == 2)
            zero = _mm256_cmpeq_epi16(f, _mm256_setzero_si256());
        else
            zero = _mm256_cmpeq_epi32(f, _mm256_setzero_si256());
        __m256i v = f;
        if (!_mm256_testz_si256(zero, zero))
            v = _mm256_or_si256(f, _mm256_and_si256(zero, _mm256_loadu_si256((const __m256i*)(back + x))));
        _mm256_storeu_si256((__m256i*)(out + x), v);
    }
    return x;
}

bool detect_avx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

const bool rows_in_avx2 = detect_avx2();
#endif

template <typename T>
void select_row(T* out, const T* front, const T* back, int32_t width)
{
    int32_t x = 0;
#if defined(__x86_64__)
    if (rows_in_avx2)
        x = select_lanes_avx2<T>(out, front, back, width);
#endif
    x += select_lanes<T>(out + x, front + x, back + x, width - x);
    select_pixels<T>(out, front, back, x, width);
}

} // namespace

void select_plane_row(uint8_t* out, const uint8_t* front, const uint8_t* back, int32_t width)
{
    select_row<uint8_t>(out, front, back, width);
}

void select_plane_row(uint16_t* out, const uint16_t* front, const uint16_t* back, int32_t width)
{
    select_row<uint16_t>(out, front, back, width);
}

void select_plane_row(uint32_t* out, const uint32_t* front, const uint32_t* back, int32_t width)
{
    select_row<uint32_t>(out, front, back, width);
}
