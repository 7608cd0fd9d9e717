// Independent model of where the scaled and rotated renderers draw: the
// corners of the transformed graphic, the two edge chains of a rotated one,
// the clipping of each row, and the span operands each visible row hands to
// its kernel. Written from the landing rules with the same 32-bit float
// steps; the clip rectangle passed in is already cut to the target.
#pragma once

#include <stdint.h>

#include <vector>

#include "reference_span.h"

namespace ref {

struct clip_box {
    int32_t x0, x1, y0, y1;
};

// What a renderer is asked to draw, as the model needs it.
struct transform_entry {
    int32_t width = 1, height = 1;      // the source graphic
    int32_t point_x = -1, point_y = -1; // its point 0 (a coordinate negative in its low 16 bits: default)
    int32_t x = 0, y = 0;
    int32_t size_x = 100, size_y = 100; // already chosen from size, size_x and size_y
    int32_t angle = 0;
    int32_t flags = 0; // bit 0 horizontal, bit 1 vertical mirror
};

enum class renderer_kind { scaled, rotated, rotated_scaled };

struct span_geometry {
    bool refused = false;       // corners too far out: nothing drawn, no box
    bool drawn_at_all = true;   // false when the half-pixel test says the graphic is too small
    clip_box box{};             // the box written into the entry (clipped)
    std::vector<span_row> rows; // each visible row's operands
};

// The four corners (top-left, top-right, bottom-left, bottom-right before
// rotation) as 32-bit floats.
struct model_corners {
    float x[4], y[4];
};
model_corners transform_corners(renderer_kind kind, const transform_entry& e);

span_geometry span_geometry_of(renderer_kind kind, const transform_entry& e, const clip_box& clip);

} // namespace ref
