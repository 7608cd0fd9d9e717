// The worked examples of the pixel formulas as a fixture table: each names
// its depth, row, column, alpha (or the destination's alpha-channel flag),
// tint, source and destination pixels and the expected destination. They
// run through the real table slots and through the reference model.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "reference_model.h"

namespace examples {

struct worked_example {
    const char* name;
    int32_t depth, row, column;
    int32_t alpha;                            // 255: the opaque table; below: the global-alpha table
    uint8_t dst_flag;                         // 32 bits: the destination's alpha-channel flag byte
    std::vector<uint32_t> src, dst, expected; // one row each
    int32_t tint[4];                          // fx_tint: intensity, red, green, blue
    // width > 0: one graphic (the row `dst`) is both source and destination;
    // the blit copies `width` pixels from column shared_src_x to shared_dst_x.
    int32_t shared_src_x, shared_dst_x, width;
    // 32 bits: the source carries an alpha channel (the source-alpha tables;
    // alpha 255 the full-opacity one, below it the one under a global alpha).
    bool src_alpha_channel = false;
};

const std::vector<worked_example>& worked_examples();

// The examples of the 32-bit translucent and source-alpha rules, part of
// worked_examples().
std::vector<worked_example> alpha32_examples();

// The model's view of an example: its mode and its one-row rectangle.
ref::put_mode example_mode(const worked_example& ex);
ref::put_rect example_rect(const worked_example& ex);

// " 0x.." for each pixel, for failure messages.
std::string hex_row(const std::vector<uint32_t>& row);

// A test name for example i: its index and its name in identifier letters.
std::string example_test_name(size_t i);

} // namespace examples
