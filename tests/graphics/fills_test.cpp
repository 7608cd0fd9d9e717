// Whole-graphic fills and clearing the background.
#include "core_fixture.h"
#include "graphics/core/fills.h"
#include "graphics/core/graphic_object.h"

namespace {

using Fills = GraphicsCore;

// The value is cut to the pixel's bits: 300 & 0xFF = 44, 70000 - 65536 = 4464, -1 gives 0xFFFF,
// and 32-bit pixels keep the whole value.
TEST_F(Fills, ValueIsCutToThePixelWidth)
{
    const struct {
        int32_t width, height, depth, value;
        uint32_t expected;
    } cases[] = {
        // clang-format off
        {4, 4, 8, 300, 44},
        {3, 3, 16, 70000, 4464},   // nine pixels: the odd last one too
        {5, 1, 16, -1, 0xFFFF},
        {3, 2, 32, (int32_t)0x80FF00FF, 0x80FF00FFu},
        // clang-format on
    };
    // Both render modes must give the same pixels.
    for (int32_t mode : {1, 2}) {
        render_mode = mode;
        for (const auto& c : cases) {
            graphic* g = new_graphic(c.width, c.height, c.depth);
            EXPECT_EQ(fill_graphic(g, c.value), 1);
            for (int32_t i = 0; i < g->pixel_count; ++i) {
                uint32_t pixel = c.depth == 8    ? ((uint8_t*)g->pixels)[i]
                                 : c.depth == 16 ? ((uint16_t*)g->pixels)[i]
                                                 : ((uint32_t*)g->pixels)[i];
                ASSERT_EQ(pixel, c.expected) << "depth " << c.depth << " pixel " << i << " mode " << mode;
            }
            free_graphic(g);
        }
    }
    // A null graphic is refused with 0.
    EXPECT_EQ(fill_graphic(nullptr, 1), 0);
}

TEST_F(Fills, ClearGroundForgetsDrawing)
{
    graphic* ground = device_table.ground_graphic;
    ASSERT_NE(ground, nullptr);
    for (int32_t mode : {1, 2}) {
        render_mode = mode;
        fill_graphic(ground, 7);
        // ground_drawn is set first so the test can see the clear reset it. The last byte is
        // checked so the whole buffer must be zeroed.
        ground_drawn = 1;
        EXPECT_EQ(clear_ground_graphic(), 1);
        EXPECT_EQ(ground_drawn, 0);
        EXPECT_EQ(((uint8_t*)ground->pixels)[ground->byte_size - 1], 0);
    }
}

TEST_F(Fills, ClearGroundBeforeAnyModeDoesNothing)
{
    graphic* ground = device_table.ground_graphic;
    // With no ground graphic the call returns 0 and leaves ground_drawn alone. The pointer is put
    // back afterwards for later tests.
    device_table.ground_graphic = nullptr;
    ground_drawn = 1;
    EXPECT_EQ(clear_ground_graphic(), 0);
    EXPECT_EQ(ground_drawn, 1);
    device_table.ground_graphic = ground;
}

} // namespace
