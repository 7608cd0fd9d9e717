// The primitives against models written from their rules: the plain,
// unclipped walks plot into a point list, which is then cut to the target.
// The rasteriser clips its walks instead and must land on the same pixels.
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "graphics/core/fills.h"
#include "graphics/core/graphic_object.h"
#include "graphics/draw/rasteriser.h"
#include "graphics/color/palette.h"
#include "tests/graphics/core_fixture.h"

namespace {

using point_list = std::vector<std::pair<int64_t, int64_t>>;

// The line walk as written: count steps, plotting then moving.
point_list model_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    // Plots one point per step along the longer axis, both ends included. For (0,0) to (3,1), d
    // starts at 2 - 3 = -1. The walk plots (0,0), then (1,0) with d = 1, then y steps and it plots
    // (2,1) with d = -3, then (3,1).
    point_list out;
    const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int64_t sx = x0 > x1 ? -1 : 1, sy = y0 > y1 ? -1 : 1;
    int64_t x = x0, y = y0;
    // When dx equals dy, the walk runs along x.
    if (dx >= dy) {
        int64_t d = 2 * dy - dx;
        for (int64_t i = 0; i <= dx; ++i) {
            out.push_back({x, y});
            if (d < 0) {
                d += 2 * dy;
            } else {
                d += 2 * (dy - dx);
                y += sy;
            }
            x += sx;
        }
    } else {
        int64_t d = 2 * dx - dy;
        for (int64_t i = 0; i <= dy; ++i) {
            out.push_back({x, y});
            if (d < 0) {
                d += 2 * dx;
            } else {
                d += 2 * (dx - dy);
                x += sx;
            }
            y += sy;
        }
    }
    return out;
}

// The midpoint circle as written, outline or filled (filled rows as spans).
point_list model_circle(int64_t cx, int64_t cy, int64_t r, bool filled)
{
    point_list out;
    auto span = [&](int64_t a, int64_t b, int64_t y) {
        for (int64_t x = std::min(a, b); x <= std::max(a, b); ++x)
            out.push_back({x, y});
    };
    // i runs from 0 and j from r. d, de and dse are the midpoint terms, and the loop ends once i
    // passes j. Points repeat, and clipped drops the repeats. For r = 0, the centre is plotted
    // eight times, then d = 1 moves j to -1 and the loop stops after one pixel.
    int64_t i = 0, j = r, d = 1 - r, de = 3, dse = 5 - 2 * r;
    do {
        // The filled form draws full rows for cy ± i with half-width j, and for cy ± j with
        // half-width i.
        if (filled) {
            span(cx - j, cx + j, cy - i);
            span(cx - j, cx + j, cy + i);
            span(cx - i, cx + i, cy - j);
            span(cx - i, cx + i, cy + j);
        } else {
            for (auto p : point_list{{cx + i, cy + j},
                                     {cx - i, cy + j},
                                     {cx + i, cy - j},
                                     {cx - i, cy - j},
                                     {cx + j, cy + i},
                                     {cx - j, cy + i},
                                     {cx + j, cy - i},
                                     {cx - j, cy - i}})
                out.push_back(p);
        }
        if (d < 0) {
            d += de;
            de += 2;
            dse += 2;
        } else {
            d += dse;
            de += 2;
            dse += 4;
            --j;
        }
        ++i;
    } while (i <= j);
    return out;
}

// A 16 x 12 target at 8 bits where 0 means unset, so every shape is drawn with a nonzero color.
class Rasteriser : public GraphicsCore {
protected:
    graphic* target = nullptr;
    void SetUp() override
    {
        GraphicsCore::SetUp();
        target = new_graphic(16, 12, 8);
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override
    {
        free_graphic(target);
        GraphicsCore::TearDown();
    }

    std::set<std::pair<int64_t, int64_t>> drawn() const
    {
        std::set<std::pair<int64_t, int64_t>> out;
        for (int y = 0; y < target->height; ++y)
            for (int x = 0; x < target->width; ++x)
                if (((uint8_t*)target->pixels)[y * target->pitch + x] != 0)
                    out.insert({x, y});
        return out;
    }
    // Keeps only the model points inside the target. Since the result is a set, repeated points
    // collapse.
    std::set<std::pair<int64_t, int64_t>> clipped(const point_list& points) const
    {
        std::set<std::pair<int64_t, int64_t>> out;
        for (auto p : points)
            if (p.first >= 0 && p.first < target->width && p.second >= 0 && p.second < target->height)
                out.insert(p);
        return out;
    }
    void clear() { fill_graphic(target, 0); }
    // The pixels of a picture given as rows of '#' and '.'.
    std::set<std::pair<int64_t, int64_t>> picture(const std::vector<const char*>& rows) const
    {
        std::set<std::pair<int64_t, int64_t>> out;
        for (size_t y = 0; y < rows.size(); ++y)
            for (int64_t x = 0; rows[y][x]; ++x)
                if (rows[y][x] == '#')
                    out.insert({x, (int64_t)y});
        return out;
    }
};

TEST_F(Rasteriser, LinesMatchTheUnclippedWalk)
{
    put_graphic_line(target, 0, 0, 3, 1, 5);
    EXPECT_EQ(drawn(), picture({"##..", "..##"}));
    clear();
    put_graphic_line(target, 4, 4, 4, 4, 5);
    EXPECT_EQ(drawn(), picture({"", "", "", "", "....#"}));

    // A fixed seed repeats the same 3000 lines on every run. The ends range over -40..40, so most
    // lines start or end off the 16 x 12 target and exercise the clipping.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    for (int n = 0; n < 3000; ++n) {
        clear();
        const int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
        put_graphic_line(target, x0, y0, x1, y1, 9);
        ASSERT_EQ(drawn(), clipped(model_line(x0, y0, x1, y1))) << x0 << "," << y0 << " " << x1 << "," << y1;
    }
}

