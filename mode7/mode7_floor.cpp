// The six floor renderers (8, 16 and 32 bits, without and with an external
// graph) from one template: each row of the window is a line on the plane
// seen from the eye, walked in 16.16 steps.
#include "mode7/mode7_floor.h"

#include <string.h>

namespace {

// 64-bit product, arithmetic shift, kept to 32 bits.
inline int32_t product_shift(int32_t a, int32_t b, int32_t shift)
{
    // The product is taken in 64 bits so that a 16.16 value times an 8.24 table entry cannot
    // overflow before the shift. For example, z = 65536 and S = 1 << 24 give 2^40, and shifting by
    // 24 brings it back to 65536.
    return (int32_t)(((int64_t)a * (int64_t)b) >> shift);
}

template <typename Pixel>
inline Pixel read_pixel(const graphic* g, int32_t x, int32_t y)
{
    Pixel p;
    // memcpy reads the pixel even when the address is unaligned. The row offset is in bytes
    // through pitch, and the column offset is scaled by the pixel size.
    memcpy(&p, (const uint8_t*)g->pixels + (size_t)y * (size_t)g->pitch + (size_t)x * sizeof(Pixel), sizeof(Pixel));
    return p;
}

template <typename Pixel, bool External>
void floor_rows(graphic* target, const mode7_floor_view* view)
{
    const mode7_window* w = view->window;
    const int32_t* m = view->members;
    const int32_t W = w->window_width, H = w->window_height;
    const int32_t S = mode7_sin_table[view->angle_index], K = mode7_cos_table[view->angle_index];
    // L is the left edge of the row, half the window left of centre, in 16.16. W = 320 gives -160
    // << 16.
    const int32_t L = wrap_mul(-(W >> 1), 65536);
    // The focus is scaled to the window width over a base of 320 and then made 16.16. W = 640 with
    // focus 256 gives 512 << 16.
    const int32_t Fw = wrap_mul(wrap_mul(W, m[M7_FOCUS]) / 320, 65536);
    const int32_t hh = view->eye_height, horizon = m[M7_HORIZON];
    const graphic* plane = view->plane;
    const int32_t gw = plane->width, gh = plane->height;
    const graphic* ext = view->external;
    // The masks wrap px and py into the external graph by AND, so the graph tiles. A width of 256
    // gives mask 255, and px = -1 then reads column 255.
    const int32_t ew_mask = External ? ext->width - 1 : 0, eh_mask = External ? ext->height - 1 : 0;
    const Pixel outside = (Pixel)(uint32_t)m[M7_COLOR];
    for (int32_t r = 0; r < H; ++r) {
        // d < 0 means row r is at or below the horizon. Only rows on the far side of the horizon
        // from the eye are drawn; skipped rows keep what target already held. The row with d = 0
        // is always skipped, so the division below never divides by zero.
        const int32_t d = wrap_sub(wrap_sub(horizon, r), 1);
        if (!((hh > 0 && d < 0) || (hh < 0 && d > 0)))
            continue;
        // z is the distance along the plane for this row. For a height of 100, hh = 1638400; at r
        // = horizon + 9, d = -10, so z = 163840.
        const int32_t z = wrap_sub(0, wrap_div(hh, d));
        const int32_t du = product_shift(z, S, 24), dv = product_shift(z, K, 24);
        // u and v start at the row's left edge, rotated by the angle and pushed forward by the
        // focus, and are then offset by the eye. Subtracting eye_y, which holds the plane's y
        // negated, adds the eye's plane y.
        int32_t u = wrap_add(wrap_add(product_shift(L, du, 16), product_shift(dv, Fw, 16)), view->eye_x);
        int32_t v = wrap_sub(wrap_sub(product_shift(L, dv, 16), product_shift(du, Fw, 16)), view->eye_y);
        uint8_t* row = (uint8_t*)target->pixels + (size_t)(w->window_y + r) * (size_t)target->pitch +
                       (size_t)w->window_x * sizeof(Pixel);
        for (int32_t c = 0; c < W; ++c) {
            // The arithmetic shift floors, so u = -0.5 in 16.16 gives px = -1, which falls outside
            // the plane.
            const int32_t px = u >> 16, py = v >> 16;
            Pixel p;
            if (px >= 0 && px < gw && py >= 0 && py < gh)
                p = read_pixel<Pixel>(plane, px, py);
            else if constexpr (External)
                p = read_pixel<Pixel>(ext, px & ew_mask, py & eh_mask);
            else
                p = outside;
            memcpy(row + (size_t)c * sizeof(Pixel), &p, sizeof(Pixel));
            u = wrap_add(u, du);
            v = wrap_add(v, dv);
        }
    }
}

using floor_renderer = void (*)(graphic*, const mode7_floor_view*);

// [depth 8, 16, 32][without, with the external graph]
const floor_renderer floor_renderers[3][2] = {
    {floor_rows<uint8_t, false>, floor_rows<uint8_t, true>},
    {floor_rows<uint16_t, false>, floor_rows<uint16_t, true>},
    {floor_rows<uint32_t, false>, floor_rows<uint32_t, true>},
};

} // namespace

void draw_mode7_floor(graphic* target, const mode7_floor_view* view)
{
    // Any depth other than 8 or 16 takes the 32-bit renderer.
    const int32_t depth_index = target->depth == 8 ? 0 : target->depth == 16 ? 1 : 2;
    // A null external graph selects the instance that never reads ext.
    floor_renderers[depth_index][view->external ? 1 : 0](target, view);
}
