// The two walks every MMX put kernel is made of, and the vector and
// single-pixel steps they share. A kernel is one walk instantiated with a
// lane rule and a direction; each walk ends in the one _mm_empty() of the
// kernel, so floating-point code may follow a blit.
//
// A lane rule is a type with
//   using pixel = uint8_t / uint16_t / uint32_t;
//   a default constructor that reads its operands from blit_state and writes
//   the lane cells it uses, once per call;
//   static void store_cells()                  writes those lane cells alone,
//     as the kernel leaves them, without an MMX instruction;
//   __m64 operator()(__m64 s, __m64 d) const   the lanes drawn over d, the
//     key select included; and
//   bool skips(uint32_t s) const               true where a single source
//     pixel is the key and its destination is not written at all.
//
// Positions are byte offsets from each graphic's first pixel, computed in
// 64 bits; the dispatcher guarantees that every pixel visited lies inside
// its graphic.
#pragma once

#include <stdint.h>

#include "mmx/mmx_lanes.h"
#include "tables/blit_state.h"

namespace mmx_walk {

// The pixels of one vector: eight bytes, four words, two dwords; at 8 bits a
// group of four is half a vector.
template <typename P>
inline constexpr int32_t vector_pixels = 8 / static_cast<int32_t>(sizeof(P));

template <typename P, bool Mirrored, int32_t Pixels>
TRV_MMX_INLINE __m64 load_source(const uint8_t* p)
{
    if constexpr (Mirrored) {
        if constexpr (sizeof(P) == 4)
            return mmx_gather_left32(reinterpret_cast<const uint32_t*>(p));
        else if constexpr (sizeof(P) == 2)
            return mmx_gather_left16(reinterpret_cast<const uint16_t*>(p));
        else
            return mmx_gather_left8(p, Pixels);
    } else {
        if constexpr (Pixels * sizeof(P) == 4)
            return mmx_load32(p);
        else
            return mmx_load(p);
    }
}

template <typename P, int32_t Pixels>
TRV_MMX_INLINE __m64 load_dest(const uint8_t* p)
{
    if constexpr (Pixels * sizeof(P) == 4)
        return mmx_load32(p);
    else
        return mmx_load(p);
}

template <typename P, int32_t Pixels>
TRV_MMX_INLINE void store_dest(uint8_t* p, __m64 v)
{
    if constexpr (Pixels * sizeof(P) == 4)
        mmx_store32(p, v);
    else
        mmx_store(p, v);
}

// Pixels lanes from the source at s (read leftwards when mirrored) over the
// destination at d.
template <typename Rule, bool Mirrored, int32_t Pixels>
TRV_MMX_INLINE void vector_step(const Rule& rule, const uint8_t* s, uint8_t* d)
{
    using P = typename Rule::pixel;
    store_dest<P, Pixels>(d, rule(load_source<P, Mirrored, Pixels>(s), load_dest<P, Pixels>(d)));
}

// A group of Pixels (four or eight): one vector where it holds them all,
// else vectors of one vector's pixels from the group's left end (at 8 bits
// a group of eight is one vector, at 16 bits two, at 32 bits four). Mirrored,
// the vectors run from the group's right end down to its left.
template <typename Rule, bool Mirrored, int32_t Pixels>
TRV_MMX_INLINE void group_step(const Rule& rule, const uint8_t* s, uint8_t* d)
{
    using P = typename Rule::pixel;
    constexpr int32_t n = vector_pixels<P>;
    if constexpr (Pixels <= n) {
        vector_step<Rule, Mirrored, Pixels>(rule, s, d);
    } else {
        constexpr int64_t bytes = n * static_cast<int64_t>(sizeof(P));
        for (int32_t k = 0; k < Pixels / n; ++k) {
            const int64_t v = Mirrored ? Pixels / n - 1 - k : k;
            vector_step<Rule, Mirrored, n>(rule, s + (Mirrored ? -v : v) * bytes, d + v * bytes);
        }
    }
}

template <typename Rule, bool Mirrored>
TRV_MMX_INLINE void group8_step(const Rule& rule, const uint8_t* s, uint8_t* d)
{
    group_step<Rule, Mirrored, 8>(rule, s, d);
}

// One pixel through the same lane arithmetic in lane 0, the other lanes 0.
template <typename Rule>
TRV_MMX_INLINE void single_step(const Rule& rule, const uint8_t* s, uint8_t* d)
{
    using P = typename Rule::pixel;
    P sv, dv;
    memcpy(&sv, s, sizeof sv);
    if (rule.skips(sv))
        return;
    memcpy(&dv, d, sizeof dv);
    const P out = static_cast<P>(
        _mm_cvtsi64_si32(rule(_mm_cvtsi32_si64(static_cast<int32_t>(sv)), _mm_cvtsi32_si64(static_cast<int32_t>(dv)))));
    memcpy(d, &out, sizeof out);
}

struct start {
    const uint8_t* src;
    uint8_t* dst;
    int64_t s, d; // byte offsets of the rectangle's first pixel
};

template <typename P>
TRV_MMX_INLINE start start_of(const blit_state_record& st)
{
    const int64_t b = sizeof(P);
    return {static_cast<const uint8_t*>(st.src_graphic->pixels), static_cast<uint8_t*>(st.dst_graphic->pixels),
            (static_cast<int64_t>(st.src_y) * st.src_graphic->width + st.src_x) * b,
            (static_cast<int64_t>(st.dst_y) * st.dst_graphic->width + st.dst_x) * b};
}

// What a row walk keeps in blit_state besides its lane cells: above 8 bits
// the row steps turned into bytes in place, and the three counts.
template <typename P>
inline void store_row_walk_cells(blit_state_record& st)
{
    constexpr uint32_t b = sizeof(P);
    if constexpr (b > 1) {
        st.src_row_step = static_cast<int32_t>(static_cast<uint32_t>(st.src_row_step) * b);
        st.dst_row_step = static_cast<int32_t>(static_cast<uint32_t>(st.dst_row_step) * b);
    }
    const int32_t width = st.blit_width;
    st.mmx_tail = width & 3;
    st.mmx_group4 = (width >> 2) & 1;
    st.mmx_groups8 = width >> 3;
}

// The byte steps of a column pass that leaves columns of each row unwalked
// (the first pass: W AND 7; the others, which do not move along a row: W).
template <typename P, bool Mirrored>
inline void store_pass_steps(blit_state_record& st, int32_t columns)
{
    constexpr uint32_t b = sizeof(P);
    const int32_t dir = Mirrored ? -1 : 1;
    st.pass_src_step = static_cast<int32_t>(static_cast<uint32_t>(st.src_row_step + dir * columns) * b);
    st.pass_dst_step = static_cast<int32_t>(static_cast<uint32_t>(st.dst_row_step + columns) * b);
}

} // namespace mmx_walk

