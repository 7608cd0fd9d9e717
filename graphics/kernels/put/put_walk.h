// The walk every plain put kernel shares. A kernel is put_walk (or
// put_walk_by_dst_alpha) instantiated with a pixel rule and a direction.
//
// The rectangle is drawn in two passes: first the leading groups of four
// columns of every row, then the last W AND 3 columns of every row. The order
// is visible when source and destination share pixels, so it is kept exactly
// whenever the bytes the blit reads and the bytes it writes meet. When they
// do not (different graphics, or distant parts of one), no pixel can see
// another's result, so the rows are drawn in one plain pass the compiler
// vectorises, with the same bits.
//
// A pixel rule is a type with
//   using pixel = uint8_t / uint16_t / uint32_t;
//   a default constructor that loads the operands it needs from blit_state
//   (global alpha, tint, tables) once per call, and
//   void operator()(pixel s, pixel* d) const  that applies the rule to one
//   destination pixel, the color-key test included.
// Per-pixel intermediates stay in the rule's locals. The plain pass takes the
// rule in its value form (rule_value: the new pixel from the source and the
// old destination), which the compiler turns into compare-and-select; a rule
// with 128-bit lanes (put/put_lanes.h) has its rows drawn eight or four
// pixels at a time.
#pragma once

#include <stdint.h>
#include <string.h>

#include "put/plain_row.h"
#include "tables/blit_state.h"

// Out of line: only blits whose bytes meet take it, and inline it would make
// every kernel's common path save and restore the registers it needs.
template <typename Rule, bool Mirrored>
__attribute__((noinline)) void put_rectangle_in_order(const Rule& rule)
{
    using pixel = typename Rule::pixel;
    blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels);
    const int32_t width = st.blit_width;
    const int32_t height = st.blit_height;
    const int32_t groups = width >> 2;
    const int32_t rest = width & 3;
    const int32_t dir = Mirrored ? -1 : 1;
    // Positions are pixel indexes; a graphic holds at most 2^30 pixels, so
    // they fit an int32 even one row before or after the buffer.
    const int32_t s0 = st.src_y * st.src_graphic->width + st.src_x;
    const int32_t d0 = st.dst_y * st.dst_graphic->width + st.dst_x;

    if (groups > 0) {
        const int32_t src_step = st.src_row_step + dir * rest;
        const int32_t dst_step = st.dst_row_step + rest;
        st.pass_src_step = src_step;
        st.pass_dst_step = dst_step;
        int32_t s = s0, d = d0;
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t g = 0; g < groups; ++g) {
                rule(src[s], &dst[d]);
                rule(src[s + dir], &dst[d + 1]);
                rule(src[s + 2 * dir], &dst[d + 2]);
                rule(src[s + 3 * dir], &dst[d + 3]);
                s += 4 * dir;
                d += 4;
            }
            s += src_step;
            d += dst_step;
        }
    }
    if (rest != 0) {
        const int32_t src_step = st.src_row_step + dir * width;
        const int32_t dst_step = st.dst_row_step + width;
        st.pass_src_step = src_step;
        st.pass_dst_step = dst_step;
        int32_t s = s0 + dir * (width - rest), d = d0 + (width - rest);
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t i = 0; i < rest; ++i)
                rule(src[s + dir * i], &dst[d + i]);
            s += src_step;
            d += dst_step;
        }
    }
}

// Whether the source bytes a blit reads and the destination bytes it writes
// meet: the span from the first to the last row of each side, so rows of one
// graphic that interleave count as meeting.
template <typename Pixel, bool Mirrored>
inline bool put_bytes_meet(const blit_state_record& st, int64_t s0, int64_t d0, int64_t src_stride, int64_t dst_stride)
{
    const int64_t width = st.blit_width, last = st.blit_height - 1;
    const int64_t s_last = s0 + last * src_stride;
    const int64_t s_lo = (s0 < s_last ? s0 : s_last) - (Mirrored ? width - 1 : 0);
    const int64_t s_hi = (s0 < s_last ? s_last : s0) + (Mirrored ? 0 : width - 1);
    const int64_t d_last = d0 + last * dst_stride;
    const int64_t d_lo = d0 < d_last ? d0 : d_last;
    const int64_t d_hi = (d0 < d_last ? d_last : d0) + width - 1;
    return pixel_spans_meet(st.src_graphic->pixels, s_lo, s_hi, st.dst_graphic->pixels, d_lo, d_hi,
                            static_cast<int64_t>(sizeof(Pixel)));
}

// The plain pass over every row; the pass cells end as the ordered walk
// leaves them.
template <typename Rule, bool Mirrored>
inline void put_rectangle_plain(const Rule& rule, int32_t s0, int32_t d0, int32_t src_stride, int32_t dst_stride)
{
    using pixel = typename Rule::pixel;
    blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels);
    const int32_t width = st.blit_width;
    const int32_t height = st.blit_height;
    plain_rows<Rule, Mirrored>(rule, src + s0, src_stride, dst + d0, dst_stride, width, height);
    const bool remainder_pass = (width & 3) != 0;
    st.pass_src_step = remainder_pass ? src_stride : st.src_row_step;
    st.pass_dst_step = remainder_pass ? dst_stride : st.dst_row_step;
}

template <typename Rule, bool Mirrored>
inline void put_rectangle(const Rule& rule)
{
    const blit_state_record& st = blit_state;
    const int32_t dir = Mirrored ? -1 : 1;
    const int32_t s0 = st.src_y * st.src_graphic->width + st.src_x;
    const int32_t d0 = st.dst_y * st.dst_graphic->width + st.dst_x;
    // A row's source and destination advance: the source width (negative
    // under a vertical mirror) and the destination width.
    const int32_t src_stride = st.src_row_step + dir * st.blit_width;
    const int32_t dst_stride = st.dst_row_step + st.blit_width;
    if (put_bytes_meet<typename Rule::pixel, Mirrored>(st, s0, d0, src_stride, dst_stride))
        put_rectangle_in_order<Rule, Mirrored>(rule);
    else
        put_rectangle_plain<Rule, Mirrored>(rule, s0, d0, src_stride, dst_stride);
}

// A put kernel with one pixel rule.
template <typename Rule, bool Mirrored>
void put_walk()
{
    const Rule rule;
    put_rectangle<Rule, Mirrored>(rule);
}

// A 32-bit put kernel whose rule depends on whether the destination keeps an
// alpha channel: the flag is read once and one of two walks runs.
template <template <bool> class Rule, bool Mirrored>
void put_walk_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        put_rectangle<Rule<true>, Mirrored>(rule);
    } else {
        const Rule<false> rule;
        put_rectangle<Rule<false>, Mirrored>(rule);
    }
}
