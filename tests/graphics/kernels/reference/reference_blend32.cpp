// The 32-bit mode color, the weighting and the over composite.
#include "reference_blend32.h"

#include "reference_channel_rule.h"

namespace ref {

argb mode_color32(const put_mode& mode, const argb& s, const argb& d)
{
    const channel_set named = row_channels(mode.row);
    const int32_t luma = luminance(s.r, s.g, s.b);
    // Every channel goes through the shared rule with top 255, so its bias is 256; the alpha byte
    // is left 0 for the caller to set.
    auto one = [&](int32_t sv, int32_t dv, bool nm, int32_t tint) {
        return channel_rule(mode.row, channel_inputs{sv, dv, 255, nm, luma, tint, mode.tint_intensity});
    };
    return argb{0, one(s.r, d.r, named.r, mode.tint_r), one(s.g, d.g, named.g, mode.tint_g),
                one(s.b, d.b, named.b, mode.tint_b)};
}

bool replaces_color(int32_t row)
{
    // Relies on the row_id order: row_solid and every row from row_invert on count as replacing.
    return row == row_solid || row >= row_invert;
}

uint32_t weighted32(const argb& f, const argb& d, int32_t weight, int32_t alpha_byte)
{
    return pack8888(argb{alpha_byte, weigh(d.r, f.r, weight), weigh(d.g, f.g, weight), weigh(d.b, f.b, weight)});
}

uint32_t over_composite32(const argb& f, const argb& d, int32_t w)
{
    // Example: d.a = 0 and w = 127 give 255 * 128 / 256 = 127; d.a = 255 stays 255 for any w.
    const int32_t out_a = d.a + (255 - d.a) * (w + 1) / 256;
    if (out_a == 0)
        return pack8888(argb{0, 0, 0, 0}); // never asked for: d.a = w = 0
    auto chan = [&](int32_t fc, int32_t dc) {
        // The destination channel is premultiplied by its alpha and scaled by 255 - w, the source
        // by w; dividing their sum by out_a takes the premultiplication out again.
        const int32_t dst_share = (((dc + 1) * d.a / 256 + 1) * (255 - w)) / 256;
        const int32_t src_share = (fc + 1) * w / 256;
        return (dst_share + src_share) * 255 / out_a;
    };
    return pack8888(argb{out_a, chan(f.r, d.r), chan(f.g, d.g), chan(f.b, d.b)});
}

} // namespace ref
