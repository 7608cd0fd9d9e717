// Rows of the plain put pass in 128-bit lanes. A pixel rule has lanes when
// put_lanes<Rule> is specialised with
//   static __m128i apply(const Rule& rule, __m128i s, __m128i d)
// giving sixteen bytes of new destination pixels from as many source and
// old destination pixels, with the bits of the rule's operator() for each.
// A rule may also give
//   static bool without_destination(const Rule& rule, __m128i s, __m128i* out)
// which, when the source lanes alone decide the result, puts it in *out and
// returns true, so the old destination is not read.
// The keyed copies' specialisations live in put/put_lane_rules.h; a rule
// with lanes of every width (put/lane_rows.h) has this form from them. Only
// the x86-64 build has lanes (SSE2 is part of it); elsewhere every row takes
// the value form.
#pragma once

#include <stdint.h>

template <typename Rule>
struct put_lanes {
};

// The value form of a rule: the new pixel from the source and the old
// destination, the rule applied to a local copy, so the key test becomes a
// select rather than a conditional store.
template <typename Rule>
inline typename Rule::pixel rule_value(const Rule& rule, typename Rule::pixel s, typename Rule::pixel d)
{
    typename Rule::pixel out = d;
    rule(s, &out);
    return out;
}

#if defined(__x86_64__)
#include <emmintrin.h>

template <typename Rule>
concept has_put_lanes = requires(const Rule& rule, __m128i v)
{
    put_lanes<Rule>::apply(rule, v, v);
};

template <typename Rule>
concept has_lanes_without_destination = requires(const Rule& rule, __m128i v, __m128i* out)
{
    put_lanes<Rule>::without_destination(rule, v, out);
};

// The source lanes in reverse pixel order, for the mirrored kernels.
template <typename Pixel>
inline __m128i reversed_pixels(__m128i v)
{
    if constexpr (sizeof(Pixel) == 4) {
        return _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
    } else {
        static_assert(sizeof(Pixel) == 2, "lanes serve 16- and 32-bit pixels");
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        return _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
    }
}

// Sixteen bytes of destination from as many source bytes, by the rule's
// lanes; the old destination is read only where the source cannot decide.
template <typename Rule>
inline void put_lane(const Rule& rule, __m128i s, typename Rule::pixel* dst)
{
    if constexpr (has_lanes_without_destination<Rule>) {
        __m128i out;
        if (put_lanes<Rule>::without_destination(rule, s, &out)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
            return;
        }
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), put_lanes<Rule>::apply(rule, s, d));
}

// Draws the leading whole lanes of a row and returns how many pixels they
// covered; destination pixel i takes source pixel i, or -i when mirrored.
template <typename Rule, bool Mirrored>
inline int32_t put_row_lanes(const Rule& rule, const typename Rule::pixel* src, typename Rule::pixel* dst,
                             int32_t width)
{
    using pixel = typename Rule::pixel;
    constexpr int32_t n = 16 / static_cast<int32_t>(sizeof(pixel));
    const auto source = [&](int32_t i) {
        if constexpr (Mirrored)
            return reversed_pixels<pixel>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src - i - (n - 1))));
        else
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    };
    const auto store = [&](int32_t i, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v); };
    const auto over_destination = [&](int32_t i, __m128i s) {
        store(i, put_lanes<Rule>::apply(rule, s, _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i))));
    };
    // Two lanes a step keep both load ports busy on the memory-bound rules.
    // Where the source alone can decide, one test serves both lanes: a
    // test per lane mispredicts often on sources whose holes are scattered.
    const auto pair = [&](int32_t i) {
        const __m128i s0 = source(i), s1 = source(i + n);
        if constexpr (has_lanes_without_destination<Rule>) {
            __m128i out0, out1;
            const bool alone0 = put_lanes<Rule>::without_destination(rule, s0, &out0);
            const bool alone1 = put_lanes<Rule>::without_destination(rule, s1, &out1);
            if (alone0 & alone1) {
                store(i, out0);
                store(i + n, out1);
                return;
            }
        }
        over_destination(i, s0);
        over_destination(i + n, s1);
    };
    int32_t i = 0;
    for (; i + 2 * n <= width; i += 2 * n)
        pair(i);
    if (i + n <= width) {
        put_lane(rule, source(i), dst + i);
        i += n;
    }
    return i;
}
#else
template <typename Rule>
concept has_put_lanes = false;

template <typename Rule, bool Mirrored>
inline int32_t put_row_lanes(const Rule&, const typename Rule::pixel*, typename Rule::pixel*, int32_t)
{
    return 0;
}
#endif
