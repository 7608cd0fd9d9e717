// Runs real tile-table slots the way blit_tiled would and compares the whole
// destination (border and guard band included) with the reference model.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include "kernel_harness.h"

namespace harness {

// The table blit_tiled reads in render mode 1 for a depth and class.
kernel_table_id plain_tile_table(int32_t depth, ref::alpha_class cls);

// Writes the tile cells and the class operands of blit_state (everything
// else scrambled first) and calls the kernel. mode.column is a put column.
void run_tile(tile_kernel kernel, const ref::put_mode& mode, const ref::tile_rect& rect, test_graphic* src,
              test_graphic* dst);

// Whether the last run_tile's kernel left every byte of blit_state as it was
// handed over (the plain walks keep their counters in locals).
bool tile_kernel_left_blit_state_alone();

// Where a kernel is meant to differ from the model: the pixel expected from
// the source pixel, the target pixel before the fill and the model's pixel.
using tile_expectation = std::function<uint32_t(uint32_t source, uint32_t target_before, uint32_t model)>;

// Runs the kernel and the model on copies of the same pixels; "" when they
// agree, else the first difference. differs, when given, turns each model
// pixel of the rectangle into the one expected. src may be dst itself: a
// graphic tiled onto itself, each pixel reading what the earlier ones wrote.
std::string check_tile(tile_kernel kernel, const ref::put_mode& mode, const ref::tile_rect& rect, test_graphic* src,
                       test_graphic* dst, const tile_expectation& differs = {});

std::string describe_tile(const ref::put_mode& mode, const ref::tile_rect& rect, int32_t src_width, int32_t src_height);

} // namespace harness
