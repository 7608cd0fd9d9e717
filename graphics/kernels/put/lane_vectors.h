// Pixel lanes as the compiler's generic vectors, so that one lane rule
// serves every register width: 16 bytes (SSE2, part of every x86-64), 32
// (AVX2) and 64 (AVX-512). A rule is written once over a vector type V; the
// row functions of each width (put/lane_rows.h) carry the target of their
// instructions, and every helper here is inlined into them, so it compiles
// to that width's instructions. The helpers must be inlined: a vector
// wider than 16 bytes passed to a function built for SSE2 alone would not
// travel in registers the caller agrees on. Only the x86-64 build has lanes.
#pragma once

#include <stdint.h>

#if defined(__x86_64__)
#include <immintrin.h>
#include <string.h>

#include <type_traits>
#include <utility>

#define TRV_LANE inline __attribute__((always_inline))

template <int Bytes>
struct lane_vec {
    typedef uint8_t u8 __attribute__((vector_size(Bytes)));
    typedef char c8 __attribute__((vector_size(Bytes)));
    typedef uint16_t u16 __attribute__((vector_size(Bytes)));
    typedef int16_t i16 __attribute__((vector_size(Bytes)));
    typedef uint32_t u32 __attribute__((vector_size(Bytes)));
    typedef int32_t i32 __attribute__((vector_size(Bytes)));
    typedef uint64_t u64 __attribute__((vector_size(Bytes)));
    typedef float f32 __attribute__((vector_size(Bytes)));
};

// The vector of a width holding pixels of one size.
template <typename Pixel, int Bytes>
using pixel_vec = std::conditional_t<sizeof(Pixel) == 2, typename lane_vec<Bytes>::u16, typename lane_vec<Bytes>::u32>;

// The same bits seen as other lanes: V's bytes as 8-, 16- or 32-bit lanes.
template <typename V>
using u8_view = typename lane_vec<sizeof(V)>::u8;
template <typename V>
using u16_view = typename lane_vec<sizeof(V)>::u16;
template <typename V>
using i16_view = typename lane_vec<sizeof(V)>::i16;
template <typename V>
using u32_view = typename lane_vec<sizeof(V)>::u32;
template <typename V>
using i32_view = typename lane_vec<sizeof(V)>::i32;
template <typename V>
using f32_view = typename lane_vec<sizeof(V)>::f32;

template <typename V>
TRV_LANE V lane_load(const void* p)
{
    V v;
    memcpy(&v, p, sizeof v);
    return v;
}

template <typename V>
TRV_LANE void lane_store(void* p, V v)
{
    memcpy(p, &v, sizeof v);
}

template <typename V, size_t... I>
TRV_LANE V lane_splat(V first, std::index_sequence<I...>)
{
    return __builtin_shufflevector(first, first, ((void)I, 0)...);
}

// x in every lane, as one broadcast: GCC may build a vector made from a
// scalar in an expression lane by lane.
template <typename V>
TRV_LANE V lane_splat(decltype(V{}[0]) x)
{
    V first = {};
    first[0] = x;
    return lane_splat(first, std::make_index_sequence<sizeof(V) / sizeof(first[0])>{});
}

template <typename V>
TRV_LANE V lane_min(V a, V b)
{
    return a < b ? a : b;
}

template <typename V>
TRV_LANE V lane_max(V a, V b)
{
    return a > b ? a : b;
}

// v, its value hidden from the compiler. A constant passed through here
// stays one: multiplied by it, a lane takes one multiply instead of the
// shifts and adds the compiler would spell it out in, and XOR-ed with all
// ones it is not folded into a NOT, which with AVX-512 the compiler draws
// as a ternary logic instruction that also reads its destination register
// and so ties each lane to the one before.
// clang (it builds only the fuzz targets) refuses the register constraint
// for some of these vector widths; there the hint is left out, which changes
// the instructions chosen and not the values.
template <typename V>
TRV_LANE V lane_hidden(V v)
{
#if defined(__clang__)
    return v;
#else
    __asm__("" : "+v"(v));
    return v;
#endif
}

// v with the bits of a constant flipped.
template <typename V>
TRV_LANE V lane_flip(V v, V bits)
{
    return v ^ lane_hidden(bits);
}

template <typename V>
TRV_LANE V lane_not(V v)
{
    return lane_flip(v, V{} - 1);
}

// Where mask (comparisons of lanes of V's size, all ones or all zeros in
// each lane) is set, a; elsewhere b. Written with bits: the compiler's own
// select of a mask that is not a plain comparison is drawn lane by lane
// with AVX-512.
template <typename M, typename V>
TRV_LANE V lane_select(M mask, V a, V b)
{
    const V m = (V)mask;
    return (a & m) | (b & ~m);
}

template <typename V, size_t... I>
TRV_LANE auto lane_low_half(V v, std::index_sequence<I...>)
{
    return __builtin_shufflevector(v, v, I...);
}

template <typename V, size_t... I>
TRV_LANE auto lane_high_half(V v, std::index_sequence<I...>)
{
    return __builtin_shufflevector(v, v, (sizeof...(I) + I)...);
}

// The bytes of a mask folded down to 16, by OR or by AND.
template <bool Or, typename V>
TRV_LANE __m128i lane_fold(V v)
{
    if constexpr (sizeof(V) == 16) {
        return (__m128i)v;
    } else {
        const auto q = (typename lane_vec<sizeof(V)>::u64)v;
        constexpr auto half = std::make_index_sequence<sizeof(V) / 16>{};
        if constexpr (Or)
            return lane_fold<Or>(lane_low_half(q, half) | lane_high_half(q, half));
        else
            return lane_fold<Or>(lane_low_half(q, half) & lane_high_half(q, half));
    }
}

