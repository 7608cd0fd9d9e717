// Independent scalar model of the span kernels: one destination row of a
// scaled or rotated blit, sampled at 16.16 source positions.
//
// Written from the pixel formulas alone, like the put model it builds on. A
// span kernel combines each sample with the destination exactly as the put
// kernel of the same depth, class, mode and column does (key test included:
// the one difference, the opaque 32-bit fx_orblend span testing a source 0
// that the put does not, changes no pixel since d | 0 is d), so every pixel
// goes through ref::put_pixel; a rule that one day differs for spans belongs
// in span_pixel.
#pragma once

#include <stdint.h>

#include "reference_model.h"

namespace ref {

// The operands a dispatcher writes before each row: 16.16 start position and
// step, first destination pixel and pixel count.
struct span_row {
    int32_t src_x = 0, src_y = 0; // 16.16
    int32_t src_x_step = 65536, src_y_step = 0;
    int32_t dst_x = 0, dst_y = 0, width = 1;
};

// True when the span table of this depth and class has a kernel in the slot
// and the model knows its rule.
bool span_supported(int32_t depth, alpha_class cls, int32_t row, int32_t column);

// One sample s over destination pixel d: false when the pixel is left as it
// is, else the value written.
bool span_pixel(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out);

// The whole row: the source column and row of pixel i are the floors of
// (src_x + i * step_x) / 65536 and (src_y + i * step_y) / 65536, the sums
// wrapping at 32 bits as the kernels' integer steps do.
void span_run(const put_mode& mode, const span_row& row, const picture* src, picture* dst);

// The source position (whole pixels) of pixel i of a row.
int32_t span_sample_x(const span_row& row, int32_t i);
int32_t span_sample_y(const span_row& row, int32_t i);

} // namespace ref
