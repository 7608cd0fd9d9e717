// The walk every MMX tile kernel is made of: the rectangle of the target
// filled with the source repeated in both directions, each row in groups
// that fill one or two 8-byte registers (eight 8-bit, four 16-bit or four
// 32-bit pixels) and single pixels for what does not fill a group. A group
// never crosses the source's horizontal wrap, so a source narrower than a
// group is walked in single steps only.
//
// The row-wrap counter is counted down in blit_state itself
// (tile_rows_to_wrap), so after a call it holds the count a row just below
// the rectangle would start with. A kernel is one walk instantiated with a
// lane rule of the form mmx_put_walk.h describes (a 32-bit rule takes two
// pixels a register; single pixels go through the put walk's single step);
// the walk ends in the one _mm_empty() of the kernel.
#pragma once

#include <assert.h>
#include <stdint.h>
#include <string.h>

#include "mmx/mmx_lanes.h"
#include "mmx/mmx_put_walk.h"
#include "tables/blit_state.h"
#include "tile/tile_walk.h"

namespace mmx_tile {

template <typename P>
inline constexpr int32_t group_pixels = sizeof(P) == 1 ? 8 : 4;

// One group: one register at 8 and 16 bits, two at 32 bits.
template <typename Rule>
TRV_MMX_INLINE void group_step(const Rule& rule, const uint8_t* s, uint8_t* d)
{
    mmx_store(d, rule(mmx_load(s), mmx_load(d)));
    if constexpr (sizeof(typename Rule::pixel) == 4)
        mmx_store(d + 8, rule(mmx_load(s + 8), mmx_load(d + 8)));
}

// The row counter after rows rows, counted down one a row from 1 to the
// source height and back, as the walk leaves it in blit_state.
inline void count_down_rows(blit_state_record& st, int32_t rows)
{
    const int64_t height = st.tile_src_height;
    const int64_t left = (st.tile_rows_to_wrap - 1 - int64_t{rows}) % height;
    st.tile_rows_to_wrap = static_cast<int32_t>((left < 0 ? left + height : left) + 1);
}

} // namespace mmx_tile

// Positions are byte offsets from each graphic's first pixel, in 64 bits.
template <typename Rule>
void mmx_tile_walk()
{
    using P = typename Rule::pixel;
    using namespace mmx_tile;
    constexpr int64_t b = sizeof(P);
    constexpr int32_t g = group_pixels<P>;
    blit_state_record& st = blit_state;
    assert(tile_operands_sound(st));
    const uint8_t* src = static_cast<const uint8_t*>(st.src_graphic->pixels);
    uint8_t* dst = static_cast<uint8_t*>(st.dst_graphic->pixels);
    const int32_t src_width = st.tile_src_width;
    const int32_t width = st.tile_region_width;
    const int32_t first_run = st.tile_cols_to_wrap < width ? st.tile_cols_to_wrap : width;
    const int64_t src_row = b * src_width;
    const int64_t row_restart = b * st.tile_start_col; // source row 0
    int64_t row_start = b * (static_cast<int64_t>(st.tile_start_row) * src_width + st.tile_start_col);
    int64_t d_row = b * (static_cast<int64_t>(st.tile_region_y0) * st.dst_graphic->width + st.tile_region_x0);
    const int64_t dst_row = b * st.dst_graphic->width;
    const Rule rule; // stores the rule's lane cells before the first row
    for (int32_t rows = st.tile_region_height; rows > 0; --rows) {
        const uint8_t* s = src + row_start;
        uint8_t* d = dst + d_row;
        int32_t left = width;
        int32_t run = first_run;
        for (;;) {
            for (int32_t n = run / g; n > 0; --n, s += g * b, d += g * b)
                group_step(rule, s, d);
            for (int32_t n = run % g; n > 0; --n, s += b, d += b)
                mmx_walk::single_step(rule, s, d);
            left -= run;
            if (left == 0)
                break;
            s -= src_row; // the wrap: column 0 of the same source row
            run = src_width < left ? src_width : left;
        }
        if (--st.tile_rows_to_wrap == 0) {
            st.tile_rows_to_wrap = st.tile_src_height;
            row_start = row_restart;
        } else {
            row_start += src_row;
        }
        d_row += dst_row;
    }
    _mm_empty();
}

// A 32-bit kernel whose lane rule depends on the target's alpha-channel
// flag, read once.
template <template <bool> class Rule>
void mmx_tile_walk_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel)
        mmx_tile_walk<Rule<true>>();
    else
        mmx_tile_walk<Rule<false>>();
}

// A 32-bit filter kernel: MMX only onto a target without an alpha channel;
// onto one with it, the plain per-pixel loop (its own row counter, no lane
// cell), chosen before any MMX instruction runs.
template <typename MmxRule, typename PlainRule>
void mmx_tile_walk_or_plain()
{
    if (blit_state.dst_graphic->alpha_channel) {
        const PlainRule rule;
        tile_rectangle<PlainRule>(rule);
    } else {
        mmx_tile_walk<MmxRule>();
    }
}
