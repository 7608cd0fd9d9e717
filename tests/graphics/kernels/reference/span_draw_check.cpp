// Pixel-by-pixel check of a scaled or rotated draw against the model.
#include "span_draw_check.h"

#include <math.h>
#include <stdio.h>

#include <vector>

namespace harness {

namespace {

// The source coordinates one axis of a sample may take: the model's, its
// neighbour when the position sits at a pixel edge, and the clamped one when
// the model's lies outside.
std::vector<int32_t> axis_candidates(int32_t start, int32_t step, int32_t i, int32_t size, bool* outside)
{
    // The position is computed in double and does not wrap at 32 bits.
    const double pos = ((double)start + (double)step * i) / 65536.0;
    const int32_t at = (int32_t)floor(pos);
    const double frac = pos - floor(pos);
    // The tolerance grows along the row: 1/128 + 2/65536 at i = 0, plus 2/65536 more for each
    // later pixel.
    const double hair = 1.0 / 128 + 2.0 * (i + 1) / 65536;
    std::vector<int32_t> out = {at};
    if (frac < hair)
        out.push_back(at - 1);
    if (frac > 1.0 - hair)
        out.push_back(at + 1);
    *outside = at < 0 || at >= size;
    std::vector<int32_t> inside;
    for (int32_t c : out) {
        const int32_t clamped = c < 0 ? 0 : c >= size ? size - 1 : c;
        // Candidates one past an edge are clamped to it. Farther ones are dropped, which can leave
        // the list empty, and then only an unchanged pixel with an outside sample passes.
        if (c < 0 || c >= size) {
            // Only a margin past the edge may be clamped.
            if (c < -1 || c > size)
                continue;
        }
        inside.push_back(clamped);
    }
    return inside;
}

std::string hex(uint32_t v)
{
    char text[16];
    // Prints uppercase hex with a 0x prefix, for the failure messages.
    snprintf(text, sizeof text, "0x%X", v);
    return text;
}

} // namespace

std::string check_span_draw(const ref::put_mode& mode, const ref::span_geometry& geometry, const ref::picture& src,
                            const ref::picture& before, const ref::picture& after)
{
    // Marks every target pixel that some modelled row covers, for the final sweep.
    std::vector<uint8_t> written((size_t)before.width * (size_t)before.height, 0);
    for (const ref::span_row& r : geometry.rows) {
        for (int32_t i = 0; i < r.width; ++i) {
            const int32_t x = r.dst_x + i, y = r.dst_y;
            if (x < 0 || x >= before.width || y < 0 || y >= before.height)
                return "the model writes outside the target at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            written[(size_t)y * (size_t)before.width + (size_t)x] = 1;
            bool out_x = false, out_y = false;
            const std::vector<int32_t> xs = axis_candidates(r.src_x, r.src_x_step, i, src.width, &out_x);
            const std::vector<int32_t> ys = axis_candidates(r.src_y, r.src_y_step, i, src.height, &out_y);
            const uint32_t d = before.at(x, y), got = after.at(x, y);
            // A sample whose model coordinate is outside the source may leave the pixel as it was.
            bool ok = (out_x || out_y) && got == d; // a sample outside the source may be left out
            uint32_t want = d;
            bool first = true;
            for (int32_t sy : ys) {
                for (int32_t sx : xs) {
                    uint32_t out = d;
                    // Every pair of candidates is tried, and a false return counts as the pixel
                    // kept. The first pair's result is the value reported as the model's.
                    if (!ref::span_pixel(mode, src.at(sx, sy), d, &out))
                        out = d;
                    if (first)
                        want = out, first = false;
                    if (out == got)
                        ok = true;
                }
            }
            if (!ok)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of the row at dst_x " +
                       std::to_string(r.dst_x) + " width " + std::to_string(r.width) + " is " + hex(got) +
                       ", model says " + hex(want) + " (destination was " + hex(d) + ", sample " +
                       std::to_string(ref::span_sample_x(r, i)) + ", " + std::to_string(ref::span_sample_y(r, i)) + ")";
        }
    }
    // Any change to a pixel outside every modelled row fails.
    for (int32_t y = 0; y < before.height; ++y)
        for (int32_t x = 0; x < before.width; ++x)
            if (!written[(size_t)y * (size_t)before.width + (size_t)x] && after.at(x, y) != before.at(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") outside every modelled span changed from " + hex(before.at(x, y)) + " to " +
                       hex(after.at(x, y));
    // An empty string means every pixel matched.
    return "";
}

} // namespace harness
