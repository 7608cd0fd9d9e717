#include "graphics/blit/blit_geometry.h"

#include <math.h>

namespace {

// The anchor of the transforms, in the graphic's own pixel coordinates. The
// default is width >> 1 for the scaled transform and the middle of the pixel
// grid (width * 0.5 - 0.5) for the rotating ones; a mirrored centre left at
// the default moves to width - default, any other to width - 1 - centre.
corner_point transform_centre(graphic* g, bool rotating, int32_t flags)
{
    const float default_x = rotating ? g->width * 0.5f - 0.5f : static_cast<float>(g->width >> 1);
    const float default_y = rotating ? g->height * 0.5f - 0.5f : static_cast<float>(g->height >> 1);
    corner_point c;
    if (g->centre_override) {
        g->centre_override = 0;
        c = {static_cast<float>(g->centre_override_x), static_cast<float>(g->centre_override_y)};
    } else {
        const bool has_point = g->points != nullptr; // point 0 always exists; -1 when undefined
        const int32_t px = has_point ? g->points[0].x : -1;
        const int32_t py = has_point ? g->points[0].y : -1;
        c.x = coordinate_undefined(px) ? default_x : static_cast<float>(px);
        c.y = coordinate_undefined(py) ? default_y : static_cast<float>(py);
    }
    if (flags & 1)
        c.x = c.x == default_x ? g->width - c.x : g->width - 1 - c.x;
    if (flags & 2)
        c.y = c.y == default_y ? g->height - c.y : g->height - 1 - c.y;
    return c;
}

float scale_of(int32_t size)
{
    return static_cast<float>(static_cast<long double>(size) / 100);
}

// Offsets from the centre, in corner order, turned by the angle and placed
// at (x, y). Products and sums in extended precision, results as floats.
corner_set turn_offsets(int32_t x, int32_t y, int32_t angle, const float left, const float right, const float top,
                        const float bottom)
{
    const double theta = angle * M_PI / -180000.0;
    const float ct = static_cast<float>(cos(theta));
    const float st = static_cast<float>(sin(theta));
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float dxs[4] = {left, right, left, right};
    const float dys[4] = {top, top, bottom, bottom};
    corner_set out;
    for (int i = 0; i < 4; ++i) {
        const long double dx = dxs[i], dy = dys[i];
        out.corner[i].x = static_cast<float>(fx + dx * ct - dy * st);
        out.corner[i].y = static_cast<float>(fy + dx * st + dy * ct);
    }
    return out;
}

// Truncation toward zero, held within the int32 range (huge sizes would
// otherwise convert out of range).
int32_t truncate_coordinate(float v)
{
    if (v >= 2147483647.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

} // namespace

corner_set scaled_corners(graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t flags)
{
    const corner_point c = transform_centre(g, false, flags);
    const long double sx = scale_of(size_x), sy = scale_of(size_y);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float left = static_cast<float>(fx - sx * c.x);
    const float right = static_cast<float>(fx + sx * (g->width - c.x) - 1);
    const float top = static_cast<float>(fy - sy * c.y);
    const float bottom = static_cast<float>(fy + sy * (g->height - c.y) - 1);
    return {{{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
}

corner_set rotated_corners(graphic* g, int32_t x, int32_t y, int32_t angle, int32_t flags)
{
    const corner_point c = transform_centre(g, true, flags);
    return turn_offsets(x, y, angle, -c.x, g->width - c.x, -c.y, g->height - c.y);
}

corner_set rotated_scaled_corners(graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t angle,
                                  int32_t flags)
{
    const corner_point c = transform_centre(g, true, flags);
    const long double sx = scale_of(size_x), sy = scale_of(size_y);
    const float left = static_cast<float>(-sx * c.x);
    const float right = static_cast<float>(sx * (g->width - 0.5L - c.x));
    const float top = static_cast<float>(-sy * c.y);
    const float bottom = static_cast<float>(sy * (g->height - 0.5L - c.y));
    return turn_offsets(x, y, angle, left, right, top, bottom);
}

void transformed_box(region_record* out, graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y,
                     int32_t angle, int32_t flags)
{
    corner_set corners;
    if (angle == 0)
        corners = scaled_corners(g, x, y, size_x, size_y, flags);
    else if (size_x == 100 && size_y == size_x)
        corners = rotated_corners(g, x, y, angle, flags);
    else
        corners = rotated_scaled_corners(g, x, y, size_x, size_y, angle, flags);
    region_record box = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    for (const corner_point& p : corners.corner) {
        if (p.x < static_cast<double>(box.x0))
            box.x0 = truncate_coordinate(p.x);
        if (p.x > static_cast<double>(box.x1))
            box.x1 = truncate_coordinate(p.x);
        if (p.y < static_cast<double>(box.y0))
            box.y0 = truncate_coordinate(p.y);
        if (p.y > static_cast<double>(box.y1))
            box.y1 = truncate_coordinate(p.y);
    }
    *out = box;
}

// Compared, not subtracted: a difference of far-apart coordinates would
// overflow.
int32_t compare_vertices(const vertex_point& a, const vertex_point& b)
{
    if (a.y != b.y)
        return a.y < b.y ? -1 : 1;
    if (a.x != b.x)
        return a.x < b.x ? -1 : 1;
    return 0;
}
