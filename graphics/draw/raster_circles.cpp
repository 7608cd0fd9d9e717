#include <math.h>

#include "graphics/draw/raster_shapes.h"
#include "graphics/draw/raster_target.h"

namespace {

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

} // namespace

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