TEST_F(Rasteriser, CirclesMatchThePlainWalkWhereverTheyStand)
{
    // A radius of 0 gives just the centre, at (5,5).
    EXPECT_EQ(clipped(model_circle(5, 5, 0, false)), picture({"", "", "", "", "", ".....#"}));
    std::mt19937 random(11);
    std::uniform_int_distribution<int> centre(-30, 45), radius(0, 40);
    for (int n = 0; n < 3000; ++n) {
        clear();
        const int cx = centre(random), cy = centre(random), r = radius(random);
        // Odd rounds test the filled form and even rounds the outline.
        const bool filled = n & 1;
        put_graphic_circle(target, cx, cy, r, 3, filled);
        ASSERT_EQ(drawn(), clipped(model_circle(cx, cy, r, filled))) << cx << "," << cy << " r" << r << " " << filled;
    }
}

TEST_F(Rasteriser, RectanglesAndEllipsesFollowTheirCoverageRules)
{
    struct shape_case {
        const char* what;
        void (*draw)(graphic*);
        std::vector<const char*> rows;
    };
    // A filled srect of width 4 covers 4 columns, while its outline also takes the column and row
    // after the last. csrect starts half its size before the centre, here columns 1 to 5. A shape
    // wholly left of the target leaves nothing. csellipse draws a radius of 0 as a radius of 1.
    const shape_case cases[] = {
        {"srect outline 4x2 at (1,1)",
         [](graphic* g) { put_graphic_srect(g, 1, 1, 4, 2, 1, 0); },
         {"", ".#####", ".#...#", ".#####"}},
        {"srect filled 4x2 at (1,1)",
         [](graphic* g) { put_graphic_srect(g, 1, 1, 4, 2, 1, 1); },
         {"", ".####", ".####"}},
        {"srect filled from x -1 ends at column 2",
         [](graphic* g) { put_graphic_srect(g, -1, 0, 4, 1, 1, 1); },
         {"###"}},
        {"csrect 4x4 about (3,3)",
         [](graphic* g) { put_graphic_csrect(g, 3, 3, 4, 4, 1, 0); },
         {"", ".#####", ".#...#", ".#...#", ".#...#", ".#####"}},
        {"rect filled left of the target", [](graphic* g) { put_graphic_rect(g, -5, 0, -1, 3, 1, 1); }, {}},
        {"ellipse one row tall", [](graphic* g) { put_graphic_ellipse(g, 0, 0, 9, 0, 1, 0); }, {"##########"}},
        {"ellipse with a flat top narrowed",
         [](graphic* g) { put_graphic_ellipse(g, 0, 0, 9, 4, 1, 0); },
         {"..######", "###.....##", "#........#", "###.....##", "..######"}},
        {"ellipse in a 10x6 box",
         [](graphic* g) { put_graphic_ellipse(g, 0, 0, 9, 5, 1, 0); },
         {"..######", ".#......#", "#........#", "#........#", ".#......#", "..######"}},
        {"csellipse 4x3 about (5,4)",
         [](graphic* g) { put_graphic_csellipse(g, 5, 4, 4, 3, 1, 0); },
         {"", "....###", "...#...#", "..#.....#", ".#.......#", "..#.....#", "...#...#", "....###"}},
        {"csellipse rx 0 as rx 1",
         [](graphic* g) { put_graphic_csellipse(g, 3, 3, 0, 2, 1, 0); },
         {"", "...#", "..#.#", "..#.#", "..#.#", "...#"}},
    };
    for (const shape_case& c : cases) {
        clear();
        c.draw(target);
        EXPECT_EQ(drawn(), picture(c.rows)) << c.what;
    }
}