// Row walk: each row in groups of eight, one group of four and up to three
// single pixels, left to right on the destination. Above 8 bits the row
// steps are turned into bytes in their cells; the three counts are kept in
// their cells and read again at every row.
template <typename Rule, bool Mirrored>
void mmx_row_walk()
{
    using P = typename Rule::pixel;
    using namespace mmx_walk;
    constexpr int64_t b = sizeof(P);
    constexpr int64_t dir = Mirrored ? -1 : 1;
    blit_state_record& st = blit_state;
    const start at = start_of<P>(st);
    store_row_walk_cells<P>(st);
    const Rule rule;
    int64_t s = at.s, d = at.d;
    for (int32_t row = st.blit_height; row > 0; --row) {
        for (int32_t g = st.mmx_groups8; g > 0; --g, s += dir * 8 * b, d += 8 * b)
            group8_step<Rule, Mirrored>(rule, at.src + s, at.dst + d);
        if (st.mmx_group4) {
            group_step<Rule, Mirrored, 4>(rule, at.src + s, at.dst + d);
            s += dir * 4 * b;
            d += 4 * b;
        }
        for (int32_t i = st.mmx_tail; i > 0; --i, s += dir * b, d += b)
            single_step(rule, at.src + s, at.dst + d);
        s += st.src_row_step;
        d += st.dst_row_step;
    }
    _mm_empty();
}

// A 32-bit row walk whose rule depends on whether the destination keeps an
// alpha channel: the flag is read once, before any MMX instruction, and one
// of two walks runs, each emptying the MMX state at its end.
template <template <bool> class Rule, bool Mirrored>
void mmx_row_walk_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel)
        mmx_row_walk<Rule<true>, Mirrored>();
    else
        mmx_row_walk<Rule<false>, Mirrored>();
}

// Column passes: up to three passes over all rows, the groups of eight, then
// the group of four, then the last W AND 3 pixels; each pixel is written in
// exactly one pass. The row steps are read, never written; each pass leaves
// its byte steps in pass_src_step and pass_dst_step.
//
// The first pass moves along its row, so its steps add only the W AND 7
// columns it did not walk. The second and third passes do not move their
// position within a row (they address their pixels from it), so their steps
// are the whole row stride, row step plus W: with W = 13 the second pass
// starts at column 8 and the third at column 12 of every row.
template <typename Rule, bool Mirrored>
void mmx_column_passes()
{
    using P = typename Rule::pixel;
    using namespace mmx_walk;
    constexpr int64_t b = sizeof(P);
    constexpr int32_t dir = Mirrored ? -1 : 1;
    blit_state_record& st = blit_state;
    const start at = start_of<P>(st);
    const Rule rule;
    const int32_t width = st.blit_width;
    const int32_t height = st.blit_height;
    const int32_t rest8 = width & 7;
    const auto set_pass_steps = [&](int32_t columns) { store_pass_steps<P, Mirrored>(st, columns); };
    if (width >= 8) {
        set_pass_steps(rest8);
        int64_t s = at.s, d = at.d;
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t g = width >> 3; g > 0; --g, s += dir * 8 * b, d += 8 * b)
                group8_step<Rule, Mirrored>(rule, at.src + s, at.dst + d);
            s += st.pass_src_step;
            d += st.pass_dst_step;
        }
    }
    if (rest8 >= 4) {
        set_pass_steps(width);
        const int64_t k = width - rest8;
        int64_t s = at.s + dir * k * b, d = at.d + k * b;
        for (int32_t row = 0; row < height; ++row, s += st.pass_src_step, d += st.pass_dst_step)
            group_step<Rule, Mirrored, 4>(rule, at.src + s, at.dst + d);
    }
    if ((width & 3) != 0) {
        set_pass_steps(width);
        const int64_t k = width - (width & 3);
        int64_t s = at.s + dir * k * b, d = at.d + k * b;
        for (int32_t row = 0; row < height; ++row, s += st.pass_src_step, d += st.pass_dst_step)
            for (int64_t i = 0; i < (width & 3); ++i)
                single_step(rule, at.src + s + dir * i * b, at.dst + d + i * b);
    }
    _mm_empty();
}
