// The present (dump) kernels as one template: a pixel path (screen pixel to
// output pixel), a scale (none, normal 2x, Scale2x) and a scanline level
// (0 none; 1, 2, 3 darken the odd output rows to 75, 50, 25 percent of their
// brightness; 4 leaves them black). Each named kernel is one instantiation.
#pragma once

#include <string.h>

#include "screen/screen_walk.h"

enum present_scale { scale_none = 0, scale_normal2x = 1, scale_scale2x = 2 };

// ---- Pixel paths ------------------------------------------------------------------

// Same depth: the screen pixel itself.
template <typename P>
struct identity_path {
    using src = P;
    using dst = P;
    static bool ready() { return true; }
    static dst out(src v) { return v; }
};

// A deeper output: the pixel's entry in a conversion table the palette
// machinery keeps (null while the screen depth does not need it).
template <typename S, typename D, D*& Table>
struct table_path {
    using src = S;
    using dst = D;
    static bool ready() { return Table != nullptr; }
    static dst out(src v) { return Table[v]; }
};

using path_8to8 = identity_path<uint8_t>;
using path_16to16 = identity_path<uint16_t>;
using path_32to32 = identity_path<uint32_t>;
using path_8to16 = table_path<uint8_t, uint16_t, palette16_table>;
using path_8to32 = table_path<uint8_t, uint32_t, palette32_table>;
using path_16to32 = table_path<uint16_t, uint32_t, rgb565_to_32_table>;

// A 32-bit screen on a 16-bit output keeps the top bits of each channel.
struct path_32to16 {
    using src = uint32_t;
    using dst = uint16_t;
    static bool ready() { return true; }
    static dst out(src v) { return static_cast<dst>((v >> 8 & 0xF800u) | (v >> 5 & 0x07E0u) | (v >> 3 & 0x001Fu)); }
};

// ---- Darkening of scanline rows ---------------------------------------------------

// Each channel shifted within itself: 25 % darker keeps v - v/4, 50 % v/2,
// 75 % v/4. 32-bit results have an alpha byte of 0.
template <int Level>
inline uint32_t darken_channel(uint32_t v)
{
    return Level == 1 ? v - (v >> 2) : (Level == 2 ? v >> 1 : v >> 2);
}

