// The worked examples of the span kernels as a fixture table: each names its
// table (depth and class), row, column, blit alpha, the destination's
// alpha-channel flag, tint, the source row, the destination row, the span
// operands and the expected destination row. They run through the model on
// its own and through the real span slots.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "reference_span.h"

namespace examples {

struct span_example {
    const char* name;
    int32_t depth;
    ref::alpha_class cls;
    int32_t row, column;
    int32_t alpha;    // blit_alpha of the a and pa classes
    uint8_t dst_flag; // 32 bits: the destination's alpha-channel flag byte
    std::vector<uint32_t> src, dst, expected;
    int32_t tint[4]; // fx_tint: intensity, red, green, blue
    // Span operands; width 0 means one pixel per destination pixel from
    // source column 0 with step 1.0 (the single-pixel examples).
    int32_t src_x, src_x_step, width;
};

const std::vector<span_example>& span_examples();

ref::put_mode span_example_mode(const span_example& ex);
ref::span_row span_example_row(const span_example& ex);

} // namespace examples
