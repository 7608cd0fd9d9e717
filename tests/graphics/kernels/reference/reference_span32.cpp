// Span rules of the 32-bit global-alpha (a), source-alpha (p) and
// source-alpha-with-global-alpha (pa) tables, per colour channel.
//
// The blend modes fall into two groups on a destination with an alpha
// channel: the modes that combine source and destination colour (additive
// to xor) keep the destination's alpha byte and never compose alpha, and the
// modes that replace the colour (fx_solid, the inverts, grayscale and the
// scales, tint) compose it.
#include "reference_channel_rule.h"
#include "reference_span.h"

namespace ref {

namespace {

bool combines(int32_t row) { return row >= row_additive && row <= row_xor; }

uint32_t colour_of(const argb& c) { return pack8888(argb{0, c.r, c.g, c.b}); }

// The mode's full-opacity colour (alpha byte 0).
argb result_colour(const put_mode& mode, const argb& s, const argb& d) {
    if (mode.row == row_solid) return argb{0, s.r, s.g, s.b};
    const channel_set named = row_channels(mode.row);
    const int32_t luma = luminance(s.r, s.g, s.b);
    auto one = [&](int32_t sv, int32_t dv, bool nm, int32_t tint) {
        return channel_rule(mode.row, channel_inputs{sv, dv, 255, nm, luma, tint, mode.tint_intensity});
    };
    return argb{0, one(s.r, d.r, named.r, mode.tint_r), one(s.g, d.g, named.g, mode.tint_g),
                one(s.b, d.b, named.b, mode.tint_b)};
}

// A source alpha of 255 onto a destination without alpha channel: the
// p kernels write the result without weighing it, each with the alpha byte
// its mode gives.
uint32_t unweighted_p(int32_t row, uint32_t sw, uint32_t dw, const argb& f) {
    const argb s = split8888(sw), d = split8888(dw);
    switch (row) {
    case row_solid: return sw;
    case row_and: return pack8888(argb{s.a & d.a, f.r, f.g, f.b});
    case row_or: return pack8888(argb{s.a | d.a, f.r, f.g, f.b});
    case row_xor: return pack8888(argb{s.a ^ d.a, f.r, f.g, f.b});
    case row_invert: return colour_of(f);               // every bit of s complemented: alpha 255 - 255
    case row_rinvert: case row_ginvert: case row_binvert:
    case row_rginvert: case row_rbinvert: case row_gbinvert:
        return colour_of(f) | 0xFF000000u;              // the mask leaves the alpha byte at 255
    default: return colour_of(f);
    }
}

// Whether a keyed slot of the global-alpha table leaves a source word 0 as
// it is: the or and xor rows test the key in every column.
bool a_skips_zero(const put_mode& mode) {
    if (mode.row == row_or || mode.row == row_xor) return true;
    return !column_nokey(mode.column);
}

bool class_a(const put_mode& mode, uint32_t sw, uint32_t dw, uint32_t* out) {
    if (sw == 0 && a_skips_zero(mode)) return false;
    const argb s = split8888(sw), d = split8888(dw);
    const uint32_t f = colour_of(result_colour(mode, s, d));
    const int32_t w = mode.alpha;
    if (!mode.dst_alpha_channel) {
        *out = weighted_lerp(f, dw, w);
    } else if (combines(mode.row)) {
        *out = weighted_lerp(f, dw, w) | (dw & 0xFF000000u);
    } else if (d.a == 0) {
        // fx_solid keeps the source's own alpha bits under the blit alpha;
        // the other replacing modes write the blit alpha alone.
        *out = (mode.row == row_solid ? sw : f) | ((uint32_t)w << 24);
    } else {
        *out = over_composite(f, dw, w);
    }
    return true;
}

// fx_solid with the ghost flag from a source with alpha channel: half the
// source's weight, every pixel written.
uint32_t ghost_p(uint32_t sw, uint32_t dw, bool flag) {
    const argb s = split8888(sw), d = split8888(dw);
    const int32_t w = (s.a + 1) / 2;
    const uint32_t colour = weighted_lerp(sw & 0x00FFFFFFu, dw, w);
    if (!flag) return colour;
    const int32_t a = d.a + (255 - d.a) * (w + 1) / 256;
    return colour | ((uint32_t)a << 24);
}

bool class_p(const put_mode& mode, uint32_t sw, uint32_t dw, uint32_t* out) {
    const bool flag = mode.dst_alpha_channel;
    if (mode.row == row_solid && column_ghost(mode.column)) {
        *out = ghost_p(sw, dw, flag);
        return true;
    }
    const argb s = split8888(sw), d = split8888(dw);
    const int32_t w = s.a;
    if (w == 0) return false;
    const argb fc = result_colour(mode, s, d);
    const uint32_t f = colour_of(fc);
    if (!flag) {
        *out = w == 255 ? unweighted_p(mode.row, sw, dw, fc) : weighted_lerp(f, dw, w);
        return true;
    }
    if (mode.row == row_solid) {
        *out = (w == 255 || d.a == 0) ? sw : over_composite(f, dw, w);
        return true;
    }
    if (combines(mode.row)) {
        if (d.a == 0) return false;
        *out = weighted_lerp(f, dw, w) | (dw & 0xFF000000u);
        return true;
    }
    *out = over_composite(f, dw, w);   // every destination alpha, 0 included
    return true;
}

bool class_pa(const put_mode& mode, uint32_t sw, uint32_t dw, uint32_t* out) {
    const bool flag = mode.dst_alpha_channel;
    const argb s = split8888(sw), d = split8888(dw);
    const int32_t w = (s.a + 1) * mode.alpha / 256;
    const uint32_t f = colour_of(result_colour(mode, s, d));
    if (mode.row == row_solid && flag) {
        // Onto an alpha channel only a source alpha of 0 is skipped: a
        // weight of 0 still writes.
        if (s.a == 0) return false;
        *out = d.a == 0 ? (f | ((uint32_t)w << 24)) : over_composite(f, dw, w);
        return true;
    }
    if (w == 0) return false;
    if (!flag) {
        *out = weighted_lerp(f, dw, w);
        return true;
    }
    if (combines(mode.row)) {
        if (d.a == 0) return false;
        *out = weighted_lerp(f, dw, w) | (dw & 0xFF000000u);
        return true;
    }
    *out = over_composite(f, dw, w);
    return true;
}

}  // namespace

uint32_t weighted_lerp(uint32_t fw, uint32_t dw, int32_t w) {
    const argb f = split8888(fw), d = split8888(dw);
    return pack8888(argb{0, weigh(d.r, f.r, w), weigh(d.g, f.g, w), weigh(d.b, f.b, w)});
}

uint32_t over_composite(uint32_t fw, uint32_t dw, int32_t w) {
    const argb f = split8888(fw), d = split8888(dw);
    const int32_t a = d.a + (255 - d.a) * (w + 1) / 256;
    auto chan = [&](int32_t cf, int32_t cd) {
        const int32_t kept = (d.a * (cd + 1) / 256 + 1) * (255 - w) / 256;
        return (kept + w * (cf + 1) / 256) * 255 / a;
    };
    return pack8888(argb{a, chan(f.r, d.r), chan(f.g, d.g), chan(f.b, d.b)});
}

bool span32_alpha_pixel(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out) {
    switch (mode.cls) {
    case global_alpha: return class_a(mode, s, d, out);
    case source_alpha: return class_p(mode, s, d, out);
    case source_alpha_global: return class_pa(mode, s, d, out);
    default: return put_pixel(mode, s, d, out);
    }
}

}  // namespace ref
