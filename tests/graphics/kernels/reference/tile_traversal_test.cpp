// The tile model's source mapping ((start + offset) mod size) against the
// down-counter traversal the tile kernels run, written here step by step in
// a keyed 16-bit copy that reads its operands from blit_state as they do.
// It checks the harness's tile cells and the mapping the sweep relies on
// before any tile kernel lands.
#include <gtest/gtest.h>

#include "random_pixels.h"
#include "tile_harness.h"

namespace {

void counter_traversal_copy16()
{
    const graphic& src = *blit_state.src_graphic;
    graphic& dst = *blit_state.dst_graphic;
    const uint16_t* pixels = reinterpret_cast<const uint16_t*>(src.pixels);
    const int32_t sw = blit_state.tile_src_width, sh = blit_state.tile_src_height;
    const uint16_t* row_start = pixels + (int64_t)blit_state.tile_start_row * sw + blit_state.tile_start_col;
    const uint16_t* restart = pixels + blit_state.tile_start_col;
    int32_t rows_to_wrap = blit_state.tile_rows_to_wrap;
    int32_t rows_left = blit_state.tile_region_height;
    int32_t r = 0;
    do {
        uint16_t* out = reinterpret_cast<uint16_t*>(dst.pixels) + (int64_t)(blit_state.tile_region_y0 + r) * dst.width +
                        blit_state.tile_region_x0;
        const uint16_t* s = row_start;
        int32_t left = blit_state.tile_region_width;
        int32_t cols_to_wrap = blit_state.tile_cols_to_wrap;
        do {
            if (*s != 0)
                *out = *s;
            ++out;
            ++s;
            if (--cols_to_wrap == 0) {
                s -= sw;
                cols_to_wrap = sw;
            }
        } while (--left != 0);
        if (--rows_to_wrap == 0) {
            rows_to_wrap = sh;
            row_start = restart;
        } else {
            row_start += sw;
        }
        ++r;
    } while (--rows_left != 0);
}

TEST(TileTraversal, CountersGiveTheSourceMapping)
{
    harness::pixel_source px(0x7A11u);
    ref::put_mode m;
    m.depth = 16;
    const int32_t sizes[][2] = {{1, 1}, {1, 7}, {5, 3}, {8, 8}};
    for (const auto& size : sizes) {
        for (int32_t start_col : {0, size[0] / 2, size[0] - 1}) {
            for (int32_t start_row : {0, size[1] / 2, size[1] - 1}) {
                for (int32_t w : {1, 4, 11}) {
                    for (int32_t h : {1, 5}) {
                        harness::test_graphic src, dst;
                        src.make(size[0], size[1], 16);
                        dst.make(w + 3, h + 2, 16);
                        px.fill(&src);
                        px.fill(&dst);
                        const ref::tile_rect r{2, 1, w, h, start_col, start_row};
                        EXPECT_EQ(harness::check_tile(counter_traversal_copy16, m, r, &src, &dst), "")
                            << harness::describe_tile(m, r, size[0], size[1]);
                    }
                }
            }
        }
    }
}

} // namespace
