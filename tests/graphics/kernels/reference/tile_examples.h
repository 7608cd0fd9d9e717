// The worked examples of the tile kernels as a fixture table: a source
// graphic, a destination graphic, the rectangle and start position, and the
// destination expected after the fill. They run through the real tile
// slots and through the reference model.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "reference_model.h"

namespace examples {

struct tile_example {
    const char* name;
    int32_t depth, row, tile_column;
    int32_t alpha;          // 255: full global opacity
    uint8_t dst_flag;       // 32 bits: the destination's alpha-channel flag byte
    bool src_alpha_channel; // 32 bits: the source-alpha tables
    int32_t src_width;      // the source's rows follow one another
    std::vector<uint32_t> src;
    int32_t dst_width;
    std::vector<uint32_t> dst, expected;
    ref::tile_rect rect;
    int32_t tint[4]; // fx_tint: intensity, red, green, blue
    // The render-mode-2 kernel is meant to differ here from the plain one
    // and the model (mmx_differences.h): the example holds for the
    // render-mode-2 slot alone.
    bool mmx_stated_difference = false;
};

const std::vector<tile_example>& tile_examples();

// The block of examples of the render-mode-2 kernels.
const std::vector<tile_example>& mmx_tile_examples();

ref::put_mode tile_example_mode(const tile_example& ex);

// A picture of the given width whose rows follow one another in px.
ref::picture example_picture(int32_t width, const std::vector<uint32_t>& px);

std::string tile_example_test_name(size_t i);

} // namespace examples