// ground_drawn is set only when a drawing writes a pixel on the background. An ellipse 1024 rows
// tall draws nothing, while 1023 rows draws. A pixel at x -1 writes nothing. An hline whose span
// starts past the edge still sets the flag, because row 0 is inside.
TEST_F(Rasteriser, TallEllipsesAndOtherDepthsDrawNothing)
{
    ground_drawn = 0;
    put_graphic_ellipse(device_table.ground_graphic, 0, 0, 5, 1024, 1, 1);
    EXPECT_EQ(ground_drawn, 0);
    put_graphic_ellipse(device_table.ground_graphic, 0, 0, 5, 1023, 1, 1);
    EXPECT_EQ(ground_drawn, 1);

    ground_drawn = 0;
    put_graphic_pixel(device_table.ground_graphic, -1, 0, 1);
    EXPECT_EQ(ground_drawn, 0);
    put_graphic_hline(device_table.ground_graphic, 500, 600, 0, 1); // empty span on a row inside
    EXPECT_EQ(ground_drawn, 1);

    graphic* deep = new_graphic(4, 4, 32);
    put_graphic_rect(deep, 0, 0, 3, 3, 0x7F, 1);
    EXPECT_EQ(((uint32_t*)deep->pixels)[0], 0u); // colors are screen pixels: another depth is refused
    free_graphic(deep);
}

// At 16 bits, 0xFFFF mixed toward 0 at 128 gives red 31 + (-3968 >> 8) = 31 - 16 = 15, and green
// 63 + (-8064 >> 8) = 31. At 32 bits, 0xFF mixed from 0 at 128 gives 255 * 128 >> 8 = 0x7F. Mixing
// 255 toward 0 gives 255 + (-32640 >> 8) = 127.
TEST_F(Rasteriser, BlendingMixesTowardsTheColor)
{
    // 16 bits: channel + ((q - d) * a >> 8), shifted arithmetically.
    EXPECT_EQ(blend16(0x0000, 0xF800, 255), 30 << 11);
    EXPECT_EQ(blend16(0x1234, 0xFFFF, 0), 0x1234);
    EXPECT_EQ(blend16(0x0000, 0xFFFF, 128), (15 << 11) | (31 << 5) | 15);
    EXPECT_EQ(blend16(0xFFFF, 0x0000, 128), (15 << 11) | (31 << 5) | 15);
    // 32 bits: the alpha byte of the result is 0.
    EXPECT_EQ(blend32((int32_t)0xFF000000, 0x00FF8040, 128), 0x007F4020);
    EXPECT_EQ(blend32(0x00FFFFFF, 0, 128), 0x007F7F7F);
    // 8 bits: level 15 writes the color, a level out of range keeps the pixel.
    ASSERT_NE(ghost_table, nullptr);
    EXPECT_EQ(blend8(3, 200, 15), 200);
    EXPECT_EQ(blend8(3, 200, 16), 3);
    // At 8 bits, levels below 15 look up the ghost table row of the pixel and column of the color.
    // If that mix gives the pixel back unchanged, the color is written instead.
    const int32_t mixed = ghost_table[3 * 256 + 200];
    EXPECT_EQ(blend8(3, 200, 7), mixed != 3 ? mixed : 200);
    EXPECT_EQ(blend8(9, 9, 7), 9); // nothing can move it: the color itself
}

// Each round mixes coordinates from all of int32 with nearby ones, and radii up to about a million
// in either sign. Every primitive must return and write only inside the 16 x 12 buffer. After 400
// rounds the 64 guard bytes on each side must still hold 0xA5.
TEST_F(Rasteriser, HugeShapesFinishAndStayInsideTheTarget)
{
    // The target's pixels sit between guard bytes that must stay untouched.
    std::vector<uint8_t> memory(64 + 16 * 12 + 64, 0xA5);
    graphic* shell = new_graphic_shell(16, 12, 8);
    ASSERT_NE(shell, nullptr);
    shell->pixels = memory.data() + 64;
    for (int i = 0; i < 16 * 12; ++i)
        memory[64 + i] = 0;
    std::mt19937 random(3);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX), near(-40, 40);
    std::uniform_int_distribution<int32_t> radius(-(1 << 20), 1 << 20);
    auto coordinate = [&] { return random() & 1 ? any(random) : near(random); };
    for (int n = 0; n < 400; ++n) {
        const int32_t a = coordinate(), b = coordinate(), c = coordinate(), d = coordinate();
        const int32_t filled = n & 1;
        put_graphic_line(shell, a, b, c, d, 1);
        put_graphic_circle(shell, a % 64, b % 64, any(random), 2, filled);
        put_graphic_circle(shell, a, b, c, 2, filled);
        put_graphic_csellipse(shell, a, b, radius(random), radius(random), 3, filled);
        // The sum is taken in 64 bits so that adding the nearby offset to b cannot overflow int32.
        put_graphic_ellipse(shell, a, b, c, (int32_t)((int64_t)b + near(random)), 4, filled);
        put_graphic_rect(shell, a, b, c, d, 5, filled);
        put_graphic_srect(shell, a, b, c, d, 6, filled);
        put_graphic_csrect(shell, a, b, c, d, 7, filled);
        put_graphic_hline(shell, a, c, near(random), 8);
        put_graphic_vline(shell, b, d, near(random), 9);
    }
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(memory[i], 0xA5);
        ASSERT_EQ(memory[64 + 16 * 12 + i], 0xA5);
    }
    // The buffer belongs to the vector, so the shell lets go of it before the shell is freed.
    shell->pixels = nullptr;
    free_graphic(shell);
}

} // namespace
