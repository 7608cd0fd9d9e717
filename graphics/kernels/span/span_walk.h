// The walk every span kernel shares: one destination row of a scaled or
// rotated blit, sampling the source at 16.16 positions. A kernel is
// span_walk (or span_walk_by_dst_alpha) instantiated with the same pixel
// rules the put kernels use (put/put_walk.h describes them), so a blend
// mode's colour is written once for puts and spans.
//
// The dispatcher has clipped the row and trimmed its samples: every position
// read lies inside the source and every pixel written inside the
// destination, so the walk checks nothing.
#pragma once

#include <stdint.h>

#include "tables/blit_state.h"

template <typename Rule>
inline void sample_row(const Rule& rule) {
    using pixel = typename Rule::pixel;
    blit_state_record& st = blit_state;
    const pixel* src = static_cast<const pixel*>(st.src_graphic->pixels);
    const int64_t src_width = st.src_graphic->width;
    pixel* dst = static_cast<pixel*>(st.dst_graphic->pixels) +
                 (static_cast<int64_t>(st.dst_y) * st.dst_graphic->width + st.dst_x);
    // Positions advance with wrap-around arithmetic; the arithmetic shift of
    // the signed position gives the floor of the sampled column and row.
    uint32_t u = static_cast<uint32_t>(st.src_x);
    uint32_t v = static_cast<uint32_t>(st.src_y);
    const uint32_t du = static_cast<uint32_t>(st.src_x_step);
    const uint32_t dv = static_cast<uint32_t>(st.src_y_step);
    const int32_t width = st.blit_width;
    for (int32_t i = 0; i < width; ++i) {
        const int64_t col = static_cast<int32_t>(u) >> 16;
        const int64_t row = static_cast<int32_t>(v) >> 16;
        rule(src[row * src_width + col], &dst[i]);
        u += du;
        v += dv;
    }
    st.src_x = static_cast<int32_t>(u);
    st.src_y = static_cast<int32_t>(v);
}

// A span kernel with one pixel rule.
template <typename Rule>
void span_walk() {
    const Rule rule;
    sample_row(rule);
}

// A 32-bit span kernel whose rule depends on the destination's alpha-channel
// flag: read once per row, then one of two walks runs.
template <template <bool> class Rule>
void span_walk_by_dst_alpha() {
    if (blit_state.dst_graphic->alpha_channel) {
        const Rule<true> rule;
        sample_row(rule);
    } else {
        const Rule<false> rule;
        sample_row(rule);
    }
}
