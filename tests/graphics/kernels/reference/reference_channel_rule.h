// The full-opacity rule of one color channel, shared by the 16-bit and
// 32-bit models: the rules use the same formula at both widths, with the
// channel's largest value (31, 63 or 255) and its bias (32, 64 or 256).
#pragma once

#include <stdint.h>

#include "reference_channels.h"
#include "reference_model.h"

namespace ref {

struct channel_inputs {
    int32_t s, d;      // source and destination channel
    int32_t top;       // largest value of the channel
    bool named;        // the row names this channel (row_channels)
    int32_t luma;      // luminance of the source pixel, 0..255
    int32_t tint;      // the tint color's channel
    int32_t intensity; // tint intensity 0..255
};

int32_t channel_rule(int32_t row, const channel_inputs& in);

} // namespace ref
