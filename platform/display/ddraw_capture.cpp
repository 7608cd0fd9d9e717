// What the display shows: every present onto the primary keeps an RGB copy
// of the visible picture, which tests compare and the demo writes as PNG.
#include <png.h>
#include <stdio.h>

#include "platform/display/ddraw_internal.h"
#include "platform/backend/backend.h"

static void widen_pixel(const standin_surface* p, const uint8_t* at, uint8_t* rgb)
{
    switch (p->depth) {
    case 8: {
        if (p->palette) {
            const uint8_t* c = &p->palette->rgb[*at * 3];
            rgb[0] = c[0], rgb[1] = c[1], rgb[2] = c[2];
        } else {
            rgb[0] = rgb[1] = rgb[2] = *at; // no palette: the index as a grey
        }
        break;
    }
    case 16: {
        uint32_t v = (uint32_t)at[0] | (uint32_t)at[1] << 8;
        uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        rgb[0] = (uint8_t)(r << 3 | r >> 2);
        rgb[1] = (uint8_t)(g << 2 | g >> 4);
        rgb[2] = (uint8_t)(b << 3 | b >> 2);
        break;
    }
    default: rgb[0] = at[2], rgb[1] = at[1], rgb[2] = at[0]; break;
    }
}

// Widens the primary's pixels in area into the frame record.
static void widen_area(const dd_rect& area)
{
    const standin_surface* p = display.primary;
    display.frame_area = area;
    display.frame_width = area.right - area.left;
    display.frame_height = area.bottom - area.top;
    display.frame.assign((size_t)display.frame_width * (size_t)display.frame_height * 3, 0);
    uint8_t* out = display.frame.data();
    const size_t bytes = (size_t)(p->depth / 8);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const uint8_t* row = p->pixels + (size_t)y * (size_t)p->pitch;
        for (int32_t x = area.left; x < area.right; ++x, out += 3)
            widen_pixel(p, row + (size_t)x * bytes, out);
    }
}

void capture_frame(const dd_rect* shown)
{
    standin_surface* p = display.primary;
    if (!p)
        return;
    ++display.frame_count;
    if (!display.capture && !backend().shows_frames)
        return;
    dd_rect area = {0, 0, p->width, p->height};
    if (shown && !display.exclusive)
        area = *shown;
    // A window placed wholly off the display shows nothing: an empty frame.
    if (area.right < area.left)
        area.right = area.left;
    if (area.bottom < area.top)
        area.bottom = area.top;
    widen_area(area);
    backend().show_frame(display.frame.data(), display.frame_width, display.frame_height);
}

void palette_changed(const standin_palette* palette)
{
    // A real display shows new colors at once, without a present; the
    // headless record keeps the frame as it was presented.
    standin_surface* p = display.primary;
    if (!backend().shows_frames || !p || p->palette != palette || display.frame.empty())
        return;
    widen_area(display.frame_area);
    backend().show_frame(display.frame.data(), display.frame_width, display.frame_height);
}

void platform_ddraw_set_capture(int32_t on)
{
    display.capture = on != 0;
}

int32_t platform_ddraw_frame_count(void)
{
    return display.frame_count;
}

const uint8_t* platform_ddraw_frame(int32_t* width, int32_t* height)
{
    if (width)
        *width = display.frame_width;
    if (height)
        *height = display.frame_height;
    return display.frame.empty() ? nullptr : display.frame.data();
}

int32_t platform_ddraw_write_frame(const char* path)
{
    if (display.frame.empty())
        return 0;
    return platform_write_png(path, display.frame.data(), display.frame_width, display.frame_height);
}

int32_t platform_write_png(const char* path, const uint8_t* rgb, int32_t width, int32_t height)
{
    if (!path || !rgb || width < 1 || height < 1)
        return 0;
    FILE* file = fopen(path, "wb");
    if (!file)
        return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile int32_t ok = 0; // read again after a libpng error jumps back
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < height; ++y)
            png_write_row(png, rgb + (size_t)y * (size_t)width * 3);
        png_write_end(png, nullptr);
        ok = 1;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return fclose(file) == 0 && ok;
}
