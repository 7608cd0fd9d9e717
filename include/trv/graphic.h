// The one picture record of the graphics module. Every map, the background,
// the back buffer, the output-surface shell and the graphics other modules
// make are graphics; other modules create and free them only through the
// graphics_device_table.
#pragma once

#include <stdint.h>

struct graphic_point {
    int32_t x, y;
};

struct graphic {
    uint8_t shell;                // 1: does not own pixels (points at memory its user owns)
    int32_t width;                // 1..32768
    int32_t height;               // 1..32768
    int32_t depth;                // 8, 16 or 32 bits per pixel
    int32_t pitch;                // bytes per row = width * depth / 8, rows packed
    int32_t pixel_count;          // width * height
    int32_t byte_size;            // pitch * height
    void* pixels;                 // row-major, 16-byte aligned; null in a new shell
    uint8_t alpha_channel;        // 32-bit pixels carry alpha in their top byte
    int32_t point_count;          // control points in use; 0 on creation
    struct graphic_point* points; // at least point 0, the centre
    uint8_t centre_override;      // one-shot centre for the next blit as a source
    int32_t centre_override_x;
    int32_t centre_override_y;
};
