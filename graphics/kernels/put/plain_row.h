// One row of a plain pass, shared by the put and tile walks: when the bytes
// a blit reads and the bytes it writes do not meet, no pixel can see another
// pixel's result, so a row is drawn in the rule's value form, which the
// compiler vectorises, or in 128-bit lanes where the rule has them
// (put/put_lanes.h), with the same bits as the pixel-by-pixel walk.
#pragma once

#include <stdint.h>
#include <string.h>

#include "put/keyed_rows.h"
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

// The value form of a rule: the new pixel from the source and the old
// destination, the rule applied to a local copy, so the key test becomes a
// select rather than a conditional store.
template <typename Rule>
inline typename Rule::pixel rule_value(const Rule& rule, typename Rule::pixel s, typename Rule::pixel d) {
    typename Rule::pixel out = d;
    rule(s, &out);
    return out;
}

// Destination pixel i takes source pixel i (forward) or -i (mirrored). The
// two rows never share a byte.
template <typename Rule, bool Mirrored>
inline void plain_row(const Rule& rule, const typename Rule::pixel* __restrict src, typename Rule::pixel* __restrict dst,
                      int32_t width) {
    // A forward row whose rule copies the source unchanged is a block copy:
    // the C library's copy outruns a vector loop on long rows.
    if constexpr (!Mirrored && rule_is_block_copy<Rule>) {
        memcpy(dst, src, static_cast<size_t>(width) * sizeof(typename Rule::pixel));
        return;
    }
#if defined(__x86_64__)
    if constexpr (rule_takes_wide_rows<Rule, Mirrored>) {
        if (keyed_row_level != keyed_rows_lanes) {
            keyed_rows_wide(src, 0, dst, 0, width, 1, Rule::set_bits);
            return;
        }
    }
#endif
    int32_t i = 0;
    if constexpr (has_put_lanes<Rule>) i = put_row_lanes<Rule, Mirrored>(rule, src, dst, width);
    for (; i < width; ++i) dst[i] = rule_value(rule, src[Mirrored ? -i : i], dst[i]);
}

// Whether two stretches of pixels meet: pixel indexes first..last (both
// included) from each graphic's first pixel, compared as 64-bit byte
// addresses so that two parts of one graphic are told apart.
inline bool pixel_spans_meet(const void* a_pixels, int64_t a_first, int64_t a_last, const void* b_pixels,
                             int64_t b_first, int64_t b_last, int64_t pixel_size) {
    const int64_t a_base = static_cast<int64_t>(reinterpret_cast<uintptr_t>(a_pixels));
    const int64_t b_base = static_cast<int64_t>(reinterpret_cast<uintptr_t>(b_pixels));
    const int64_t a_begin = a_base + a_first * pixel_size, a_end = a_base + (a_last + 1) * pixel_size;
    const int64_t b_begin = b_base + b_first * pixel_size, b_end = b_base + (b_last + 1) * pixel_size;
    return a_begin < b_end && b_begin < a_end;
}
