// Keyed copy rows above the 128-bit lanes, each level in functions compiled
// for its instructions and reached only when the processor has them.
#include "put/keyed_rows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

// The compiler's 256-bit form of the select (it reads every old pixel).
template <typename Pixel>
__attribute__((target("avx2"))) inline void keyed_row_avx2(const Pixel* __restrict src, Pixel* __restrict dst,
                                                           int32_t width, Pixel set_bits)
{
    for (int32_t i = 0; i < width; ++i) {
        const Pixel s = src[i];
        dst[i] = s != 0 ? static_cast<Pixel>(s | set_bits) : dst[i];
    }
}

template <typename Pixel>
__attribute__((target("avx2"))) void keyed_rect_avx2(const Pixel* src, int64_t src_stride, Pixel* dst,
                                                     int64_t dst_stride, int32_t width, int32_t height, Pixel set_bits)
{
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
        keyed_row_avx2<Pixel>(src, dst, width, set_bits);
}

#define TRV_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

// Masked loads and stores of 32 bytes, by pixel size; the mask has a bit per
// pixel. A masked-off pixel is neither read nor written, so the last,
// partial group of a row stays inside both buffers.
template <typename Pixel>
struct masked256;

template <>
struct masked256<uint8_t> {
    using mask = __mmask32;
    TRV_AVX512 static __m256i load(mask m, const uint8_t* p) { return _mm256_maskz_loadu_epi8(m, p); }
    TRV_AVX512 static void store(uint8_t* p, mask m, __m256i v) { _mm256_mask_storeu_epi8(p, m, v); }
    TRV_AVX512 static mask nonzero(__m256i v) { return _mm256_test_epi8_mask(v, v); }
    TRV_AVX512 static __m256i splat(uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
};

template <>
struct masked256<uint16_t> {
    using mask = __mmask16;
    TRV_AVX512 static __m256i load(mask m, const uint16_t* p) { return _mm256_maskz_loadu_epi16(m, p); }
    TRV_AVX512 static void store(uint16_t* p, mask m, __m256i v) { _mm256_mask_storeu_epi16(p, m, v); }
    TRV_AVX512 static mask nonzero(__m256i v) { return _mm256_test_epi16_mask(v, v); }
    TRV_AVX512 static __m256i splat(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
};

template <>
struct masked256<uint32_t> {
    using mask = __mmask8;
    TRV_AVX512 static __m256i load(mask m, const uint32_t* p) { return _mm256_maskz_loadu_epi32(m, p); }
    TRV_AVX512 static void store(uint32_t* p, mask m, __m256i v) { _mm256_mask_storeu_epi32(p, m, v); }
    TRV_AVX512 static mask nonzero(__m256i v) { return _mm256_test_epi32_mask(v, v); }
    TRV_AVX512 static __m256i splat(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
};

template <typename Pixel>
TRV_AVX512 inline void keyed_row_avx512(const Pixel* src, Pixel* dst, int32_t width, Pixel set_bits)
{
    using m = masked256<Pixel>;
    constexpr int32_t n = 32 / static_cast<int32_t>(sizeof(Pixel));
    const typename m::mask all = static_cast<typename m::mask>(~0ull);
    const __m256i bits = m::splat(set_bits);
    int32_t i = 0;
    for (; i + n <= width; i += n) {
        const __m256i s = m::load(all, src + i);
        m::store(dst + i, m::nonzero(s), _mm256_or_si256(s, bits));
    }
    if (i < width) {
        const typename m::mask rest = static_cast<typename m::mask>((1ull << (width - i)) - 1);
        const __m256i s = m::load(rest, src + i);
        m::store(dst + i, static_cast<typename m::mask>(m::nonzero(s) & rest), _mm256_or_si256(s, bits));
    }
}

template <typename Pixel>
TRV_AVX512 void keyed_rect_avx512(const Pixel* src, int64_t src_stride, Pixel* dst, int64_t dst_stride, int32_t width,
                                  int32_t height, Pixel set_bits)
{
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
        keyed_row_avx512<Pixel>(src, dst, width, set_bits);
}

int32_t detect_keyed_row_level()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        return keyed_rows_avx512;
    if (__builtin_cpu_supports("avx2"))
        return keyed_rows_avx2;
    return keyed_rows_lanes;
}

template <typename Pixel>
void keyed_rect(const Pixel* src, int64_t src_stride, Pixel* dst, int64_t dst_stride, int32_t width, int32_t height,
                uint32_t set_bits)
{
    if (keyed_row_level >= keyed_rows_avx512)
        keyed_rect_avx512<Pixel>(src, src_stride, dst, dst_stride, width, height, static_cast<Pixel>(set_bits));
    else
        keyed_rect_avx2<Pixel>(src, src_stride, dst, dst_stride, width, height, static_cast<Pixel>(set_bits));
}

} // namespace

int32_t keyed_row_level_supported(void)
{
    static const int32_t level = detect_keyed_row_level();
    return level;
}

int32_t keyed_row_level = keyed_row_level_supported();

void keyed_rows_wide(const uint8_t* src, int64_t src_stride, uint8_t* dst, int64_t dst_stride, int32_t width,
                     int32_t height, uint32_t set_bits)
{
    keyed_rect<uint8_t>(src, src_stride, dst, dst_stride, width, height, set_bits);
}

void keyed_rows_wide(const uint16_t* src, int64_t src_stride, uint16_t* dst, int64_t dst_stride, int32_t width,
                     int32_t height, uint32_t set_bits)
{
    keyed_rect<uint16_t>(src, src_stride, dst, dst_stride, width, height, set_bits);
}

void keyed_rows_wide(const uint32_t* src, int64_t src_stride, uint32_t* dst, int64_t dst_stride, int32_t width,
                     int32_t height, uint32_t set_bits)
{
    keyed_rect<uint32_t>(src, src_stride, dst, dst_stride, width, height, set_bits);
}

#else

// Off x86-64 the keyed copies keep the put walk's portable rows.
int32_t keyed_row_level_supported(void)
{
    return keyed_rows_lanes;
}

int32_t keyed_row_level = keyed_rows_lanes;

#endif
