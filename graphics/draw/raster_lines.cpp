#include "graphics/draw/raster_shapes.h"
#include "graphics/draw/raster_target.h"

// Bresenham along the major axis. Only the steps whose major coordinate lies
// in the target are walked; the minor coordinate and the error term at the
// first of them are computed in closed form, so the pixels are exactly those
// of the walk from (x0, y0).
void draw_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color)
{
    const int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1;
    const int64_t dy = y1 > y0 ? y1 - y0 : y0 - y1;
    const int64_t sx = x0 > x1 ? -1 : 1, sy = y0 > y1 ? -1 : 1;
    const bool x_major = dx >= dy;
    const int64_t dmaj = x_major ? dx : dy, dmin = x_major ? dy : dx;
    const int64_t smaj = x_major ? sx : sy, smin = x_major ? sy : sx;
    const int64_t maj0 = x_major ? x0 : y0, min0 = x_major ? y0 : x0;
    const int64_t maj_last = x_major ? raster_target.last_column : raster_target.last_row;

    // Steps k = 0..dmaj; the major coordinate after k steps is maj0 + smaj * k.
    int64_t k_lo, k_hi;
    if (smaj > 0) {
        k_lo = -maj0;
        k_hi = maj_last - maj0;
    } else {
        k_lo = maj0 - maj_last;
        k_hi = maj0;
    }
    if (k_lo < 0)
        k_lo = 0;
    if (k_hi > dmaj)
        k_hi = dmaj;
    if (k_lo > k_hi)
        return;

    // After k steps the walk has made m = floor((2 dmin k + dmaj) / (2 dmaj))
    // diagonal moves, and its error term is 2 dmin - 2 dmaj + the remainder.
    // k <= 2^31 and dmin < 2^32 keep the numerator within 64 unsigned bits.
    int64_t m = 0, d = 2 * dmin - dmaj;
    if (k_lo > 0) {
        const uint64_t n = 2u * (uint64_t)dmin * (uint64_t)k_lo + (uint64_t)dmaj;
        const uint64_t den = 2u * (uint64_t)dmaj;
        m = (int64_t)(n / den);
        d = 2 * dmin - 2 * dmaj + (int64_t)(n % den);
    }
    int64_t maj = maj0 + smaj * k_lo, min = min0 + smin * m;
    for (int64_t k = k_lo; k <= k_hi; ++k) {
        if (x_major)
            plot_pixel(maj, min, color);
        else
            plot_pixel(min, maj, color);
        if (d < 0) {
            d += 2 * dmin;
        } else {
            d += 2 * (dmin - dmaj);
            min += smin;
        }
        maj += smaj;
    }
}
