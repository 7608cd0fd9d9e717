// The primitives work on 64-bit coordinates internally: script coordinates
// reach them unchecked, so every sum and product that can leave the int32
// range is formed in int64, and every loop is bounded by the target so that a
// huge shape costs no more than the part of it that can be seen.
#include "graphics/draw/rasteriser.h"

#include <math.h>

#include "graphics/color/palette.h"
#include "graphics/core/graphics_state.h"

uint8_t raster_blend_on;
int32_t raster_alpha;
int32_t raster_color;

namespace {

struct raster_target_record {
    uint8_t* pixels;
    int64_t pitch;
    int64_t last_column;
    int64_t last_row;
    int32_t depth;
};

raster_target_record raster_target;

// Takes g as the target; false when there is nothing that may be drawn on.
bool begin_target(graphic* g)
{
    if (!g || !g->pixels || g->depth != screen_depth())
        return false;
    raster_target = {(uint8_t*)g->pixels, g->pitch, (int64_t)g->width - 1, (int64_t)g->height - 1, g->depth};
    return true;
}

void mark_ground(const graphic* g)
{
    if (g == device_table.ground_graphic)
        ground_drawn = 1;
}

int32_t raster_get(int64_t x, int64_t y)
{
    uint8_t* row = raster_target.pixels + y * raster_target.pitch;
    switch (raster_target.depth) {
    case 8: return row[x];
    case 16: return ((uint16_t*)row)[x];
    default: return (int32_t)((uint32_t*)row)[x];
    }
}

void raster_put(int64_t x, int64_t y, int32_t value)
{
    uint8_t* row = raster_target.pixels + y * raster_target.pitch;
    switch (raster_target.depth) {
    case 8: row[x] = (uint8_t)value; break;
    case 16: ((uint16_t*)row)[x] = (uint16_t)value; break;
    default: ((uint32_t*)row)[x] = (uint32_t)value; break;
    }
}

int32_t raster_blend(int32_t d)
{
    switch (raster_target.depth) {
    case 8: return blend8(d, raster_color, raster_alpha);
    case 16: return blend16(d, raster_color, raster_alpha);
    default: return blend32(d, raster_color, raster_alpha);
    }
}

bool inside(int64_t x, int64_t y)
{
    return x >= 0 && x <= raster_target.last_column && y >= 0 && y <= raster_target.last_row;
}

void plot_pixel(int64_t x, int64_t y, int32_t color)
{
    if (!inside(x, y))
        return;
    raster_put(x, y, raster_blend_on == 1 ? raster_blend(raster_get(x, y)) : color);
}

int64_t clamp64(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Every pixel from x0 to x1 on row y, left to right, as plot_pixel would;
// the loop only walks the columns of the target.
void plot_span(int64_t x0, int64_t x1, int64_t y, int32_t color)
{
    if (y < 0 || y > raster_target.last_row)
        return;
    for (int64_t x = clamp64(x0, 0, raster_target.last_column + 1); x <= x1 && x <= raster_target.last_column; ++x)
        plot_pixel(x, y, color);
}

void plot_column(int64_t y0, int64_t y1, int64_t x, int32_t color)
{
    if (x < 0 || x > raster_target.last_column)
        return;
    for (int64_t y = clamp64(y0, 0, raster_target.last_row + 1); y <= y1 && y <= raster_target.last_row; ++y)
        plot_pixel(x, y, color);
}

void plot_hline(int64_t x0, int64_t x1, int64_t y, int32_t color)
{
    if (x0 > x1) {
        int64_t t = x0;
        x0 = x1;
        x1 = t;
    }
    plot_span(x0, x1, y, color);
}

void plot_vline(int64_t y0, int64_t y1, int64_t x, int32_t color)
{
    if (y0 > y1) {
        int64_t t = y0;
        y0 = y1;
        y1 = t;
    }
    plot_column(y0, y1, x, color);
}

// False when the box [x0, x1] x [y0, y1] has no pixel in the target.
bool box_misses(int64_t x0, int64_t x1, int64_t y0, int64_t y1)
{
    return x1 < 0 || x0 > raster_target.last_column || y1 < 0 || y0 > raster_target.last_row;
}

// ---- Lines ---------------------------------------------------------------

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

// ---- Circles -------------------------------------------------------------

int64_t isqrt_ceil(int64_t v)
{
    if (v <= 0)
        return 0;
    int64_t s = (int64_t)sqrtl((long double)v);
    while (s > 0 && (s - 1) * (s - 1) >= v)
        --s;
    while (s * s < v)
        ++s;
    return s;
}

struct step_range {
    int64_t first, last;
};

// The i of the steps whose j lies in [jlo, jhi]: j at step i is the least j
// with i^2 + j(j + 1) >= r^2.
step_range steps_with_j(int64_t r, int64_t jlo, int64_t jhi)
{
    if (jlo < 0)
        jlo = 0;
    if (jhi > r)
        jhi = r;
    if (jlo > jhi)
        return {1, 0};
    step_range s;
    s.first = isqrt_ceil(r * r - jhi * (jhi + 1));
    s.last = jlo == 0 ? r : isqrt_ceil(r * r - (jlo - 1) * jlo) - 1;
    return s;
}

void circle_step(int64_t cx, int64_t cy, int64_t i, int64_t j, int32_t color, bool filled)
{
    if (filled) {
        plot_hline(cx - j, cx + j, cy - i, color);
        plot_hline(cx - j, cx + j, cy + i, color);
        plot_hline(cx - i, cx + i, cy - j, color);
        plot_hline(cx - i, cx + i, cy + j, color);
        return;
    }
    plot_pixel(cx + i, cy + j, color);
    plot_pixel(cx - i, cy + j, color);
    plot_pixel(cx + i, cy - j, color);
    plot_pixel(cx - i, cy - j, color);
    plot_pixel(cx + j, cy + i, color);
    plot_pixel(cx - j, cy + i, color);
    plot_pixel(cx + j, cy - i, color);
    plot_pixel(cx - j, cy - i, color);
}

// The midpoint circle, walking only the steps that can touch the target: a
// step i draws on rows cy +- i and columns cx +- i, and (filled) rows cy +- j.
// The walk's state at any step has a closed form, checked against the plain
// walk by the tests.
void draw_circle(int64_t cx, int64_t cy, int64_t r, int32_t color, bool filled)
{
    const int64_t ar = r < 0 ? -r : r;
    if (box_misses(cx - ar, cx + ar, cy - ar, cy + ar))
        return;
    if (r < 0) { // the walk stops after its first step
        circle_step(cx, cy, 0, r, color, filled);
        return;
    }
    const int64_t w = raster_target.last_column + 1, h = raster_target.last_row + 1;
    step_range ranges[6] = {
        {-cy, h - 1 - cy}, {cy - h + 1, cy}, {-cx, w - 1 - cx}, {cx - w + 1, cx}, {1, 0}, {1, 0},
    };
    if (filled) {
        ranges[4] = steps_with_j(r, -cy, h - 1 - cy);
        ranges[5] = steps_with_j(r, cy - h + 1, cy);
    }
    // Walk the union of the ranges in order of i.
    int64_t i = 0;
    for (;;) {
        int64_t start = INT64_MAX, end = 0;
        for (const step_range& s : ranges) {
            if (s.first > s.last || s.last < i)
                continue;
            const int64_t from = s.first > i ? s.first : i;
            if (from < start) {
                start = from;
                end = s.last;
            } else if (from == start && s.last > end) {
                end = s.last;
            }
        }
        if (start == INT64_MAX)
            return;
        // Ranges that overlap the chosen one extend it.
        for (bool grown = true; grown;) {
            grown = false;
            for (const step_range& s : ranges)
                if (s.first <= s.last && s.first <= end + 1 && s.last > end) {
                    end = s.last;
                    grown = true;
                }
        }
        i = start;
        int64_t j;
        { // j at step i: the least j with i^2 + j(j + 1) >= r^2
            const int64_t t = r * r - i * i;
            j = t <= 0 ? 0 : (int64_t)sqrtl((long double)t);
            while (j > 0 && (j - 1) * j >= t)
                --j;
            while (j * (j + 1) < t)
                ++j;
        }
        if (i > j && i > 0)
            return;
        int64_t d = (i + 1) * (i + 1) - r * r + (j * j - j);
        int64_t de = 2 * i + 3, dse = 2 * i - 2 * j + 5;
        for (;;) {
            circle_step(cx, cy, i, j, color, filled);
            if (d < 0) {
                d += de;
                de += 2;
                dse += 2;
            } else {
                d += dse;
                de += 2;
                dse += 4;
                --j;
            }
            ++i;
            if (i > j)
                return;
            if (i > end)
                break;
        }
    }
}

// ---- Ellipses ------------------------------------------------------------

// Plots (cx + u, cy + v) and its mirrors, each once.
void plot_mirrored(int64_t cx, int64_t cy, int64_t u, int64_t v, int32_t color)
{
    plot_pixel(cx + u, cy + v, color);
    if (u != 0)
        plot_pixel(cx - u, cy + v, color);
    if (v != 0) {
        plot_pixel(cx + u, cy - v, color);
        if (u != 0)
            plot_pixel(cx - u, cy - v, color);
    }
}

// The ellipse by centre and radii: an integer rotation in 1/64 units on the
// longer axis, scaled to the shorter one.
void draw_csellipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int32_t color, bool filled)
{
    if (rx < 1)
        rx = 1;
    if (ry < 1)
        ry = 1;
    if (box_misses(cx - rx, cx + rx, cy - ry, cy + ry))
        return;
    const bool major_x = rx > ry;
    const int64_t big = major_x ? rx : ry, small = major_x ? ry : rx;
    int64_t s = 0, k = 64 * big;
    auto step = [&] {
        s += k / big;
        k -= s / big;
    };
    if (!filled) {
        int64_t prev_b_big = 65535;
        int64_t prev_p[2] = {65535, 65535}, prev_q[2] = {65535, 65535};
        int64_t a_big, b_big;
        do {
            a_big = (s + 32) >> 6;
            b_big = (k + 32) >> 6;
            const int64_t a = a_big * small / big, b = b_big * small / big;
            const int64_t p[2] = {major_x ? a_big : a, major_x ? b : b_big};
            const int64_t q[2] = {major_x ? b_big : b, major_x ? a : a_big};
            const bool p_new = p[0] != prev_p[0] || p[1] != prev_p[1];
            const bool q_new = q[0] != prev_q[0] || q[1] != prev_q[1];
            if (p_new && (major_x ? a_big < prev_b_big : a_big < b_big))
                plot_mirrored(cx, cy, p[0], p[1], color);
            if (q_new && (major_x ? a_big < b_big : a_big < prev_b_big))
                plot_mirrored(cx, cy, q[0], q[1], color);
            prev_p[0] = p[0];
            prev_p[1] = p[1];
            prev_q[0] = q[0];
            prev_q[1] = q[1];
            prev_b_big = b_big;
            step();
        } while (b_big > a_big);
        return;
    }
    int64_t pa_big = 0, pb_big = big, pa = 0, pb = small;
    int64_t last_inner = -1, last_outer = 65535;
    do {
        const int64_t a_big = pa_big, b_big = pb_big, a = pa, b = pb;
        step();
        pa_big = (s + 32) >> 6;
        pb_big = (k + 32) >> 6;
        pa = pa_big * small / big;
        pb = pb_big * small / big;
        const int64_t inner = major_x ? a : a_big, inner_half = major_x ? b_big : b;
        const int64_t outer = major_x ? b : b_big, outer_half = major_x ? a_big : a;
        if (last_inner < inner && inner < last_outer) {
            plot_hline(cx - inner_half, cx + inner_half, cy + inner, color);
            if (inner != 0)
                plot_hline(cx - inner_half, cx + inner_half, cy - inner, color);
            last_inner = inner;
        }
        if (last_inner < outer && outer < last_outer) {
            plot_hline(cx - outer_half, cx + outer_half, cy + outer, color);
            if (outer != 0)
                plot_hline(cx - outer_half, cx + outer_half, cy - outer, color);
            last_outer = outer;
        }
        if (!(b_big > a_big))
            break;
    } while (true);
}

struct ellipse_row {
    int64_t left, right, upper, lower;
};

constexpr int64_t ellipse_max_height = 1024;
ellipse_row ellipse_rows[ellipse_max_height / 2 + 2];

// Pixels x0..x1 of row y and, when it is another row, of row y2.
void plot_two_rows(int64_t x0, int64_t x1, int64_t y, int64_t y2, int32_t color)
{
    plot_span(x0, x1, y, color);
    if (y2 != y)
        plot_span(x0, x1, y2, color);
}

// The ellipse inscribed in a rectangle: one row record per row of the upper
// half, computed in floating point, mirrored onto the lower half.
void draw_ellipse(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color, bool filled)
{
    const double a = (double)(x1 - x0) * 0.5;
    const double ex = (double)x0 + a + 0.5;
    const double cy = (double)(y0 + y1 + 1) * 0.5;
    const double b = cy - (double)y0;
    const int64_t h = y1 - y0 + 1, w = x1 - x0 + 1;
    int32_t count = 0;
    for (double y = (double)y0 + 0.5;; y += 1.0) {
        const double t = 1.0 - (y - (double)y0) / b;
        const int64_t right = (int64_t)(a * cos(asin(t)) + ex);
        const int64_t upper = (int64_t)y;
        if (count == 0 || upper != ellipse_rows[count - 1].upper)
            ellipse_rows[count++] = {x0 + x1 - right, right, upper, y0 + y1 - upper};
        if (!(y < cy))
            break;
    }
    if (count >= 2 && ellipse_rows[count - 1].lower == ellipse_rows[count - 2].upper)
        --count;
    if (h > 2 && w > 2 && count >= 2 && ellipse_rows[0].left == ellipse_rows[1].left &&
        ellipse_rows[0].left + 1 < ellipse_rows[0].right) {
        ellipse_rows[0].left = ellipse_rows[1].left + 1;
        ellipse_rows[0].right = ellipse_rows[1].right - 1;
    }
    if (h == 2) {
        ellipse_rows[0].left = x0;
        ellipse_rows[0].right = x1;
    }
    for (int32_t i = count - 1; i >= 0; --i) {
        const ellipse_row& r = ellipse_rows[i];
        if (filled || i == 0) {
            plot_two_rows(r.left, r.right, r.upper, r.lower, color);
            continue;
        }
        const ellipse_row& above = ellipse_rows[i - 1];
        if (above.right + 1 < r.right) {
            plot_two_rows(r.left, above.left, r.upper, r.lower, color);
            plot_two_rows(above.right + 1, r.right, r.upper, r.lower, color);
        } else {
            plot_two_rows(r.left, r.left, r.upper, r.lower, color);
            if (r.right != r.left)
                plot_two_rows(r.right, r.right, r.upper, r.lower, color);
        }
    }
}

// ---- Rectangles ----------------------------------------------------------

void draw_rect(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color, bool filled)
{
    if (x0 > x1) {
        int64_t t = x0;
        x0 = x1;
        x1 = t;
    }
    if (y0 > y1) {
        int64_t t = y0;
        y0 = y1;
        y1 = t;
    }
    if (box_misses(x0, x1, y0, y1))
        return;
    if (filled) {
        for (int64_t y = clamp64(y0, 0, raster_target.last_row); y <= y1 && y <= raster_target.last_row; ++y)
            plot_span(x0, x1, y, color);
        return;
    }
    // Corners are plotted twice, which shows when blending.
    for (int64_t x = clamp64(x0, -1, raster_target.last_column + 1); x <= x1 && x <= raster_target.last_column; ++x) {
        plot_pixel(x, y0, color);
        plot_pixel(x, y1, color);
    }
    for (int64_t y = clamp64(y0, -1, raster_target.last_row + 1); y <= y1 && y <= raster_target.last_row; ++y) {
        plot_pixel(x0, y, color);
        plot_pixel(x1, y, color);
    }
}

// Corner and size: the outline covers width + 1 columns and height + 1 rows,
// the fill width x height pixels, column by column.
void draw_srect(int64_t x, int64_t y, int64_t width, int64_t height, int32_t color, bool filled)
{
    if (!filled) {
        plot_hline(x, x + width, y, color);
        plot_hline(x, x + width, y + height, color);
        plot_vline(y, y + height, x, color);
        plot_vline(y, y + height, x + width, color);
        return;
    }
    if (width <= 0 || height <= 0 || box_misses(x, x + width - 1, y, y + height - 1))
        return;
    for (int64_t c = clamp64(x, 0, raster_target.last_column); c < x + width && c <= raster_target.last_column; ++c)
        plot_column(y, y + height - 1, c, color);
}

} // namespace

