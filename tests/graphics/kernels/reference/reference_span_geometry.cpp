// The landing rules of the scaled and rotated renderers.
#include "reference_span_geometry.h"

#include <math.h>

#include <algorithm>

namespace ref {

namespace {

// Any corner whose x or y lies more than this far from 0, either way, makes both renderers return
// a refused geometry with no box and no rows.
constexpr int64_t corner_limit = 1000000; // pixels; farther corners are refused

// Only the low 16 bits count, read as a signed 16-bit value: -1 gives 0xFFFF and is undefined,
// 0x10005 gives 5 and is defined, and 0x8000 is undefined.
bool undefined_coordinate(int32_t c)
{
    return (int16_t)(uint16_t)((uint32_t)c & 0xFFFFu) < 0;
}

// The anchor of the scaled transform: integer default, mirrored about the
// graphic.
float scaled_centre(int32_t point, int32_t size, bool mirrored)
{
    // Width 7 defaults to 3. When mirrored, the default goes to size - c (3 becomes 4), and any
    // other point goes to size - 1 - c (2 becomes 4).
    const int32_t dflt = size >> 1;
    int32_t c = undefined_coordinate(point) ? dflt : point;
    if (mirrored)
        c = c == dflt ? size - c : size - 1 - c;
    return (float)c;
}

// The anchor of the rotating transforms: the middle of the pixel grid by
// default.
float rotating_centre(int32_t point, int32_t size, bool mirrored)
{
    // Width 7 defaults to 3.0 and width 8 to 3.5. When mirrored, the default goes to size - c (3.5
    // becomes 4.5), and any other point goes to size - 1 - c.
    const float dflt = (float)size * 0.5f - 0.5f;
    float c = undefined_coordinate(point) ? dflt : (float)point;
    if (mirrored)
        c = c == dflt ? (float)size - c : (float)size - 1.0f - c;
    return c;
}

float scale_of(int32_t size)
{
    // Turns a percentage into a factor (150 gives 1.5), dividing in long double before rounding to
    // float.
    return (float)((long double)size / 100.0L);
}

// The x and y fields hold thousandths while vertices are sorted and chains chosen, then whole
// pixels. The u and v fields are the source coordinates at that corner.
struct vertex {
    int64_t x, y; // thousandths, later whole pixels
    float u, v;
};

// One edge walked a row at a time. t is the row reached since the start, and it is -1 until the
// first row. dy is the edge's row count. du and dv are the source change per row.
struct chain {
    vertex start, end;
    int64_t dy = 0;
    int64_t t = -1;
    float du = 0, dv = 0;

