// Keyed copy rows above the 128-bit lanes, each level in functions compiled
// for its instructions and reached only when the processor has them.
#include "put/keyed_rows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

#define TRV_AVX2 __attribute__((target("avx2")))

// The compiler's form of the select, for rows narrower than one group.
template <typename Pixel>
TRV_AVX2 inline void keyed_row_narrow(const Pixel* __restrict src, Pixel* __restrict dst, int32_t width, Pixel set_bits)
{
    for (int32_t i = 0; i < width; ++i) {
        const Pixel s = src[i];
        dst[i] = s != 0 ? static_cast<Pixel>(s | set_bits) : dst[i];
    }
}

template <typename Pixel>
TRV_AVX2 inline __m256i source_zero256(__m256i s)
{
    if constexpr (sizeof(Pixel) == 1)
        return _mm256_cmpeq_epi8(s, _mm256_setzero_si256());
    else if constexpr (sizeof(Pixel) == 2)
        return _mm256_cmpeq_epi16(s, _mm256_setzero_si256());
    else
        return _mm256_cmpeq_epi32(s, _mm256_setzero_si256());
}

// 32 bytes of the select: the source with set_bits where it is not 0, else
// the old destination.
template <typename Pixel>
TRV_AVX2 inline __m256i keyed_select256(__m256i s, __m256i d, __m256i bits)
{
    const __m256i keep = source_zero256<Pixel>(s);
    return _mm256_or_si256(_mm256_andnot_si256(keep, _mm256_or_si256(s, bits)), _mm256_and_si256(keep, d));
}

template <typename Pixel>
TRV_AVX2 inline void keyed_group256(const Pixel* src, Pixel* dst, __m256i bits)
{
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), keyed_select256<Pixel>(s, d, bits));
}

// A row in groups of 32 bytes: the first where the row starts, then groups
// on 32-byte boundaries of the destination, four at a time (the row's
// destination read, selected and stored a cache line or two at once), and a
// last group that ends where the row ends. Groups that overlap draw their
// common pixels twice with the same result: the second sees the first's
// output only where the source is not 0, and writes the source there again.
template <typename Pixel>
TRV_AVX2 inline void keyed_row_avx2(const Pixel* src, Pixel* dst, int32_t width, Pixel set_bits)
{
    constexpr int32_t n = 32 / static_cast<int32_t>(sizeof(Pixel));
    if (width < n) {
        keyed_row_narrow<Pixel>(src, dst, width, set_bits);
        return;
    }
    __m256i bits;
    if constexpr (sizeof(Pixel) == 1)
        bits = _mm256_set1_epi8(static_cast<char>(set_bits));
    else if constexpr (sizeof(Pixel) == 2)
        bits = _mm256_set1_epi16(static_cast<short>(set_bits));
    else
        bits = _mm256_set1_epi32(static_cast<int>(set_bits));
    keyed_group256<Pixel>(src, dst, bits);
    if (width == n)
        return; // the last group would be this one again, read back from its own store
    int32_t i = static_cast<int32_t>(((32 - (reinterpret_cast<uintptr_t>(dst) & 31)) & 31) / sizeof(Pixel));
    for (; i + 4 * n <= width; i += 4 * n) {
        __m256i s[4], d[4];
        for (int32_t k = 0; k < 4; ++k)
            s[k] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i + k * n));
        for (int32_t k = 0; k < 4; ++k)
            d[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(dst + i + k * n));
        for (int32_t k = 0; k < 4; ++k)
            _mm256_store_si256(reinterpret_cast<__m256i*>(dst + i + k * n), keyed_select256<Pixel>(s[k], d[k], bits));
    }
    for (; i + n <= width; i += n)
        keyed_group256<Pixel>(src + i, dst + i, bits);
    if (i < width)
        keyed_group256<Pixel>(src + width - n, dst + width - n, bits);
}

template <typename Pixel>
TRV_AVX2 void keyed_rect_avx2(const Pixel* src, int64_t src_stride, Pixel* dst, int64_t dst_stride, int32_t width,
                              int32_t height, Pixel set_bits)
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

// The rows' whole groups and the mask of the last, partial one are the same
// for every row, so they are worked out once per rectangle: a sprite's rows
// are short, and their setup would cost as much as their pixels.
template <typename Pixel>
TRV_AVX512 void keyed_rect_avx512(const Pixel* src, int64_t src_stride, Pixel* dst, int64_t dst_stride, int32_t width,
                                  int32_t height, Pixel set_bits)
{
    using m = masked256<Pixel>;
    constexpr int32_t n = 32 / static_cast<int32_t>(sizeof(Pixel));
    const typename m::mask all = static_cast<typename m::mask>(~0ull);
    const int32_t whole = width & -n;
    const typename m::mask rest = static_cast<typename m::mask>((1ull << (width - whole)) - 1);
    const __m256i bits = m::splat(set_bits);
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride) {
        for (int32_t i = 0; i < whole; i += n) {
            const __m256i s = m::load(all, src + i);
            m::store(dst + i, m::nonzero(s), _mm256_or_si256(s, bits));
        }
        if (rest != 0) {
            const __m256i s = m::load(rest, src + whole);
            m::store(dst + whole, static_cast<typename m::mask>(m::nonzero(s) & rest), _mm256_or_si256(s, bits));
        }
    }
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