// ---- Blending ------------------------------------------------------------

int32_t blend16(int32_t d, int32_t q, int32_t level)
{
    int32_t out = 0;
    static const int32_t shifts[3] = {11, 5, 0}, masks[3] = {31, 63, 31};
    for (int c = 0; c < 3; ++c) {
        const int32_t dc = (d >> shifts[c]) & masks[c], qc = (q >> shifts[c]) & masks[c];
        out |= ((dc + (((qc - dc) * level) >> 8)) & masks[c]) << shifts[c];
    }
    return out;
}

int32_t blend32(int32_t d, int32_t q, int32_t level)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int64_t dc = ((uint32_t)d >> shift) & 255, qc = ((uint32_t)q >> shift) & 255;
        out |= (uint32_t)((dc + (((qc - dc) * level) >> 8)) & 255) << shift;
    }
    return (int32_t)out;
}

int32_t blend8(int32_t d, int32_t q, int32_t level)
{
    if (level < 0 || level > 15)
        return d;
    if (level == 15)
        return q;
    if (!ghost_table)
        return q;
    d &= 255;
    q &= 255;
    auto mix = [](int32_t m, int32_t n) { return (int32_t)ghost_table[(m & 255) * 256 + (n & 255)]; };
    int32_t s[5];
    int n = 1;
    s[1] = mix(d, q);
    // Each level is a fixed chain of mixes; the candidates are tried from the
    // last made to the first.
    switch (level) {
    case 0:
        s[2] = mix(d, s[1]);
        s[3] = mix(d, s[2]);
        s[4] = mix(d, s[3]);
        n = 4;
        break;
    case 1:
        s[2] = mix(d, s[1]);
        s[3] = mix(d, s[2]);
        n = 3;
        break;
    case 2:
        s[2] = mix(d, s[1]);
        s[3] = mix(d, s[2]);
        s[4] = mix(s[3], s[2]);
        n = 4;
        break;
    case 3:
        s[2] = mix(d, s[1]);
        n = 2;
        break;
    case 4:
        s[2] = mix(d, s[1]);
        s[3] = mix(s[2], s[1]);
        s[4] = mix(s[3], s[2]);
        n = 4;
        break;
    case 5:
        s[2] = mix(d, s[1]);
        s[3] = mix(s[2], s[1]);
        n = 3;
        break;
    case 6:
        s[2] = mix(d, s[1]);
        s[3] = mix(s[2], s[1]);
        s[4] = mix(s[3], s[1]);
        n = 4;
        break;
    case 7: n = 1; break;
    case 8:
        s[2] = mix(q, s[1]);
        s[3] = mix(s[2], s[1]);
        s[4] = mix(s[3], s[1]);
        n = 4;
        break;
    case 9:
        s[2] = mix(q, s[1]);
        s[3] = mix(s[2], s[1]);
        n = 3;
        break;
    case 10:
        s[2] = mix(q, s[1]);
        s[3] = mix(s[2], s[1]);
        s[4] = mix(s[3], s[2]);
        n = 4;
        break;
    case 11:
        s[2] = mix(q, s[1]);
        n = 2;
        break;
    case 12:
        s[2] = mix(q, s[1]);
        s[3] = mix(q, s[2]);
        s[4] = mix(s[3], s[2]);
        n = 4;
        break;
    case 13:
        s[2] = mix(q, s[1]);
        s[3] = mix(q, s[2]);
        n = 3;
        break;
    default:
        s[2] = mix(q, s[1]);
        s[3] = mix(q, s[2]);
        s[4] = mix(q, s[3]);
        n = 4;
        break;
    }
    // A mix that cannot move the background gives way to the colour itself,
    // so a drawing never vanishes.
    for (int i = n; i >= 1; --i)
        if (s[i] != d)
            return s[i];
    return q;
}