    void begin(const vertex& s, const vertex& e)
    {
        start = s;
        end = e;
        dy = e.y - s.y;
        // The reset lets the row loop's first ++t read t = 0, which is the start vertex exactly.
        t = -1;
        if (dy > 0) {
            du = (e.u - s.u) / (float)dy;
            dv = (e.v - s.v) / (float)dy;
        }
    }
    void position(int64_t* x, float* u, float* v) const
    {
        // A flat or upward chain (dy <= 0) always answers its start, so the du and dv left over
        // from an earlier begin are never read.
        if (t == 0 || dy <= 0) {
            *x = start.x;
            *u = start.u;
            *v = start.v;
            return;
        }
        *x = start.x + (end.x - start.x) * t / dy; // int64 division truncates toward zero
        *u = start.u + du * (float)t;
        *v = start.v + dv * (float)t;
    }
};

// Intersects the inclusive box [x0, x1] by [y0, y1] with the clip. An empty result is stored as it
// is, with x0 > x1 or y0 > y1.
void write_box(span_geometry* g, int64_t x0, int64_t x1, int64_t y0, int64_t y1, const clip_box& clip)
{
    g->box.x0 = (int32_t)std::max<int64_t>(x0, clip.x0);
    g->box.x1 = (int32_t)std::min<int64_t>(x1, clip.x1);
    g->box.y0 = (int32_t)std::max<int64_t>(y0, clip.y0);
    g->box.y1 = (int32_t)std::min<int64_t>(y1, clip.y1);
}

// The half-pixel margins: a graphic no wider than a (or no taller than b)
// is too small to draw.
bool too_small(int32_t w, int32_t h, float a, float b)
{
    // The negated comparisons also count NaN margins as too small. A size of 0 gives an infinite
    // margin and a negative size gives a negative one, so both are too small. With size_x 25, a =
    // 2, so width 2 is too small and width 3 is not.
    return !(a > 0.0f) || !(b > 0.0f) || !((float)w > a) || !((float)h > b);
}

span_geometry scaled(const transform_entry& e, const clip_box& clip)
{
    span_geometry g;
    const model_corners c = transform_corners(renderer_kind::scaled, e);
    for (int32_t i = 0; i < 4; ++i)
        if (fabsf(c.x[i]) > (float)corner_limit || fabsf(c.y[i]) > (float)corner_limit) {
            g.refused = true;
            return g;
        }
    // L and T come from the top-left corner and R and B from the bottom-right, each truncated
    // toward zero.
    const int64_t L = (int64_t)c.x[0], T = (int64_t)c.y[0], R = (int64_t)c.x[3], B = (int64_t)c.y[3];
    const float a = 50.0f / (float)e.size_x, b = 50.0f / (float)e.size_y;
    // The box is written before the size test, so a graphic too small to draw still reports where
    // it would have landed.
    write_box(&g, L, R, T, B, clip);
    if (too_small(e.width, e.height, a, b)) {
        g.drawn_at_all = false;
        return g;
    }
    // The first and last destination columns sample half a source pixel's footprint in from each
    // edge. A mirror bit swaps the ends, so du or dv runs negative.
    float u_first = a, u_last = (float)e.width - a, v_first = b, v_last = (float)e.height - b;
    if (e.flags & 1)
        std::swap(u_first, u_last);
    if (e.flags & 2)
        std::swap(v_first, v_last);
    // Width 4 at size 200 with point (-1, -1) and x 0 gives L = -4 and R = 3. With u running from
    // 0.25 to 3.75, du = 3.5 / 7 = 0.5.
    const float du = R == L ? 0.0f : (u_last - u_first) / (float)(R - L);
    const float dv = B == T ? 0.0f : (v_last - v_first) / (float)(B - T);
    float v = v_first;
    // v grows by repeated float adds, and clipped rows still add, so a row's v does not depend on
    // where the clip starts.
    for (int64_t y = T; y <= B; ++y, v = v + dv) {
        if (y < clip.y0 || y > clip.y1)
            continue;
        int64_t start = L;
        float u = u_first;
        // Left clipping moves u by one multiply over the columns cut, not by repeated adds.
        if (L < clip.x0) {
            u = u_first + (float)(clip.x0 - L) * du;
            start = clip.x0;
        }
        const int64_t end = std::min<int64_t>(R, clip.x1);
        if (end < start)
            continue;
        span_row r;
        // The cast truncates toward zero: u 0.25 becomes 16384.
        r.src_x = (int32_t)(u * 65536.0f);
        r.src_y = (int32_t)(v * 65536.0f);
        r.src_x_step = (int32_t)(du * 65536.0f);
        r.src_y_step = 0;
        r.dst_x = (int32_t)start;
        r.dst_y = (int32_t)y;
        r.width = (int32_t)(end - start + 1);
        g.rows.push_back(r);
    }
    return g;
}

span_geometry rotated(renderer_kind kind, const transform_entry& e, const clip_box& clip)
{
    span_geometry g;
    const model_corners c = transform_corners(kind, e);
    for (int32_t i = 0; i < 4; ++i)
        if (fabsf(c.x[i]) > (float)corner_limit || fabsf(c.y[i]) > (float)corner_limit) {
            g.refused = true;
            return g;
        }
    vertex vx[4];
    for (int32_t i = 0; i < 4; ++i) {
        // The cast from double truncates toward zero, so -1.5 pixels becomes -1500.
        vx[i].x = (int64_t)((double)c.x[i] * 1000.0);
        vx[i].y = (int64_t)((double)c.y[i] * 1000.0);
    }
    // Plain rotation always uses half-pixel margins and is never too small. rotated_scaled uses 50
    // / size like scaled, and its too_small result only stops rows after the box is written.
    float m = 0.5f, n = 0.5f;
    bool small = false;
    if (kind == renderer_kind::rotated_scaled) {
        m = 50.0f / (float)e.size_x;
        n = 50.0f / (float)e.size_y;
        small = too_small(e.width, e.height, m, n);
    }
    float u_left = m, u_right = (float)e.width - m, v_top = n, v_bottom = (float)e.height - n;
    if (e.flags & 1)
        std::swap(u_left, u_right);
    if (e.flags & 2)
        std::swap(v_top, v_bottom);
    // Corner indices follow transform_corners' order. The source coordinates are set before
    // sorting so that they move with their vertices.
    vx[0].u = u_left, vx[0].v = v_top;
    vx[1].u = u_right, vx[1].v = v_top;
    vx[2].u = u_left, vx[2].v = v_bottom;
    vx[3].u = u_right, vx[3].v = v_bottom;
    // After sorting, vx[0] is the top vertex (the leftmost on a tie) and vx[3] is the bottom one.
    std::sort(vx, vx + 4, [](const vertex& p, const vertex& q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    // Chains on the thousandths: A on the left, B on the right; a chain that
    // starts at V1 or V2 still counts its rows from V0's row.
    chain A, B;
    // The lower two vertices decide which of V1 and V2 lies left. When V2 is at or right of V3, A
    // runs V0 to V1, and B runs V0 to V2 only when V2 is strictly right of V3, else V2 to V3.
    if (vx[2].x >= vx[3].x) {
        A.begin(vx[0], vx[1]);
        if (vx[2].x > vx[3].x) {
            B.begin(vx[0], vx[2]);
        } else {
            B.begin(vx[2], vx[3]);
        }
    } else {
        A.begin(vx[0], vx[2]);
        if (vx[1].x > vx[3].x) {
            B.begin(vx[0], vx[1]);
        } else {
            B.begin(vx[1], vx[3]);
        }
    }
    // From here on whole pixels.
    const vertex v3 = {vx[3].x / 1000, vx[3].y / 1000, vx[3].u, vx[3].v};
    // Whole pixels come from truncating toward zero (-1500 becomes -1). begin then recomputes dy,
    // du and dv from the pixel rows and resets t.
    auto to_pixels = [](chain* ch) {
        ch->start.x /= 1000, ch->start.y /= 1000, ch->end.x /= 1000, ch->end.y /= 1000;
        ch->begin(ch->start, ch->end);
    };
    to_pixels(&A);
    to_pixels(&B);
    const int64_t y_first = vx[0].y / 1000, y_last = v3.y;
    // The box is the extent of all four vertices in whole pixels. It is written before the small
    // check, as in scaled.
    int64_t x0 = vx[0].x / 1000, x1 = x0, y0 = y_first, y1 = y_first;
    for (const vertex& p : vx) {
        x0 = std::min(x0, p.x / 1000), x1 = std::max(x1, p.x / 1000);
        y0 = std::min(y0, p.y / 1000), y1 = std::max(y1, p.y / 1000);
    }
    write_box(&g, x0, x1, y0, y1, clip);
    if (small) {
        g.drawn_at_all = false;
        return g;
    }
    for (int64_t y = y_first; y <= y_last; ++y) {
        // Both chains step once per row, even for rows outside the clip, so t stays aligned with
        // y.
        ++A.t, ++B.t;
        int64_t xa, xb;
        float ua, va, ub, vb;
        A.position(&xa, &ua, &va);
        B.position(&xb, &ub, &vb);
        if (y >= clip.y0 && y <= clip.y1) {
            bool draw = true;
            // The left end moves to clip.x0 and its u and v move toward B's in proportion. With xa
            // -2, xb 6 and clip.x0 0, that is 2/8 of the way. The xb > xa test avoids dividing by
            // zero.
            if (xa < clip.x0 && xb >= xa) {
                if (xb > xa) {
                    ua += (ub - ua) * (float)(clip.x0 - xa) / (float)(xb - xa);
                    va += (vb - va) * (float)(clip.x0 - xa) / (float)(xb - xa);
                }
                xa = clip.x0;
            }
            if (xb > clip.x1) {
                // Chains that have crossed (B left of A) drop the row when B is also past the
                // right clip.
                if (xb < xa) {
                    draw = false;
                } else {
                    if (xb > xa) {
                        ub -= (ub - ua) * (float)(xb - clip.x1) / (float)(xb - xa);
                        vb -= (vb - va) * (float)(xb - clip.x1) / (float)(xb - xa);
                    }
                    xb = clip.x1;
                }
            }
            if (draw && xb >= xa) {
                span_row r;
                r.src_x = (int32_t)(ua * 65536.0f);
                r.src_y = (int32_t)(va * 65536.0f);
                // The steps spread the change over xb - xa pixels, so the last pixel lands on B's
                // coordinates. A one-pixel row gets a step of 0.
                r.src_x_step = xb == xa ? 0 : (int32_t)((ub - ua) / (float)(xb - xa) * 65536.0f);
                r.src_y_step = xb == xa ? 0 : (int32_t)((vb - va) / (float)(xb - xa) * 65536.0f);
                r.dst_x = (int32_t)xa;
                r.dst_y = (int32_t)y;
                r.width = (int32_t)(xb - xa + 1);
                g.rows.push_back(r);
            }
        }
        // A chain that has reached its end row carries on from that end toward V3. Once at V3, dy
        // is 0 and position keeps answering V3.
        for (chain* ch : {&A, &B}) {
            if (ch->t != ch->dy)
                continue;
            vertex s = ch->end;
            ch->begin(s, v3);
        }
    }
    return g;
}

} // namespace

model_corners transform_corners(renderer_kind kind, const transform_entry& e)
{
    model_corners c{};
    const bool hm = (e.flags & 1) != 0, vm = (e.flags & 2) != 0;
    const float sx = scale_of(e.size_x), sy = scale_of(e.size_y);
    const float x = (float)e.x, y = (float)e.y;
    if (kind == renderer_kind::scaled) {
        const float cx = scaled_centre(e.point_x, e.width, hm), cy = scaled_centre(e.point_y, e.height, vm);
        // Scaled corners: width 4, size 100, point default 2 and x 10 give left 8 and right 10 + 2
        // - 1 = 11, which is four pixels.
        const float left = (float)((long double)x - (long double)sx * cx);
        const float right = (float)((long double)x + (long double)sx * ((long double)e.width - cx) - 1.0L);
        const float top = (float)((long double)y - (long double)sy * cy);
        const float bottom = (float)((long double)y + (long double)sy * ((long double)e.height - cy) - 1.0L);
        const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
        for (int32_t i = 0; i < 4; ++i)
            c.x[i] = xs[i], c.y[i] = ys[i];
        return c;
    }
    const float cx = rotating_centre(e.point_x, e.width, hm), cy = rotating_centre(e.point_y, e.height, vm);
    // The angle turns the other way once for each mirror bit: a mirrored
    // picture turned by a is the picture turned by -a, then mirrored.
    const int64_t angle = (int64_t)e.angle * (hm ? -1 : 1) * (vm ? -1 : 1);
    // The divisor 180000 treats the angle as thousandths of a degree, with the sign flipped: 90000
    // gives -pi/2.
    const double theta = (double)angle * M_PI / -180000.0;
    const float ct = (float)cos(theta), st = (float)sin(theta);
    float dl, dr, dt, db;
    // These are the offsets from the anchor to the edges. Unscaled, width 4 with anchor 1.5 gives
    // -1.5 and 2.5. Scaled, the right and bottom stop half a pixel short before scaling.
    if (kind == renderer_kind::rotated) {
        dl = -cx, dr = (float)e.width - cx, dt = -cy, db = (float)e.height - cy;
    } else {
        dl = (float)(-(long double)sx * cx);
        dr = (float)((long double)sx * ((long double)e.width - 0.5L - cx));
        dt = (float)(-(long double)sy * cy);
        db = (float)((long double)sy * ((long double)e.height - 0.5L - cy));
    }
    const float dxs[4] = {dl, dr, dl, dr}, dys[4] = {dt, dt, db, db};
    for (int32_t i = 0; i < 4; ++i) {
        const long double dx = dxs[i], dy = dys[i];
        // Each offset is rotated by theta about the anchor and moved to (x, y), in long double.
        c.x[i] = (float)((long double)x + dx * ct - dy * st);
        c.y[i] = (float)((long double)y + dx * st + dy * ct);
    }
    return c;
}

span_geometry span_geometry_of(renderer_kind kind, const transform_entry& e, const clip_box& clip)
{
    // Every kind other than scaled goes through the rotating path.
    return kind == renderer_kind::scaled ? scaled(e, clip) : rotated(kind, e, clip);
}

} // namespace ref