// Whether no lane of a mask is set, and whether every lane is.
template <typename M>
TRV_LANE bool lanes_none(M mask)
{
    return _mm_movemask_epi8(lane_fold<true>(mask)) == 0;
}

template <typename M>
TRV_LANE bool lanes_all(M mask)
{
    return _mm_movemask_epi8(lane_fold<false>(mask)) == 0xFFFF;
}

// Whether every lane of v is 0: one test of the register where the width
// has it (AVX and AVX-512), not a mask folded down to 16 bytes.
template <typename V>
TRV_LANE bool lanes_zero(V v)
{
#if !defined(__clang__)
    if constexpr (sizeof(V) == 64)
        return __builtin_ia32_ptestmq512((__v8di)v, (__v8di)v, 0xFF) == 0;
    if constexpr (sizeof(V) == 32)
        return __builtin_ia32_ptestz256((__v4di)v, (__v4di)v) != 0;
#endif
    return lanes_all((u32_view<V>)v == 0);
}

// Whether lane_bytes_chosen and lane_byte_products serve vectors of V: the
// 256- and 512-bit rows. The 128-bit form also runs in the SSE2 rows, which
// have neither byte shuffles nor byte products, and clang (it builds only
// the fuzz targets) takes the plain formulas everywhere.
template <typename V>
#if defined(__clang__)
inline constexpr bool lane_byte_ops = false;
#else
inline constexpr bool lane_byte_ops = sizeof(V) >= 32;

// The bytes of v chosen by index within each 16-byte block, 0 where the
// index has its top bit set: one shuffle.
template <typename V>
TRV_LANE V lane_bytes_chosen(V v, V index)
{
    using S = typename lane_vec<sizeof(V)>::c8;
    if constexpr (sizeof(V) == 64)
        return (V)__builtin_ia32_pshufb512_mask((S)v, (S)index, S{}, ~0ull);
    else
        return (V)__builtin_ia32_pshufb256((S)v, (S)index);
}

// The unsigned bytes of v times the signed bytes of w, each pair of
// products summed into its 16-bit lane: one instruction. The caller keeps
// the sums within an int16 (they saturate).
template <typename V>
TRV_LANE V lane_byte_products(V v, V w)
{
    using S = typename lane_vec<sizeof(V)>::c8;
    using H = i16_view<V>;
    if constexpr (sizeof(V) == 64)
        return (V)__builtin_ia32_pmaddubsw512_mask((S)v, (S)w, H{}, ~0u);
    else
        return (V)__builtin_ia32_pmaddubsw256((S)v, (S)w);
}
#endif

// The high halves of the products of unsigned 16-bit lanes, (a * b) >> 16:
// one instruction at every width. GCC takes the width's own instruction
// (inlined into a row function of that width); clang finds it in the
// widened product.
template <typename V>
TRV_LANE V lane_mul_high(V a, V b)
{
#if defined(__clang__)
    using W = typename lane_vec<sizeof(V) * 2>::u32;
    return __builtin_convertvector((__builtin_convertvector(a, W) * __builtin_convertvector(b, W)) >> 16, V);
#else
    using H = i16_view<V>;
    if constexpr (sizeof(V) == 64)
        return (V)__builtin_ia32_pmulhuw512_mask((H)a, (H)b, H{}, ~0u);
    else if constexpr (sizeof(V) == 32)
        return (V)__builtin_ia32_pmulhuw256((H)a, (H)b);
    else
        return (V)__builtin_ia32_pmulhuw128((H)a, (H)b);
#endif
}

// Whether 16-bit lanes of V look values up in a table of one vector (32
// values, indexed by a lane's low 5 bits) or two (64, by its low 6 bits):
// the 512-bit rows, whose processors permute words across the register in
// one instruction, as GCC draws its shuffles there. Elsewhere a lookup would
// take many instructions, and the rules compute the values instead.
template <typename V>
#if defined(__clang__)
inline constexpr bool lane_tables = false;
#else
inline constexpr bool lane_tables = sizeof(V) == 64 && sizeof(V{}[0]) == 2;
#endif

template <typename V, size_t... I>
TRV_LANE V lane_iota(std::index_sequence<I...>)
{
    return V{static_cast<std::remove_reference_t<decltype(V{}[0])>>(I)...};
}

// 0, 1, 2, ... in the lanes of V: the indexes of a table, to build it with
// the formula it stands for.
template <typename V>
TRV_LANE V lane_iota()
{
    return lane_iota<V>(std::make_index_sequence<sizeof(V) / sizeof(V{}[0])>{});
}

template <typename V>
TRV_LANE V lane_lookup(V table, V index)
{
#if defined(__clang__)
    V out;
    for (size_t i = 0; i < sizeof(V) / sizeof(out[0]); ++i)
        out[i] = table[index[i] % (sizeof(V) / sizeof(out[0]))];
    return out;
#else
    return __builtin_shuffle(table, index);
#endif
}

template <typename V>
TRV_LANE V lane_lookup(V low, V high, V index)
{
#if defined(__clang__)
    constexpr size_t n = sizeof(V) / sizeof(low[0]);
    V out;
    for (size_t i = 0; i < n; ++i)
        out[i] = index[i] % (2 * n) < n ? low[index[i] % n] : high[index[i] % n];
    return out;
#else
    return __builtin_shuffle(low, high, index);
#endif
}

template <typename V, size_t... I>
TRV_LANE V lane_reversed(V v, std::index_sequence<I...>)
{
    return __builtin_shufflevector(v, v, (sizeof...(I) - 1 - I)...);
}

// The pixels of a vector in reverse order, for the mirrored kernels.
template <typename V>
TRV_LANE V lanes_reversed(V v)
{
    return lane_reversed(v, std::make_index_sequence<sizeof(V) / sizeof(v[0])>{});
}

#endif
