// The order in which a put kernel visits pixels shows when a graphic is
// drawn onto itself with overlap: first the leading groups of four columns
// of every row, top row first, then the last W AND 3 columns of every row.
// The expected picture replays that order one pixel at a time. Rectangles
// of one graphic whose bytes do not meet are drawn in one plain pass, which
// must give the same picture.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "graphics/core/graphics_state.h"
#include "graphics/resources/regions.h"
#include "graphics/blit/renderers.h"
#include "support/test_graphic.h"

namespace {

struct overlap_case {
    int32_t depth, flags, x, y, bx, by, bw, bh;
};

// What one pixel becomes, from its source and destination values.
using pixel_rule = uint32_t (*)(uint32_t s, uint32_t d);

uint32_t copy_rule(uint32_t s, uint32_t)
{
    return s;
}

// Draws block (bx, by, bw, bh) of a 14x6 graphic onto itself at (x, y) in
// one blend mode and compares it with a replay of the two-pass order: block
// pixel (i, j) lands on (x + i, y + j) and reads the source pixel the
// mirrored block maps to, as it stands just then.
void expect_walk_order(const overlap_case& c, int32_t fxmode, int32_t alpha, pixel_rule rule)
{
    test_graphic g(14, 6, c.depth);
    g.fill_pattern(17);

    test_graphic expected(14, 6, c.depth);
    for (int32_t yy = 0; yy < 6; ++yy)
        for (int32_t xx = 0; xx < 14; ++xx)
            expected.set(xx, yy, g.get(xx, yy));
    std::vector<std::pair<int32_t, int32_t>> order;
    const int32_t lead = c.bw & ~3;
    for (int32_t j = 0; j < c.bh; ++j)
        for (int32_t i = 0; i < lead; ++i)
            order.push_back({i, j});
    for (int32_t j = 0; j < c.bh; ++j)
        for (int32_t i = lead; i < c.bw; ++i)
            order.push_back({i, j});
    for (auto [i, j] : order) {
        const int32_t col = c.flags & 1 ? 13 - (c.bx + i) : c.bx + i;
        const int32_t row = c.flags & 2 ? 5 - (c.by + j) : c.by + j;
        expected.set(c.x + i, c.y + j, rule(expected.get(col, row), expected.get(c.x + i, c.y + j)));
    }

    blit_entry e{};
    e.source = &g.g;
    e.x = c.x;
    e.y = c.y;
    e.flags = c.flags;
    e.region = -1;
    e.fxmode = fxmode;
    e.alpha = alpha;
    e.clip_x0 = -1;
    e.block_x = c.bx;
    e.block_y = c.by;
    e.block_w = c.bw;
    e.block_h = c.bh;
    ASSERT_EQ(blit_block(&g.g, &e), 1);
    for (int32_t yy = 0; yy < 6; ++yy)
        for (int32_t xx = 0; xx < 14; ++xx)
            EXPECT_EQ(g.get(xx, yy), expected.get(xx, yy)) << "(" << xx << ", " << yy << ")";
    EXPECT_TRUE(g.guards_intact());
}

struct render_mode_one {
    int32_t saved = render_mode;
    render_mode_one()
    {
        render_mode = 1;
        create_region_table();
    }
    ~render_mode_one()
    {
        free_region_table();
        render_mode = saved;
    }
};

TEST(PutWalkOrder, OverlappingSelfBlitFollowsTheTwoPassOrder)
{
    render_mode_one mode;
    const overlap_case cases[] = {
        // clang-format off
        {8, 8, 1, 1, 0, 0, 7, 2},      // shifted right and down, one group and three more
        {16, 8, 0, 0, 1, 1, 9, 3},     // shifted left and up
        {32, 9, 2, 0, 0, 0, 7, 2},     // mirrored rows read while being written
        {8, 10, 1, 1, 0, 0, 6, 3},     // vertical mirror
        {16, 11, 3, 1, 1, 0, 11, 4},   // both mirrors
        // clang-format on
    };
    for (const overlap_case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + " flags " + std::to_string(c.flags));
        expect_walk_order(c, 0, 255, copy_rule);
    }
}

// The blend classes read the destination too, so each pixel combines what
// earlier pixels of the same blit wrote on both sides. The rules below are
// the modes' formulas written out for this test alone.
uint32_t sub565(uint32_t s, uint32_t d)
{
    const int32_t r = (int32_t)(s >> 11) + (int32_t)(d >> 11) - 32;
    const int32_t g = (int32_t)((s >> 5) & 63) + (int32_t)((d >> 5) & 63) - 64;
    const int32_t b = (int32_t)(s & 31) + (int32_t)(d & 31) - 32;
    return (uint32_t)((r > 0 ? r : 0) << 11 | (g > 0 ? g : 0) << 5 | (b > 0 ? b : 0));
}

