// Runs real tile-table slots the way blit_tiled would and compares the whole
// destination (border and guard band included) with the reference model.
#pragma once

#include <stdint.h>

#include <string>

#include "kernel_harness.h"

namespace harness {

// The table blit_tiled reads in render mode 1 for a depth and class.
kernel_table_id plain_tile_table(int32_t depth, ref::alpha_class cls);

// Writes the tile cells and the class operands of blit_state (everything
// else scrambled first) and calls the kernel. mode.column is a put column.
void run_tile(tile_kernel kernel, const ref::put_mode& mode, const ref::tile_rect& rect, test_graphic* src,
              test_graphic* dst);

// Runs the kernel and the model on copies of the same pixels; "" when they
// agree, else the first difference.
std::string check_tile(tile_kernel kernel, const ref::put_mode& mode, const ref::tile_rect& rect,
                       test_graphic* src, test_graphic* dst);

std::string describe_tile(const ref::put_mode& mode, const ref::tile_rect& rect, int32_t src_width,
                          int32_t src_height);

}  // namespace harness