// ---- The slots -----------------------------------------------------------

int32_t get_graphic_pixel(graphic* g, int32_t x, int32_t y)
{
    if (!g || !g->pixels || x < 0 || y < 0 || x >= g->width || y >= g->height)
        return 0;
    uint8_t* row = (uint8_t*)g->pixels + (int64_t)y * g->pitch;
    switch (g->depth) {
    case 8: return row[x];
    case 16: return ((uint16_t*)row)[x];
    default: return (int32_t)((uint32_t*)row)[x];
    }
}

void put_graphic_pixel(graphic* g, int32_t x, int32_t y, int32_t color)
{
    if (!begin_target(g) || !inside(x, y))
        return;
    raster_put(x, y, color);
    mark_ground(g);
}

void put_graphic_line(graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color)
{
    if (!begin_target(g))
        return;
    draw_line(x0, y0, x1, y1, color);
    mark_ground(g);
}

void put_graphic_hline(graphic* g, int32_t x0, int32_t x1, int32_t y, int32_t color)
{
    if (!begin_target(g) || y < 0 || y > raster_target.last_row)
        return;
    plot_hline(x0, x1, y, color);
    mark_ground(g);
}

void put_graphic_vline(graphic* g, int32_t y0, int32_t y1, int32_t x, int32_t color)
{
    if (!begin_target(g) || x < 0 || x > raster_target.last_column)
        return;
    plot_vline(y0, y1, x, color);
    mark_ground(g);
}

