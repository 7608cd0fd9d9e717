// Where a render-mode-2 kernel is meant to differ from the plain kernel of
// its slot, each difference once, named after what it does. Every other
// result of the MMX kernels is expected to equal the plain one exactly.
#pragma once

#include <stdint.h>

#include "graphics/kernels/tables/kernel_tables.h"

namespace mmx_differences {

// The MMX colour replacement compares only the low 8 or 16 bits of from
// (from 256 matches index 0); the plain one compares the whole argument.
// Returns the from a plain replacement must be given to act alike.
inline int32_t replacement_compares_low_bits_of_from(int32_t depth, int32_t from) {
    return depth == 32 ? from : static_cast<int32_t>(static_cast<uint32_t>(from) & ((1u << depth) - 1));
}

// An MMX put kernel reads the source pixels of a whole vector before it
// writes any of them and visits a row in groups of eight, four and one, so a
// blit of one graphic onto itself with overlapping rectangles follows that
// order, not the plain kernels' two passes. True for a slot whose kernel is
// not its plain twin's.
inline bool overlap_follows_the_vector_order(kernel_table_id table, kernel_table_id plain_twin, int32_t row,
                                             int32_t column) {
    return kernel_slot(table, row, column) != kernel_slot(plain_twin, row, column);
}

// The 32-bit MMX additive kernels with the key test it in the single pixels
// at the end of a row (its last W AND 3 pixels) alone: in the groups of
// eight and four a source word 0 is added like any other, which keeps the
// destination's colour (with global alpha too: the mix moves towards d) but,
// on a destination without an alpha channel, writes alpha byte 0. Given the
// word the plain kernel of the slot left at column x of a row of width W over
// the source word src, returns the word the MMX kernel leaves there.
inline uint32_t keyed_additive32_adds_a_zero_source_in_vectors(kernel_table_id table, int32_t row, int32_t column,
                                                                bool dst_alpha_channel, int32_t x, int32_t width,
                                                                uint32_t src, uint32_t plain_result) {
    const bool mmx32 = table == kernel_table_id::put_mmx_32 || table == kernel_table_id::put_mmx_32a;
    const bool keyed = (column & column_nokey) == 0;
    const bool in_vectors = x < width - (width & 3);
    if (mmx32 && row == row_additiveblend && keyed && !dst_alpha_channel && src == 0 && in_vectors)
        return plain_result & 0x00FFFFFFu;
    return plain_result;
}

}  // namespace mmx_differences
