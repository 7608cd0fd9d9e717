// One color channel of each blend mode at full opacity.
#include "reference_channel_rule.h"

namespace ref {

int32_t channel_rule(int32_t row, const channel_inputs& in)
{
    const int32_t s = in.s, d = in.d, top = in.top, bias = in.top + 1;
    switch (row) {
    case row_solid: return s;
    case row_additive: return min_i(s + d, top);
    case row_subtractive: return max_i(s + d - bias, 0);
    case row_multiply: return s * d / bias; // by the bias, not the maximum
    case row_average: return (s + d) / 2;
    case row_screen: return top - (top - s) * (top - d) / bias;
    case row_rblend:
    case row_gblend:
    case row_bblend:
    case row_rgblend:
    case row_rbblend:
    case row_gbblend: return in.named ? d : s; // named channels stay as the destination has them
    case row_and: return s & d;
    case row_or: return s | d;
    case row_xor: return s ^ d;
    case row_invert:
    case row_rinvert:
    case row_ginvert:
    case row_binvert:
    case row_rginvert:
    case row_rbinvert:
    case row_gbinvert: return in.named ? top - s : s;
    case row_grayscale:
    case row_rscale:
    case row_gscale:
    case row_bscale:
    case row_rgscale:
    case row_rbscale:
    case row_gbscale: return in.named ? in.luma * bias / 256 : 0; // the top bits of the luminance
    case row_tint: return s + floor_div((int64_t)in.intensity * (in.tint - s), 256);
    default: return d;
    }
}

} // namespace ref
