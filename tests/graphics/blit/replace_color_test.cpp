// Color replacement at every depth, through the routine the device table
// slot holds.
#include <gtest/gtest.h>

#include "graphics/kernels/replace/replace_color.h"
#include "graphics/blit/renderers.h"
#include "graphics/kernels/reference/mmx_differences.h"
#include "support/test_graphic.h"

namespace {

struct replace_case {
    const char* what;
    int32_t depth;
    uint32_t pixel;
    int32_t from, to;
    uint32_t result;
};

TEST(ReplaceColor, ComparesTheWholeArgumentAndWritesThePixelsWidth)
{
    const replace_case cases[] = {
        {"8-bit match", 8, 5, 5, 0x1FF, 0xFF},
        {"8-bit from above 255", 8, 5, 0x105, 9, 5},
        {"8-bit negative from", 8, 0xFF, -1, 9, 0xFF},
        {"16-bit match, to cut", 16, 0xF800, 0xF800, 0x12345, 0x2345},
        {"16-bit from above 0xFFFF", 16, 0x0001, 0x10001, 7, 0x0001},
        {"32-bit alpha byte counts", 32, 0x00FF0000, static_cast<int32_t>(0xFFFF0000u), 1, 0x00FF0000},
        {"32-bit match", 32, 0xFFFF0000u, static_cast<int32_t>(0xFFFF0000u), 0x12, 0x12},
        {"from equal to to", 16, 0x1234, 0x1234, 0x1234, 0x1234},
    };
    for (int32_t mode : {1, 2})
        for (const replace_case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in render mode " + std::to_string(mode));
            test_graphic g(5, 3, c.depth);
            g.fill(c.pixel);
            g.set(2, 1, 3); // one pixel of another color
            // The screen depth handed over must not matter.
            choose_replace_color_kernel(mode, c.depth == 8 ? 32 : 8)(&g.g, c.from, c.to);
            // Render mode 2 compares the low bits of from alone.
            const int32_t compared =
                mode == 2 ? mmx_differences::replacement_compares_low_bits_of_from(c.depth, c.from) : c.from;
            const uint32_t result = static_cast<uint32_t>(compared) == c.pixel
                                        ? static_cast<uint32_t>(c.to) & (c.depth == 32 ? ~0u : (1u << c.depth) - 1)
                                        : c.pixel;
            EXPECT_EQ(result, compared == c.from ? c.result : result);
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 5; ++x)
                    EXPECT_EQ(g.get(x, y), x == 2 && y == 1 ? 3u : result) << x << ", " << y;
            EXPECT_TRUE(g.guards_intact());
        }
}

// A 32-bit graphic kept from before the screen went to 8 bits is walked at
// its own depth: whole pixels compared, nothing past its buffer touched.
TEST(ReplaceColor, GraphicOfAnotherDepthThanTheScreen)
{
    test_graphic g(3, 2, 32);
    g.fill(0x00000005);
    g.set(1, 1, 0x05050505);
    replace_color_routine r = choose_replace_color_kernel(1, 8);
    r(&g.g, 5, 0x7);
    EXPECT_EQ(g.get(0, 0), 7u);
    EXPECT_EQ(g.get(1, 1), 0x05050505u);
    EXPECT_TRUE(g.guards_intact());
    r(nullptr, 1, 2); // nothing to do, nothing read
}

TEST(ReplaceColor, PerDepthKernelsWalkPixelCountOnly)
{
    test_graphic g(4, 4, 8);
    g.fill(1);
    g.g.pixel_count = 5; // the walk covers exactly pixel_count pixels
    replace_color8(&g.g, 1, 2);
    EXPECT_EQ(g.get(0, 1), 2u);
    EXPECT_EQ(g.get(1, 1), 1u);
    g.g.pixel_count = 0;
    replace_color8(&g.g, 2, 3);
    EXPECT_EQ(g.get(0, 0), 2u);
}

} // namespace