void put_graphic_circle(graphic* g, int32_t cx, int32_t cy, int32_t radius, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_circle(cx, cy, radius, color, filled != 0);
    mark_ground(g);
}

void put_graphic_csellipse(graphic* g, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_csellipse(cx, cy, rx, ry, color, filled != 0);
    mark_ground(g);
}

void put_graphic_ellipse(graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    int64_t ax0 = x0, ay0 = y0, ax1 = x1, ay1 = y1;
    if (ax0 > ax1) {
        ax0 = x1;
        ax1 = x0;
    }
    if (ay0 > ay1) {
        ay0 = y1;
        ay1 = y0;
    }
    if (ay1 - ay0 + 1 > ellipse_max_height)
        return;
    if (!box_misses(ax0, ax1, ay0, ay1))
        draw_ellipse(ax0, ay0, ax1, ay1, color, filled != 0);
    mark_ground(g);
}

void put_graphic_rect(graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_rect(x0, y0, x1, y1, color, filled != 0);
    mark_ground(g);
}

void put_graphic_srect(graphic* g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color, int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_srect(x, y, width, height, color, filled != 0);
    mark_ground(g);
}

void put_graphic_csrect(graphic* g, int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t color,
                        int32_t filled)
{
    if (!begin_target(g))
        return;
    draw_srect((int64_t)cx - (width >> 1), (int64_t)cy - (height >> 1), width, height, color, filled != 0);
    mark_ground(g);
}

void fill_primitive_slots(graphics_device_table* t)
{
    t->get_graphic_pixel = get_graphic_pixel;
    t->put_graphic_pixel = put_graphic_pixel;
    t->put_graphic_circle = put_graphic_circle;
    t->put_graphic_csellipse = put_graphic_csellipse;
    t->put_graphic_ellipse = put_graphic_ellipse;
    t->put_graphic_line = put_graphic_line;
    t->put_graphic_hline = put_graphic_hline;
    t->put_graphic_vline = put_graphic_vline;
    t->put_graphic_csrect = put_graphic_csrect;
    t->put_graphic_rect = put_graphic_rect;
    t->put_graphic_srect = put_graphic_srect;
}
