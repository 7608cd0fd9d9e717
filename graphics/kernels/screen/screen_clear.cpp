// Clear and restore kernels: the back buffer made ready for the render list,
// set to one color or copied from the background, over the whole frame or
// over the dirty spans.
#include <string.h>

#include "screen/screen_walk.h"

namespace {

// Writes value into count consecutive pixels. It is used for a nonzero clear color, because memset
// can only repeat a single byte.
template <typename P>
void fill_pixels(P* row, int32_t count, P value)
{
    for (int32_t i = 0; i < count; ++i)
        row[i] = value;
}

// With Color false the kernel clears to 0; with Color true it clears to screen_color truncated to
// P, so 0x12345678 becomes 0x78 on an 8-bit screen. A screen whose depth is not the bit width of P
// is left untouched, so clear16 on a 32-bit screen does nothing.
template <typename P, bool Color>
void clear_kernel(int32_t whole)
{
    graphic* screen = screen_graphic_cell;
    if (!screen || !screen->pixels || screen->depth != 8 * static_cast<int32_t>(sizeof(P)))
        return;
    const P value = Color ? static_cast<P>(screen_color) : 0;
    if (screen_whole_frame(whole, screen->height)) {
        // A zero value takes the memset path over all byte_size bytes of the buffer.
        if (value == 0)
            memset(screen->pixels, 0, static_cast<size_t>(screen->byte_size));
        else
            fill_pixels(static_cast<P*>(screen->pixels), screen->pixel_count, value);
        return;
    }
    // Partial path: only the dirty spans, which the walk clips to the screen's width and height.
    walk_dirty_spans(screen->width, screen->height,
                     [&](int32_t y, int32_t x, int32_t n) { fill_pixels(graphic_row<P>(screen, y) + x, n, value); });
}

// Copies the background into the back buffer. Both graphics must match in width, height and depth,
// and P must match that depth; otherwise nothing happens.
template <typename P>
void restore_kernel(int32_t whole)
{
    graphic* screen = screen_graphic_cell;
    graphic* ground = ground_graphic_cell;
    if (!screen || !ground || !screen->pixels || !ground->pixels || ground->width != screen->width ||
        ground->height != screen->height || ground->depth != screen->depth ||
        screen->depth != 8 * static_cast<int32_t>(sizeof(P)))
        return;
    if (screen_whole_frame(whole, screen->height)) {
        memcpy(screen->pixels, ground->pixels, static_cast<size_t>(screen->byte_size));
        return;
    }
    walk_dirty_spans(screen->width, screen->height, [&](int32_t y, int32_t x, int32_t n) {
        // A span is n pixels of sizeof(P) bytes each, so a 10-pixel span on a 16-bit screen copies
        // 20 bytes.
        memcpy(graphic_row<P>(screen, y) + x, graphic_row<P>(ground, y) + x, static_cast<size_t>(n) * sizeof(P));
    });
}

} // namespace

// Each exported kernel binds one depth and clear mode so it fits the screen_kernel pointer type.
void clear8(int32_t whole)
{
    clear_kernel<uint8_t, false>(whole);
}
void clear8_color(int32_t whole)
{
    clear_kernel<uint8_t, true>(whole);
}
void clear16(int32_t whole)
{
    clear_kernel<uint16_t, false>(whole);
}
void clear16_color(int32_t whole)
{
    clear_kernel<uint16_t, true>(whole);
}
void clear32(int32_t whole)
{
    clear_kernel<uint32_t, false>(whole);
}
void clear32_color(int32_t whole)
{
    clear_kernel<uint32_t, true>(whole);
}
void restore8(int32_t whole)
{
    restore_kernel<uint8_t>(whole);
}
void restore16(int32_t whole)
{
    restore_kernel<uint16_t>(whole);
}
void restore32(int32_t whole)
{
    restore_kernel<uint32_t>(whole);
}
