// 0xAARRGGBB rules at full opacity: fx_solid with its ghost and every blend
// row, each with the alpha byte its mode gives for the destination's
// alpha-channel flag.
#include "reference_blend32.h"

namespace ref {

namespace {

// Ghost over a destination without an alpha channel: the mean of the two
// colors, each channel's lowest bit dropped first; the alpha byte is 0.
uint32_t ghost32_plain(const argb& s, const argb& d)
{
    return pack8888(argb{0, ghost_half(s.r, d.r), ghost_half(s.g, d.g), ghost_half(s.b, d.b)});
}

// Ghost over a destination with an alpha channel: the source at half
// opacity over the destination, composed as in alpha compositing.
uint32_t ghost32_alpha(uint32_t sw, const argb& s, const argb& d)
{
    const int32_t a = d.a;
    if (a == 0)
        return sw | 0x80000000u;
    const int32_t out_a = (255 - a) / 2 + a;
    auto chan = [a, out_a](int32_t sv, int32_t dv) { return ((dv + 1) * a / 512 + sv / 2) * 255 / out_a; };
    return pack8888(argb{out_a, chan(s.r, d.r), chan(s.g, d.g), chan(s.b, d.b)});
}

// The alpha byte of a drawn pixel of a blend row.
int32_t alpha_byte(int32_t row, bool flag, const argb& s, const argb& d)
{
    switch (row) {
    case row_and: return flag ? d.a : (d.a & s.a);
    case row_or: return d.a | s.a;
    case row_xor: return flag ? (d.a | s.a) : (d.a ^ s.a);
    case row_invert: return flag ? 255 : 255 - s.a;
    case row_rinvert:
    case row_ginvert:
    case row_binvert:
    case row_rginvert:
    case row_rbinvert:
    case row_gbinvert:
    case row_grayscale:
    case row_rscale:
    case row_gscale:
    case row_bscale:
    case row_rgscale:
    case row_rbscale:
    case row_gbscale:
    case row_tint: return flag ? 255 : 0;
    default: return flag ? d.a : 0; // arithmetic and channel blends
    }
}

} // namespace

uint32_t rule32_opaque(const put_mode& mode, uint32_t sw, uint32_t dw)
{
    const argb s = split8888(sw), d = split8888(dw);
    const bool flag = mode.dst_alpha_channel;
    if (mode.row == row_solid) {
        if (column_ghost(mode.column))
            return flag ? ghost32_alpha(sw, s, d) : ghost32_plain(s, d);
        return flag ? (sw | 0xFF000000u) : sw;
    }
    argb out = mode_color32(mode, s, d);
    out.a = alpha_byte(mode.row, flag, s, d);
    return pack8888(out);
}

} // namespace ref
