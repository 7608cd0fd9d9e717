// 0xAARRGGBB rules for a source with its own alpha channel, at full global
// opacity (weight: the source alpha a_s) and under a global alpha below 255
// (weight ((a_s + 1) * blit_alpha) >> 8), and the source-alpha ghost.
#include "reference_blend32.h"

namespace ref {

namespace {

// The word written at source alpha 255 onto a destination without alpha
// channel: the mode's color with alpha 0, except where the mode acts on
// whole words.
uint32_t opaque_word(int32_t row, uint32_t sw, uint32_t dw, const argb& f)
{
    switch (row) {
    case row_solid: return sw;
    case row_and: return dw & sw;
    case row_or: return dw | sw;
    case row_xor: return dw ^ sw;
    case row_invert: return ~sw;
    case row_rinvert:
    case row_ginvert:
    case row_binvert:
    case row_rginvert:
    case row_rbinvert:
    case row_gbinvert: return pack8888(argb{255, f.r, f.g, f.b});
    default: return pack8888(argb{0, f.r, f.g, f.b});
    }
}

// Half the source's own opacity; every pixel is written, and on an alpha
// channel the alpha byte grows by the weight without dividing the color.
uint32_t ghost32p(bool flag, const argb& s, const argb& d)
{
    const int32_t w = (s.a + 1) * 128 / 256;
    const int32_t out_a = flag ? d.a + (255 - d.a) * (w + 1) / 256 : 0;
    return weighted32(s, d, w, out_a);
}

bool rule_source_alpha(const put_mode& mode, uint32_t sw, uint32_t dw, uint32_t* out)
{
    const argb s = split8888(sw), d = split8888(dw);
    const int32_t a = s.a;
    if (a == 0)
        return false;
    const argb f = mode_color32(mode, s, d);
    if (!mode.dst_alpha_channel) {
        *out = a == 255 ? opaque_word(mode.row, sw, dw, f) : weighted32(f, d, a, 0);
        return true;
    }
    if (!replaces_color(mode.row)) {
        // No copy at 255: the weighting runs and the alpha byte stays.
        if (d.a == 0)
            return false;
        *out = weighted32(f, d, a, d.a);
        return true;
    }
    if (mode.row == row_solid && (a == 255 || d.a == 0)) {
        *out = sw;
        return true;
    }
    *out = over_composite32(f, d, a);
    return true;
}

bool rule_source_and_global_alpha(const put_mode& mode, uint32_t sw, uint32_t dw, uint32_t* out)
{
    const argb s = split8888(sw), d = split8888(dw);
    const int32_t w = (s.a + 1) * mode.alpha / 256;
    const argb f = mode_color32(mode, s, d);
    if (mode.dst_alpha_channel && mode.row == row_solid) {
        // fx_solid tests the source alpha, not the weight: a pixel of weight
        // 0 is still written.
        if (s.a == 0)
            return false;
        *out = d.a == 0 ? ((sw & 0x00FFFFFFu) | ((uint32_t)w << 24)) : over_composite32(f, d, w);
        return true;
    }
    if (w == 0)
        return false;
    if (!mode.dst_alpha_channel) {
        *out = weighted32(f, d, w, 0);
        return true;
    }
    if (!replaces_color(mode.row)) {
        if (d.a == 0)
            return false;
        *out = weighted32(f, d, w, d.a);
        return true;
    }
    *out = over_composite32(f, d, w); // also where the destination alpha is 0
    return true;
}

} // namespace

bool rule32_source_alpha(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out)
{
    if (column_ghost(mode.column)) {
        *out = ghost32p(mode.dst_alpha_channel, split8888(s), split8888(d));
        return true;
    }
    return mode.cls == source_alpha ? rule_source_alpha(mode, s, d, out)
                                    : rule_source_and_global_alpha(mode, s, d, out);
}

} // namespace ref
