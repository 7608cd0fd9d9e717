// The 32-bit blend pieces every alpha class is made of: the mode's color at
// full opacity, the weighting of a color against the destination, the over
// composite onto a destination with an alpha channel, and the opaque word a
// source-alpha blit writes where the source alpha is 255.
#pragma once

#include <stdint.h>

#include "reference_channels.h"
#include "reference_model.h"

namespace ref {

// The color (alpha 0) that a row makes of a source and a destination pixel
// before any weighting: the sum, the mean, the complement, the luminance...
argb mode_color32(const put_mode& mode, const argb& s, const argb& d);

// Rows whose color replaces the destination's (fx_solid, the inverts,
// grayscale, the scales, tint): on a destination with an alpha channel they
// composite. The other rows combine source and destination and keep the
// destination's alpha byte.
bool replaces_color(int32_t row);

// Each channel moved from d towards f by weight/256, floored; the given
// alpha byte on top.
uint32_t weighted32(const argb& f, const argb& d, int32_t weight, int32_t alpha_byte);

// The color f at weight w composited over d (whose alpha byte may be 0
// only when w is not): the result alpha grows from d's towards 255, each
// channel is the two weighted shares divided by it.
uint32_t over_composite32(const argb& f, const argb& d, int32_t w);

} // namespace ref
