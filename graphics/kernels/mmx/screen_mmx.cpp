// The render-mode-2 clear and restore kernels: the same pixels as the plain
// ones (screen/screen_clear.cpp), moved eight pixels at a time with 64-bit
// stores over the whole frame or over each dirty span.
#include "mmx/mmx_rows.h"
#include "mmx/screen_mmx.h"
#include "screen/screen_walk.h"

namespace {

// True only for a graphic with pixels whose depth is the bit width of P, so a uint16_t screen must
// report depth 16.
template <typename P>
bool screen_of_depth(const graphic* g)
{
    return g && g->pixels && g->depth == 8 * static_cast<int32_t>(sizeof(P));
}

template <typename P, bool Color>
void clear_mmx(int32_t whole)
{
    graphic* screen = screen_graphic_cell;
    if (!screen_of_depth<P>(screen))
        return;
    // Without Color the fill is 0; with it, screen_color is cut to P's width.
    const P value = Color ? static_cast<P>(screen_color) : 0;
    if (screen_whole_frame(whole, screen->height)) {
        // A zero fill can go byte by byte over byte_size; any other value must be written as whole
        // P pixels over pixel_count.
        if (value == 0)
            mmx_fill_pixels<uint8_t>(screen->pixels, 0, screen->byte_size);
        else
            mmx_fill_pixels<P>(screen->pixels, value, screen->pixel_count);
    } else {
        // Otherwise only the dirty spans are filled, each given as row y, first pixel x and n
        // pixels.
        walk_dirty_spans(screen->width, screen->height, [&](int32_t y, int32_t x, int32_t n) {
            mmx_fill_pixels<P>(graphic_row<P>(screen, y) + x, value, n);
        });
    }
    // The MMX state is emptied after the stores so later x87 floating-point code works.
    _mm_empty();
}

template <typename P>
void restore_mmx(int32_t whole)
{
    graphic* screen = screen_graphic_cell;
    graphic* ground = ground_graphic_cell;
    // The ground must match the screen in depth, width and height; otherwise nothing is restored.
    if (!screen_of_depth<P>(screen) || !screen_of_depth<P>(ground) || ground->width != screen->width ||
        ground->height != screen->height)
        return;
    if (screen_whole_frame(whole, screen->height)) {
        mmx_copy_bytes(screen->pixels, ground->pixels, screen->byte_size);
    } else {
        walk_dirty_spans(screen->width, screen->height, [&](int32_t y, int32_t x, int32_t n) {
            // A span's length is counted in bytes: 10 pixels of uint32_t copy 40 bytes.
            mmx_copy_bytes(graphic_row<P>(screen, y) + x, graphic_row<P>(ground, y) + x,
                           static_cast<int64_t>(n) * sizeof(P));
        });
    }
    _mm_empty();
}

} // namespace

// Each exported kernel fixes the pixel type, and for clears whether screen_color is used.
void clear8_mmx(int32_t whole)
{
    clear_mmx<uint8_t, false>(whole);
}
void clear8_color_mmx(int32_t whole)
{
    clear_mmx<uint8_t, true>(whole);
}
void clear16_mmx(int32_t whole)
{
    clear_mmx<uint16_t, false>(whole);
}
void clear16_color_mmx(int32_t whole)
{
    clear_mmx<uint16_t, true>(whole);
}
void clear32_mmx(int32_t whole)
{
    clear_mmx<uint32_t, false>(whole);
}
void clear32_color_mmx(int32_t whole)
{
    clear_mmx<uint32_t, true>(whole);
}
void restore8_mmx(int32_t whole)
{
    restore_mmx<uint8_t>(whole);
}
void restore16_mmx(int32_t whole)
{
    restore_mmx<uint16_t>(whole);
}
void restore32_mmx(int32_t whole)
{
    restore_mmx<uint32_t>(whole);
}
