/*
 * Rasterises ellipses on the current raster target through plot_pixel, plot_hline and plot_span.
 * draw_csellipse works from a centre and radii, stepping in 1/64 units along the longer radius and
 * drawing mirrored points or rows as it goes. draw_ellipse works from a corner box: it first fills
 * the file-level ellipse_rows, then draws from the middle rows up. Because that buffer is fixed in
 * size, a box taller than ellipse_max_height must be refused before draw_ellipse is called.
 */
#include <math.h>

#include "graphics/draw/raster_shapes.h"
#include "graphics/draw/raster_target.h"

namespace {

// Plots (cx + u, cy + v) and its mirrors, each once.
void plot_mirrored(int64_t cx, int64_t cy, int64_t u, int64_t v, int32_t color)
{
    // (u, 0) gives two pixels and (0, 0) gives one, so no pixel is plotted twice.
    plot_pixel(cx + u, cy + v, color);
    if (u != 0)
        plot_pixel(cx - u, cy + v, color);
    if (v != 0) {
        plot_pixel(cx + u, cy - v, color);
        if (u != 0)
            plot_pixel(cx - u, cy - v, color);
    }
}

struct ellipse_row {
    int64_t left, right, upper, lower;
};

ellipse_row ellipse_rows[ellipse_max_height / 2 + 2];

// Pixels x0..x1 of row y and, when it is another row, of row y2.
void plot_two_rows(int64_t x0, int64_t x1, int64_t y, int64_t y2, int32_t color)
{
    plot_span(x0, x1, y, color);
    if (y2 != y)
        plot_span(x0, x1, y2, color);
}

} // namespace

// The ellipse by centre and radii: an integer rotation in 1/64 units on the
// longer axis, scaled to the shorter one.
void draw_csellipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int32_t color, bool filled)
{
    // Radii below 1 are raised to 1, so big is never 0 in the divisions below.
    if (rx < 1)
        rx = 1;
    if (ry < 1)
        ry = 1;
    if (box_misses(cx - rx, cx + rx, cy - ry, cy + ry))
        return;
    const bool major_x = rx > ry;
    const int64_t big = major_x ? rx : ry, small = major_x ? ry : rx;
    // With big 10, k starts at 640; one step makes s 64 and k 634, which round to a_big 1 and
    // b_big 10.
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
            // The longer-axis values are scaled to the shorter radius with truncation.
            const int64_t a = a_big * small / big, b = b_big * small / big;
            const int64_t p[2] = {major_x ? a_big : a, major_x ? b : b_big};
            const int64_t q[2] = {major_x ? b_big : b, major_x ? a : a_big};
            const bool p_new = p[0] != prev_p[0] || p[1] != prev_p[1];
            const bool q_new = q[0] != prev_q[0] || q[1] != prev_q[1];
            // A point is plotted only when it has moved since the last step and the two octants
            // have not yet crossed.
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
    // The filled walk starts at (0, big). Inner rows grow out from the centre and outer rows
    // shrink in from the edge, and a row is drawn only while it lies strictly between the last of
    // each, so no row is drawn twice.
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

// The ellipse inscribed in a rectangle: one row record per row of the upper
// half, computed in floating point, mirrored onto the lower half.
void draw_ellipse(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t color, bool filled)
{
    // For the box 0..9 by 0..5, a is 4.5, ex is 5.0 and cy is 3.0; the first row, at y 0.5, gives
    // right 7, so rows 0 and 5 span columns 2 to 7.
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
    // In that example the loop also records row 3 paired with row 2, which repeats the previous
    // record's rows, so that record is dropped.
    if (count >= 2 && ellipse_rows[count - 1].lower == ellipse_rows[count - 2].upper)
        --count;
    // When the top row starts in the same column as the next row, it is narrowed by one pixel at
    // each end.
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
        // Filled rows and the top row are drawn whole; the other outline rows draw only the pixels
        // that reach beyond the row above, or else just their two ends.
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
