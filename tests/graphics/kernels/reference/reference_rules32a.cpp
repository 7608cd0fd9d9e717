// 0xAARRGGBB rules with a global alpha a (0..254) and a source without an
// alpha channel. The mode's color f is weighed against the destination by
// a; a destination without an alpha channel gets alpha byte 0 in every mode.
// With an alpha channel the combining rows keep the destination's alpha
// byte, and the rows that replace the color composite it over the
// destination, with a rule of their own where its alpha byte is 0.
#include "reference_blend32.h"

namespace ref {

uint32_t rule32_global_alpha(const put_mode& mode, uint32_t sw, uint32_t dw)
{
    const argb s = split8888(sw), d = split8888(dw);
    const int32_t a = mode.alpha;
    const argb f = mode_color32(mode, s, d);
    if (!mode.dst_alpha_channel)
        return weighted32(f, d, a, 0);
    if (!replaces_color(mode.row))
        return weighted32(f, d, a, d.a);
    if (d.a == 0) {
        // fx_solid keeps the source's own alpha bits under a; the other rows
        // write exactly a over their unweighted color.
        if (mode.row == row_solid)
            return sw | ((uint32_t)a << 24);
        return pack8888(argb{a, f.r, f.g, f.b});
    }
    return over_composite32(f, d, a);
}

} // namespace ref