// fx_averageblend with global alpha 100: each channel moves from d towards
// (s + d) / 2 by floor(difference * 100 / 256).
uint32_t average565_alpha100(uint32_t s, uint32_t d)
{
    uint32_t out = 0;
    const int32_t shifts[3] = {11, 5, 0}, tops[3] = {31, 63, 31};
    for (int k = 0; k < 3; ++k) {
        const int32_t sc = (int32_t)(s >> shifts[k]) & tops[k], dc = (int32_t)(d >> shifts[k]) & tops[k];
        const int32_t f = (sc + dc) / 2;
        const int32_t diff = (f - dc) * 100;
        const int32_t step = diff >= 0 ? diff / 256 : -((-diff + 255) / 256);
        out |= (uint32_t)(dc + step) << shifts[k];
    }
    return out;
}

// fx_additiveblend onto a 32-bit graphic without an alpha channel: A = 0.
uint32_t add8888(uint32_t s, uint32_t d)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t sum = ((s >> shift) & 255) + ((d >> shift) & 255);
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

TEST(PutWalkOrder, BlendClassesFollowTheTwoPassOrder)
{
    render_mode_one mode;
    struct blend_case {
        const char* what;
        overlap_case where;
        int32_t fxmode, alpha;
        pixel_rule rule;
    };
    const blend_case cases[] = {
        {"16-bit opaque subtractive, up and right", {16, 8, 2, 0, 1, 1, 6, 3}, 2, 255, sub565},
        {"16-bit opaque subtractive, mirrored, left", {16, 9, 0, 1, 1, 1, 9, 3}, 2, 255, sub565},
        {"16-bit global-alpha average, down and right", {16, 8, 1, 1, 0, 0, 7, 3}, 4, 100, average565_alpha100},
        {"16-bit global-alpha average, both mirrors", {16, 11, 3, 1, 1, 0, 10, 4}, 4, 100, average565_alpha100},
        {"32-bit opaque additive, right", {32, 8, 1, 0, 0, 0, 11, 2}, 1, 255, add8888},
        {"32-bit opaque additive, up and right", {32, 8, 2, 0, 1, 1, 6, 3}, 1, 255, add8888},
        {"32-bit opaque additive, mirrored, up", {32, 9, 2, 0, 1, 1, 5, 3}, 1, 255, add8888},
    };
    for (const blend_case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_walk_order(c.where, c.fxmode, c.alpha, c.rule);
    }
}

// Around the point where the bytes read and the bytes written start to meet:
// rectangles one pixel apart (the plain pass), sharing one pixel at the
// start or the end of the source (the two-pass order), and rows of a wide
// block that interleave with the destination's. Both sides use rows long
// enough for the vector lanes of either depth.
TEST(PutWalkOrder, SelfBlitsAroundTheOverlapBoundary)
{
    render_mode_one mode;
    struct boundary_case {
        const char* what;
        overlap_case where;
        int32_t fxmode;
        pixel_rule rule;
    };
    const boundary_case cases[] = {
        {"32-bit copy, right next to the source", {32, 8, 6, 0, 0, 0, 6, 1}, 0, copy_rule},
        {"32-bit copy, sharing the last source pixel", {32, 8, 5, 0, 0, 0, 6, 1}, 0, copy_rule},
        {"32-bit mirrored copy, sharing the last source pixel read", {32, 9, 3, 0, 0, 0, 6, 1}, 0, copy_rule},
        {"32-bit mirrored additive, sharing the first source pixel read", {32, 9, 8, 0, 5, 0, 6, 1}, 1, add8888},
        {"32-bit additive, one pixel apart to the left", {32, 8, 0, 0, 7, 0, 6, 1}, 1, add8888},
        {"16-bit copy, whole rows just below", {16, 8, 0, 2, 0, 0, 14, 2}, 0, copy_rule},
        {"16-bit copy, whole rows one row down", {16, 8, 0, 1, 0, 0, 14, 2}, 0, copy_rule},
        {"16-bit mirrored subtractive, rows interleaving without a shared pixel", {16, 9, 2, 1, 0, 0, 6, 2}, 2, sub565},
        {"16-bit mirrored subtractive, sharing one pixel of a row", {16, 9, 3, 1, 0, 0, 6, 2}, 2, sub565},
        {"16-bit subtractive, rows interleaving side by side", {16, 8, 7, 1, 0, 0, 7, 3}, 2, sub565},
        {"32-bit additive, whole rows just above", {32, 8, 0, 0, 0, 3, 14, 3}, 1, add8888},
    };
    for (const boundary_case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_walk_order(c.where, c.fxmode, 255, c.rule);
    }
}

} // namespace
