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

}  // namespace mmx_differences
