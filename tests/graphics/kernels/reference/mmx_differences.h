// Where a render-mode-2 kernel is meant to differ from the plain kernel of
// its slot, each difference once, named after what it does. Every other
// result of the MMX kernels is expected to equal the plain one exactly.
#pragma once

#include <stdint.h>

#include "graphics/kernels/tables/kernel_tables.h"

namespace mmx_differences {

// The MMX color replacement compares only the low 8 or 16 bits of from
// (from 256 matches index 0); the plain one compares the whole argument.
// Returns the from a plain replacement must be given to act alike.
inline int32_t replacement_compares_low_bits_of_from(int32_t depth, int32_t from)
{
    return depth == 32 ? from : static_cast<int32_t>(static_cast<uint32_t>(from) & ((1u << depth) - 1));
}

// An MMX put kernel reads the source pixels of a whole vector before it
// writes any of them and visits a row in groups of eight, four and one, so a
// blit of one graphic onto itself with overlapping rectangles follows that
// order, not the plain kernels' two passes. True for a slot whose kernel is
// not its plain twin's.
inline bool overlap_follows_the_vector_order(kernel_table_id table, kernel_table_id plain_twin, int32_t row,
                                             int32_t column)
{
    return kernel_slot(table, row, column) != kernel_slot(plain_twin, row, column);
}

// The translucent 32-bit MMX tiles of the grayscale and channel-scale rows
// (the no-key column) onto a target without an alpha channel write the
// target's own alpha byte back; the plain kernels write 0 there. Returns
// the MMX result from the plain one and the target pixel before the draw.
inline uint32_t luminance_tile_keeps_target_alpha_byte(uint32_t plain_result, uint32_t target_before)
{
    return (plain_result & 0x00FFFFFFu) | (target_before & 0xFF000000u);
}

// tile32a_mmx_solid_nokey onto a target with an alpha channel mixes each
// color channel towards the source's, d + floor((s - d) * alpha / 256),
// and keeps the target's alpha byte, as the combining modes do; the plain
// kernel composes the source over the target. Returns the MMX result.
inline uint32_t solid_tile_mixes_keeping_target_alpha_byte(uint32_t source, uint32_t target_before, int32_t alpha)
{
    uint32_t out = target_before & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t s = static_cast<int32_t>((source >> shift) & 0xFF);
        const int32_t d = static_cast<int32_t>((target_before >> shift) & 0xFF);
        const int32_t diff = (s - d) * alpha;
        const int32_t step = diff >= 0 ? diff / 256 : -((-diff + 255) / 256); // floored
        out |= static_cast<uint32_t>(d + step) << shift;
    }
    return out;
}

// The pixel an MMX tile slot is expected to leave, from the pixel the plain
// slot leaves: the same, except under the two differences above.
inline uint32_t tile_pixel_of_mmx_slot(kernel_table_id table, int32_t row, int32_t tile_column, bool dst_alpha_channel,
                                       int32_t alpha, uint32_t source, uint32_t target_before, uint32_t plain_result)
{
    if (table != kernel_table_id::tile_mmx_32a || tile_column != 1)
        return plain_result;
    if (row == 0 && dst_alpha_channel)
        return solid_tile_mixes_keeping_target_alpha_byte(source, target_before, alpha);
    if (row >= 22 && row <= 28 && !dst_alpha_channel)
        return luminance_tile_keeps_target_alpha_byte(plain_result, target_before);
    return plain_result;
}

// The 32-bit MMX additive kernels with the key test it in the single pixels
// at the end of a row (its last W AND 3 pixels) alone: in the groups of
// eight and four a source word 0 is added like any other, which keeps the
// destination's color (with global alpha too: the mix moves towards d) but,
// on a destination without an alpha channel, writes alpha byte 0. Given the
// word the plain kernel of the slot left at column x of a row of width W over
// the source word src, returns the word the MMX kernel leaves there.
inline uint32_t keyed_additive32_adds_a_zero_source_in_vectors(kernel_table_id table, int32_t row, int32_t column,
                                                               bool dst_alpha_channel, int32_t x, int32_t width,
                                                               uint32_t src, uint32_t plain_result)
{
    const bool mmx32 = table == kernel_table_id::put_mmx_32 || table == kernel_table_id::put_mmx_32a;
    const bool keyed = (column & column_nokey) == 0;
    const bool in_vectors = x < width - (width & 3);
    if (mmx32 && row == row_additiveblend && keyed && !dst_alpha_channel && src == 0 && in_vectors)
        return plain_result & 0x00FFFFFFu;
    return plain_result;
}

} // namespace mmx_differences
