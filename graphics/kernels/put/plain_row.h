// One row of a plain pass, shared by the put and tile walks: when the bytes
// a blit reads and the bytes it writes do not meet, no pixel can see another
// pixel's result, so a row is drawn in the rule's value form, which the
// compiler vectorises, or in lanes where the rule has them (put/lane_rows.h
// at every register width, put/put_lanes.h in 128 bits), with the same bits
// as the pixel-by-pixel walk.
#pragma once

#include <stdint.h>
#include <string.h>

#include "put/keyed_rows.h"
#include "put/lane_rows.h"
#include "put/put_lanes.h"

inline constexpr bool walk_forward = false;
inline constexpr bool walk_mirrored = true;

// True for a rule that writes every source pixel unchanged (solid_put_kernels.h
// says which).
template <typename Rule>
inline constexpr bool rule_is_block_copy = false;

// True for a keyed copy, whose forward rows may take the wide keyed rows
// (solid_put_kernels.h says which; the rule gives its set_bits).
template <typename Rule>
inline constexpr bool rule_is_keyed_copy = false;

// Whether forward rows of this rule go to the wide keyed rows when the
// processor has them.
template <typename Rule, bool Mirrored>
inline constexpr bool rule_takes_wide_rows = !Mirrored && rule_is_keyed_copy<Rule>;

// One row in the rule's lanes where it has them, then in its value form.
template <typename Rule, bool Mirrored>
inline void value_row(const Rule& rule, const typename Rule::pixel* __restrict src,
                      typename Rule::pixel* __restrict dst, int32_t width)
{
    int32_t i = 0;
    if constexpr (has_put_lanes<Rule>)
        i = put_row_lanes<Rule, Mirrored>(rule, src, dst, width);
    for (; i < width; ++i)
        dst[i] = rule_value(rule, src[Mirrored ? -i : i], dst[i]);
}

// Rows of a plain pass in the rule's lanes or its value form: what
// plain_rows draws when neither a block copy nor the wide keyed rows serve.
template <typename Rule, bool Mirrored>
inline void lane_or_value_rows(const Rule& rule, const typename Rule::pixel* src, int64_t src_stride,
                               typename Rule::pixel* dst, int64_t dst_stride, int32_t width, int32_t height)
{
#if defined(__x86_64__)
    if constexpr (has_wide_lanes<Rule>) {
        lane_rows<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
        return;
    }
#endif
    for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
        value_row<Rule, Mirrored>(rule, src, dst, width);
}

// The same, out of line: for the keyed copies, whose rows take the wide keyed
// rows wherever the processor has them, so that their kernels' common path
// carries no lane loop and saves no registers for one.
template <typename Rule, bool Mirrored>
__attribute__((noinline)) void lane_or_value_rows_apart(const Rule& rule, const typename Rule::pixel* src,
                                                        int64_t src_stride, typename Rule::pixel* dst,
                                                        int64_t dst_stride, int32_t width, int32_t height)
{
    lane_or_value_rows<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
}

// Rows of a plain pass: height rows of width pixels, each row's first pixel
// a stride (in pixels, negative for a source read bottom up) after the one
// before; destination pixel i of a row takes source pixel i (forward) or -i
// (mirrored). No source row shares a byte with a destination row.
template <typename Rule, bool Mirrored>
inline void plain_rows(const Rule& rule, const typename Rule::pixel* src, int64_t src_stride, typename Rule::pixel* dst,
                       int64_t dst_stride, int32_t width, int32_t height)
{
    using pixel = typename Rule::pixel;
    // A forward copy of the source unchanged is a block copy, one block where
    // the rows follow one another in both graphics: the C library's copy
    // outruns a vector loop on long rows.
    if constexpr (!Mirrored && rule_is_block_copy<Rule>) {
        const size_t row_bytes = static_cast<size_t>(width) * sizeof(pixel);
        if (src_stride == width && dst_stride == width) {
            memcpy(dst, src, row_bytes * static_cast<size_t>(height));
            return;
        }
        for (int32_t row = 0; row < height; ++row, src += src_stride, dst += dst_stride)
            memcpy(dst, src, row_bytes);
        return;
    }
#if defined(__x86_64__)
    // The whole rectangle in one call: a sprite's rows are short, and a call
    // per row costs more than its pixels.
    if constexpr (rule_takes_wide_rows<Rule, Mirrored>) {
        if (keyed_row_level != keyed_rows_lanes)
            keyed_rows_wide(src, src_stride, dst, dst_stride, width, height, Rule::set_bits);
        else
            lane_or_value_rows_apart<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
        return;
    }
#endif
    lane_or_value_rows<Rule, Mirrored>(rule, src, src_stride, dst, dst_stride, width, height);
}

// One row of a plain pass.
template <typename Rule, bool Mirrored>
inline void plain_row(const Rule& rule, const typename Rule::pixel* src, typename Rule::pixel* dst, int32_t width)
{
    plain_rows<Rule, Mirrored>(rule, src, width, dst, width, width, 1);
}

// Whether two stretches of pixels meet: pixel indexes first..last (both
// included) from each graphic's first pixel, compared as 64-bit byte
// addresses so that two parts of one graphic are told apart.
inline bool pixel_spans_meet(const void* a_pixels, int64_t a_first, int64_t a_last, const void* b_pixels,
                             int64_t b_first, int64_t b_last, int64_t pixel_size)
{
    const int64_t a_base = static_cast<int64_t>(reinterpret_cast<uintptr_t>(a_pixels));
    const int64_t b_base = static_cast<int64_t>(reinterpret_cast<uintptr_t>(b_pixels));
    const int64_t a_begin = a_base + a_first * pixel_size, a_end = a_base + (a_last + 1) * pixel_size;
    const int64_t b_begin = b_base + b_first * pixel_size, b_end = b_base + (b_last + 1) * pixel_size;
    return a_begin < b_end && b_begin < a_end;
}
