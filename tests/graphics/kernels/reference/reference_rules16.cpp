// RGB565 rules: fx_solid with its ghost, every blend row at full opacity,
// and the two global-alpha blends.
#include "reference_channel_rule.h"

namespace ref {

namespace {

// The mode's full-opacity result as three channels.
rgb full16(const put_mode& mode, uint32_t sw, uint32_t dw)
{
    const rgb s = split565(sw), d = split565(dw);
    const channel_set named = row_channels(mode.row);
    const int32_t luma = luminance(s.r * 8, s.g * 4, s.b * 8); // widened by a plain shift
    auto one = [&](int32_t sv, int32_t dv, int32_t top, bool nm, int32_t tint) {
        return channel_rule(mode.row, channel_inputs{sv, dv, top, nm, luma, tint, mode.tint_intensity});
    };
    return rgb{one(s.r, d.r, max565.r, named.r, mode.tint_r), one(s.g, d.g, max565.g, named.g, mode.tint_g),
               one(s.b, d.b, max565.b, named.b, mode.tint_b)};
}

// Half of each channel with its lowest bit dropped first, so the halves
// never carry into each other.
uint32_t ghost16(uint32_t sw, uint32_t dw)
{
    const rgb s = split565(sw), d = split565(dw);
    return pack565(rgb{ghost_half(s.r, d.r), ghost_half(s.g, d.g), ghost_half(s.b, d.b)});
}

} // namespace

uint32_t rule16_opaque(const put_mode& mode, uint32_t s, uint32_t d)
{
    if (column_ghost(mode.column))
        return ghost16(s, d);
    return pack565(full16(mode, s, d));
}

uint32_t rule16_global_alpha(const put_mode& mode, uint32_t sw, uint32_t dw)
{
    const int32_t a = mode.alpha;
    if (mode.row == row_additive) {
        // Blended in 8-bit channel units, saturating at 255 rather than at
        // the largest 565 value; the low bits are dropped when packing.
        const rgb s = split565(sw), d = split565(dw);
        auto chan = [a](int32_t sv, int32_t dv, int32_t unit) {
            const int32_t s8 = sv * unit, d8 = dv * unit;
            return weigh(d8, min_i(s8 + d8, 255), a) / unit;
        };
        return pack565(rgb{chan(s.r, d.r, 8), chan(s.g, d.g, 4), chan(s.b, d.b, 8)});
    }
    const rgb f = full16(mode, sw, dw), d = split565(dw);
    return pack565(rgb{weigh(d.r, f.r, a), weigh(d.g, f.g, a), weigh(d.b, f.b, a)});
}

} // namespace ref