template <int Level>
inline uint16_t darken(uint16_t p)
{
    uint32_t r = darken_channel<Level>(p >> 11u), g = darken_channel<Level>(p >> 5u & 63u),
             b = darken_channel<Level>(p & 31u);
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

template <int Level>
inline uint32_t darken(uint32_t p)
{
    return darken_channel<Level>(p >> 16 & 255u) << 16 | darken_channel<Level>(p >> 8 & 255u) << 8 |
           darken_channel<Level>(p & 255u);
}

// 8-bit outputs have no darkened rows (their scanline kernels use level 4).
template <int Level>
inline uint8_t darken(uint8_t p)
{
    return p;
}

// The output pixel, darkened for levels 1 to 3 (Dim 0: unchanged).
template <class Path, int Dim>
inline typename Path::dst output_pixel(typename Path::src v)
{
    if constexpr (Dim == 0)
        return Path::out(v);
    else
        return darken<Dim>(Path::out(v));
}

// ---- Runs of one row ----------------------------------------------------------------

template <class Path, int Dim>
inline void run_1x(const typename Path::src* src, typename Path::dst* dst, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        dst[i] = output_pixel<Path, Dim>(src[i]);
}

template <class Path, int Dim>
inline void run_2x(const typename Path::src* src, typename Path::dst* dst, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        dst[2 * i] = dst[2 * i + 1] = output_pixel<Path, Dim>(src[i]);
}

// The second output row of a pair: as the first (level 0), darkened (1 to 3)
// or not written (4).

// How a present moves one run of a row: the plain runs above, or another
// policy with the same three members (the render-mode-2 presents' MMX runs).
struct plain_runs {
    template <class Path, int Dim>
    static void one(const typename Path::src* src, typename Path::dst* dst, int32_t n)
    {
        run_1x<Path, Dim>(src, dst, n);
    }
    template <class Path, int Dim>
    static void two(const typename Path::src* src, typename Path::dst* dst, int32_t n)
    {
        run_2x<Path, Dim>(src, dst, n);
    }
};

// ---- Whole and partial presents -------------------------------------------------------

// The second output row of a pair: as the first (level 0), darkened (1 to 3)
// or not written (4).
template <class Runs, class Path, int Level>
inline void second_row_1x(const typename Path::src* src, typename Path::dst* dst, int32_t n)
{
    if constexpr (Level < 4)
        Runs::template one<Path, Level>(src, dst, n);
}

template <class Runs, class Path, int Level>
inline void second_row_2x(const typename Path::src* src, typename Path::dst* dst, int32_t n)
{
    if constexpr (Level < 4)
        Runs::template two<Path, Level>(src, dst, n);
}

template <class Runs, class Path, int Level>
void present_unscaled(const graphic* screen, graphic* out, int32_t w, int32_t h, bool whole)
{
    using S = typename Path::src;
    using D = typename Path::dst;
    if (whole) {
        for (int32_t y = 0; y < h; ++y) {
            if (y % 2 == 0)
                Runs::template one<Path, 0>(graphic_row<S>(screen, y), graphic_row<D>(out, y), w);
            else
                second_row_1x<Runs, Path, Level>(graphic_row<S>(screen, y), graphic_row<D>(out, y), w);
        }
    } else if constexpr (Level == 0) {
        walk_dirty_spans(w, h, [&](int32_t y, int32_t x, int32_t n) {
            Runs::template one<Path, 0>(graphic_row<S>(screen, y) + x, graphic_row<D>(out, y) + x, n);
        });
    } else {
        walk_dirty_pairs(w, h, [&](int32_t k, int32_t x, int32_t n) {
            Runs::template one<Path, 0>(graphic_row<S>(screen, 2 * k) + x, graphic_row<D>(out, 2 * k) + x, n);
            if (2 * k + 1 < h)
                second_row_1x<Runs, Path, Level>(graphic_row<S>(screen, 2 * k + 1) + x,
                                                 graphic_row<D>(out, 2 * k + 1) + x, n);
        });
    }
}

template <class Runs, class Path, int Level>
void present_normal2x(const graphic* screen, graphic* out, int32_t w, int32_t h, bool whole)
{
    using S = typename Path::src;
    using D = typename Path::dst;
    auto line = [&](int32_t y, int32_t x, int32_t n) {
        const S* src = graphic_row<S>(screen, y) + x;
        Runs::template two<Path, 0>(src, graphic_row<D>(out, 2 * y) + 2 * x, n);
        second_row_2x<Runs, Path, Level>(src, graphic_row<D>(out, 2 * y + 1) + 2 * x, n);
    };
    if (whole) {
        for (int32_t y = 0; y < h; ++y)
            line(y, 0, w);
    } else {
        walk_dirty_spans(w, h, line);
    }
}

// Scale2x: each pixel E becomes four, from its neighbours above (B), left
// (D), right (F) and below (H); a neighbour beyond the edge is E itself.
template <class Path, int Level>
void present_scale2x(const graphic* screen, graphic* out, int32_t w, int32_t h)
{
    using S = typename Path::src;
    using D = typename Path::dst;
    for (int32_t y = 0; y < h; ++y) {
        const S* above = graphic_row<S>(screen, y > 0 ? y - 1 : y);
        const S* row = graphic_row<S>(screen, y);
        const S* below = graphic_row<S>(screen, y < h - 1 ? y + 1 : y);
        D* first = graphic_row<D>(out, 2 * y);
        D* second = graphic_row<D>(out, 2 * y + 1);
        for (int32_t x = 0; x < w; ++x) {
            const S e = row[x], b = above[x], hh = below[x];
            const S d = row[x > 0 ? x - 1 : x], f = row[x < w - 1 ? x + 1 : x];
            S e0 = e, e1 = e, e2 = e, e3 = e;
            if (b != hh && d != f) {
                e0 = d == b ? b : e;
                e1 = b == f ? b : e;
                e2 = d == hh ? hh : e;
                e3 = hh == f ? hh : e;
            }
            first[2 * x] = output_pixel<Path, 0>(e0);
            first[2 * x + 1] = output_pixel<Path, 0>(e1);
            if constexpr (Level < 4) {
                second[2 * x] = output_pixel<Path, Level>(e2);
                second[2 * x + 1] = output_pixel<Path, Level>(e3);
            }
        }
    }
}

// One present kernel. Its filter state, 5 x scale + level, tells whether the
// output still holds what this kernel presented last: only then may it
// present the dirty spans alone. Level 4 blackens the output once when it
// takes over, since it never writes the odd rows.
template <class Path, int Scale, int Level, class Runs = plain_runs>
void dump_kernel(int32_t whole)
{
    using S = typename Path::src;
    using D = typename Path::dst;
    const graphic* screen = screen_graphic_cell;
    graphic* out = surface_graphic;
    if (!screen || !out || !screen->pixels || !out->pixels || !Path::ready() ||
        screen->depth != 8 * static_cast<int32_t>(sizeof(S)) || out->depth != 8 * static_cast<int32_t>(sizeof(D)))
        return;
    // Never more than the output holds.
    const int32_t factor = Scale == scale_none ? 1 : 2;
    const int32_t w = screen->width < out->width / factor ? screen->width : out->width / factor;
    const int32_t h = screen->height < out->height / factor ? screen->height : out->height / factor;
    if (w < 1 || h < 1)
        return;
    constexpr int32_t state = 5 * Scale + Level;
    const bool partial =
        Scale != scale_scale2x && !screen_whole_frame(whole, screen->height) && dump_filter_state == state;
    if (!partial && Level == 4 && dump_filter_state != state)
        memset(out->pixels, 0, static_cast<size_t>(out->byte_size));
    if constexpr (Scale == scale_none)
        present_unscaled<Runs, Path, Level>(screen, out, w, h, !partial);
    else if constexpr (Scale == scale_normal2x)
        present_normal2x<Runs, Path, Level>(screen, out, w, h, !partial);
    else
        present_scale2x<Path, Level>(screen, out, w, h);
    if (!partial)
        dump_filter_state = state;
}
