// Behaviours of the translucent and per-pixel-alpha 32-bit puts that look
// like slips but are kept on purpose, each drawn end to end through
// blit_block in both render modes. Pixels are written (alpha, red, green,
// blue).
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "graphics/blit/renderers.h"
#include "graphics/core/graphics_state.h"
#include "graphics/resources/regions.h"
#include "support/test_graphic.h"

namespace {

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

struct render_mode_as {
    int32_t saved = render_mode;
    explicit render_mode_as(int32_t mode)
    {
        render_mode = mode;
        create_region_table();
    }
    ~render_mode_as()
    {
        free_region_table();
        render_mode = saved;
    }
};

struct one_pixel_case {
    const char* what;
    int32_t fxmode, flags, alpha;
    bool src_alpha_channel, dst_alpha_channel;
    uint32_t s, d, expected;
};

// Draws the one source pixel over the one destination pixel; the pixels
// around it stay as they were.
void expect_drawn(const one_pixel_case& c, int32_t mode)
{
    SCOPED_TRACE(std::string(c.what) + ", render mode " + std::to_string(mode));
    render_mode_as rm(mode);
    test_graphic src(1, 1, 32), dst(3, 1, 32);
    src.g.alpha_channel = c.src_alpha_channel;
    dst.g.alpha_channel = c.dst_alpha_channel;
    src.set(0, 0, c.s);
    dst.set(0, 0, 0x11223344u);
    dst.set(1, 0, c.d);
    dst.set(2, 0, 0x55667788u);

    blit_entry e{};
    e.source = &src.g;
    e.x = 1;
    e.flags = c.flags;
    e.region = -1;
    e.fxmode = c.fxmode;
    e.alpha = c.alpha;
    e.clip_x0 = -1;
    e.block_w = 1;
    e.block_h = 1;
    blit_block(&dst.g, &e);
    EXPECT_EQ(dst.get(1, 0), c.expected) << std::hex << "got 0x" << dst.get(1, 0) << ", expected 0x" << c.expected;
    EXPECT_EQ(dst.get(0, 0), 0x11223344u);
    EXPECT_EQ(dst.get(2, 0), 0x55667788u);
    EXPECT_TRUE(dst.guards_intact());
}

void expect_all(const one_pixel_case* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        for (int32_t mode : {1, 2})
            expect_drawn(cases[i], mode);
}

constexpr int32_t fx_solid = 0, fx_subtractiveblend = 2, fx_additiveblend = 1, fx_orblend = 13, fx_xorblend = 14,
                  fx_invert = 1001, fx_rscale = 1009;
constexpr int32_t flg_normal = 0, flg_nokey = 8;

// fx_solid at a global alpha onto a transparent pixel of a destination with
// an alpha channel writes the whole source word with the global alpha OR-ed
// into its own A byte (other modes write the global alpha alone).
TEST(WeightedPut, SolidOntoTransparentPixelOrsTheGlobalAlphaIntoTheSourceAlpha)
{
    const one_pixel_case cases[] = {
        // clang-format off
        {"18 | 77", fx_solid, flg_normal, 77, false, true, argb(18, 52, 86, 120), argb(0, 1, 2, 3), argb(95, 52, 86, 120)},
        {"alpha 0: the source word", fx_solid, flg_normal, 0, false, true, argb(18, 52, 86, 120), argb(0, 1, 2, 3),
         argb(18, 52, 86, 120)},
        {"no key: source 0 is black", fx_solid, flg_nokey, 77, false, true, 0, argb(0, 1, 2, 3), argb(77, 0, 0, 0)},
        {"an invert writes the alpha alone", fx_invert, flg_normal, 77, false, true, argb(18, 52, 86, 120),
         argb(0, 1, 2, 3), argb(77, 203, 169, 135)},
        // clang-format on
    };
    expect_all(cases, std::size(cases));
}

// A global alpha of 0 still draws: a plain destination loses its A byte, and
// the composite of an alpha-channel destination erodes colors under small
// destination alphas.
TEST(WeightedPut, GlobalAlphaZeroStillChangesPixels)
{
    const one_pixel_case cases[] = {
        // clang-format off
        {"plain: A byte cleared", fx_solid, flg_normal, 0, false, false, argb(9, 200, 200, 200),
         argb(127, 18, 52, 86), argb(0, 18, 52, 86)},
        {"plain, key: source 0 keeps the whole word", fx_solid, flg_normal, 0, false, false, 0,
         argb(127, 18, 52, 86), argb(127, 18, 52, 86)},
        {"composite at d_a 128", fx_solid, flg_normal, 0, false, true, argb(0, 255, 255, 255),
         argb(128, 100, 100, 100), argb(128, 99, 99, 99)},
        {"composite at d_a 1", fx_rscale, flg_normal, 0, false, true, argb(0, 255, 128, 64), argb(1, 100, 100, 100),
         argb(1, 0, 0, 0)},
        {"composite at d_a 255 keeps the word", fx_solid, flg_normal, 0, false, true, argb(0, 255, 255, 255),
         argb(255, 100, 100, 100), argb(255, 100, 100, 100)},
        // clang-format on
    };
    expect_all(cases, std::size(cases));
}

// fx_orblend and fx_xorblend with a global alpha skip a source word 0 in the
// no-key columns too, so a plain destination keeps its A byte there, while
// another mode's no-key kernel draws the word and clears it.
TEST(WeightedPut, OrAndXorSkipAZeroSourceInEveryColumn)
{
    const one_pixel_case cases[] = {
        {"or, no key", fx_orblend, flg_nokey, 128, false, false, 0, argb(127, 18, 52, 86), argb(127, 18, 52, 86)},
        {"xor, no key", fx_xorblend, flg_nokey, 128, false, false, 0, argb(127, 18, 52, 86), argb(127, 18, 52, 86)},
        {"or, key, black with an A byte is drawn", fx_orblend, flg_normal, 128, false, false, argb(255, 0, 0, 0),
         argb(127, 18, 52, 86), argb(0, 18, 52, 86)},
        {"subtractive, no key", fx_subtractiveblend, flg_nokey, 128, false, false, 0, argb(127, 200, 255, 100),
         argb(0, 100, 127, 50)},
    };
    expect_all(cases, std::size(cases));
}

// The same pixel can come out one step apart on the two kinds of
// destination: a plain one takes the plain result at full weight, one with
// an alpha channel lerps (floored) or composites.
TEST(WeightedPut, TheTwoDestinationKindsMayDifferByOneStep)
{
    const one_pixel_case cases[] = {
        {"source alpha 255, additive, plain", fx_additiveblend, flg_normal, 255, true, false, argb(255, 100, 0, 0),
         argb(255, 50, 0, 0), argb(0, 150, 0, 0)},
        {"source alpha 255, additive, alpha channel", fx_additiveblend, flg_normal, 255, true, true,
         argb(255, 100, 0, 0), argb(255, 50, 0, 0), argb(255, 149, 0, 0)},
        {"rscale 254, plain", fx_rscale, flg_normal, 254, false, false, argb(0, 255, 255, 255), argb(255, 0, 0, 0),
         argb(0, 253, 0, 0)},
        {"rscale 254, alpha channel", fx_rscale, flg_normal, 254, false, true, argb(0, 255, 255, 255),
         argb(255, 100, 100, 100), argb(255, 254, 0, 0)},
    };
    expect_all(cases, std::size(cases));
}

} // namespace
