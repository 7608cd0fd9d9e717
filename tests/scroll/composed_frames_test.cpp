// Whole frames of a two-plane parallax window with sprites, at 8, 16 and 32
// bits, compared pixel by pixel with a picture built from the graphs'
// patterns while a camera moves (small steps, jumps, back again) and the
// render mode changes; and what happens when a window's graph changes.
#include "scroll_host.h"

namespace {

// Runs each test at the depth in bits given by the parameter: 8, 16 or 32.
class ComposedFrames : public ScrollHost, public ::testing::WithParamInterface<int32_t> {
protected:
    // The window's top-left corner on screen and its size; region 1 is set to exactly this
    // rectangle.
    static constexpr int32_t WX = 8, WY = 6, W = 64, H = 48;

    // Pixels are 0 wherever 7x + 3y is a multiple of 5, and in the blocks where x / 9 + y / 7 is a
    // multiple of 4. Plane 2 shows through holes of both kinds; every other pixel is 1 to 200.
    static uint32_t front_pattern(int32_t x, int32_t y)
    {
        return (x * 7 + y * 3) % 5 == 0 || (x / 9 + y / 7) % 4 == 0 ? 0 : 1 + (x + 2 * y) % 200;
    }
    // Never 0, so where plane 1 is 0 the back plane always decides the pixel.
    static uint32_t back_pattern(int32_t x, int32_t y) { return 1 + (x * x + y * 5) % 250; }

    // A sprite's top-left corner in plane 1 coordinates, its size and its color.
    struct sprite_box {
        int32_t x, y, w, h;
        uint32_t color;
    };

    // The picture the window must show, then the sprites over it.
    void expect_window(int32_t front_w, int32_t front_h, int32_t back_w, int32_t back_h,
                       const std::vector<sprite_box>& sprites, const std::string& where)
    {
        const int32_t x0 = member(0, "x0"), y0 = member(0, "y0"), x1 = member(0, "x1"), y1 = member(0, "y1");
        // Modulo that never goes negative, taken in 64 bits so x0 + x cannot overflow: wrap(-1,
        // 50) is 49.
        auto wrap = [](int64_t v, int32_t m) { return (int32_t)(((v % m) + m) % m); };
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                uint32_t want = fit(front_pattern(wrap((int64_t)x0 + x, front_w), wrap((int64_t)y0 + y, front_h)));
                if (want == 0)
                    want = fit(back_pattern(wrap((int64_t)x1 + x, back_w), wrap((int64_t)y1 + y, back_h)));
                // Later boxes overwrite earlier ones, so the list order has to match the drawing
                // order.
                for (const sprite_box& s : sprites) {
                    // Plane coordinates to screen: the sprite at 70 with the plane at x0 40 lands
                    // at 8 + 70 - 40 = 38.
                    const int32_t sx = s.x + WX - x0, sy = s.y + WY - y0;
                    if (WX + x >= sx && WX + x < sx + s.w && WY + y >= sy && WY + y < sy + s.h)
                        want = fit(s.color);
                }
                // ASSERT returns only from this helper; the caller checks HasFatalFailure after
                // it.
                ASSERT_EQ(screen_at(WX + x, WY + y), want) << where << " at " << x << "," << y;
            }
    }
};

TEST_P(ComposedFrames, AParallaxWindowWithSpritesFollowsItsCamera)
{
    use_depth(GetParam());
    const int32_t front = make_graph(160, 120, front_pattern);
    // The back graph, 50 x 40, is smaller than the 64 x 48 window, and flags 12 ask plane 2 to
    // wrap on both axes.
    const int32_t back = make_graph(50, 40, back_pattern);
    const int32_t red = make_graph(6, 5, [](int32_t, int32_t) { return 0xE0; });
    const int32_t green = make_graph(5, 9, [](int32_t, int32_t) { return 0x1C; });
    set_region(1, WX, WY, WX + W - 1, WY + H - 1);
    ASSERT_EQ(start(0, front, back, 1, 12), 0);
    const int32_t camera = host_new_process(1);
    member(0, "camera") = camera;
    // Ratio 300 moves plane 2 by a third of plane 1's movement.
    member(0, "ratio") = 300;
    scroll_process(red, 70, 50, 0, 2);
    scroll_process(green, 73, 47, 0, 1);
    scroll_process(red, 155, 40, 0, 1); // reaches past the window when the plane is at the right
    // Green (z 1) comes after red (z 2) because a lower z is drawn on top. The two overlap at x 73
    // to 75, y 50 to 54.
    const std::vector<sprite_box> sprites = {{155, 40, 6, 5, 0xE0}, {70, 50, 6, 5, 0xE0}, {73, 47, 5, 9, 0x1C}};
    // The camera path takes one-pixel steps, jumps and returns, ending with a jump back to the
    // origin. Each position carries the render mode to use there.
    const struct {
        int32_t x, y, render_mode;
    } path[] = {
        {32, 24, 1}, {33, 24, 1}, {40, 30, 1}, {45, 26, 1}, {90, 70, 1},   {89, 69, 1},  {70, 60, 2},
        {71, 58, 2}, {64, 50, 2}, {60, 52, 1}, {61, 52, 1}, {150, 110, 1}, {120, 90, 1}, {0, 0, 1},
    };
    // Render mode 1 (the plain kernels, span records) first, whatever the
    // mode set_mode chose.
    ASSERT_EQ(host_call("set_render_mode", {1}), 1);
    // set_render_mode is called only when the path's mode changes.
    int32_t mode = 1;
    for (const auto& p : path) {
        if (p.render_mode != mode) {
            ASSERT_EQ(host_call("set_render_mode", {p.render_mode}), 1);
            mode = p.render_mode;
        }
        host_set_local(camera, "x", p.x);
        host_set_local(camera, "y", p.y);
        host_run_frames(2);
        expect_window(160, 120, 50, 40, sprites, "camera " + std::to_string(p.x) + "," + std::to_string(p.y));
        // Stops at the first wrong frame instead of reporting every later position.
        if (HasFatalFailure())
            return;
    }
}

TEST_P(ComposedFrames, AOnePlaneWindowIsOpaqueAndTwoPlanesShowTheBackThroughZeros)
{
    use_depth(GetParam());
    const int32_t front = make_graph(100, 80, front_pattern);
    const int32_t back = make_graph(50, 40, back_pattern);
    set_region(1, WX, WY, WX + W - 1, WY + H - 1);
    // One plane and no back graph: zero pixels are drawn as 0, not left as holes.
    ASSERT_EQ(start(0, front, 0, 1), 0);
    host_run_frames(2);
    int32_t zeros = 0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            // The plane sits at 0, 0, so window pixel x, y is graph pixel x, y.
            ASSERT_EQ(screen_at(WX + x, WY + y), fit(front_pattern(x, y)));
            zeros += front_pattern(x, y) == 0;
        }
    // Makes sure the picture had zeros, so the opaque copy was tested on them.
    EXPECT_GT(zeros, 0);
    for (int32_t mode : {1, 2}) {
        ASSERT_EQ(host_call("set_render_mode", {mode}), 1);
        // Restarts window 0 with a back plane under each render mode.
        ASSERT_EQ(start(0, front, back, 1, 12), 0);
        host_run_frames(2);
        expect_window(100, 80, 50, 40, {}, "two planes, render mode " + std::to_string(mode));
    }
}

// Names the suffixes 8bit, 16bit and 32bit.
INSTANTIATE_TEST_SUITE_P(Depths, ComposedFrames, ::testing::Values(8, 16, 32),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param) + "bit"; });

using GraphChanges = ScrollHost;

TEST_F(GraphChanges, AnUnloadedGraphStopsDrawingAndMovingTheWindow)
{
    const int32_t front = make_graph(100, 80, [](int32_t x, int32_t) { return 1 + x; });
    // A 20 x 10 window at the screen's top-left corner.
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(0, front, 0, 1), 0);
    // A second window on the same graph and region.
    ASSERT_EQ(start(1, front, 0, 1), 1);
    host_run_frames(2);
    EXPECT_EQ(screen_at(0, 0), 1u);
    ASSERT_EQ(host_call("unload_map", {front}), 1);
    member(0, "x0") = 5;
    // With the graph gone, move_scroll moves no window and returns 0.
    EXPECT_EQ(host_call("move_scroll", {-1}), 0);
    EXPECT_EQ(host_call("refresh_scroll", {-1}), 2); // active, but nothing re-read
    host_run_frames(2);
    EXPECT_EQ(screen_at(0, 0), 0u);
    // x0 keeps the script's value; it is neither clamped nor reset.
    EXPECT_EQ(member(0, "x0"), 5);
    EXPECT_EQ(take_error(), "");
}

TEST_F(GraphChanges, AGraphReplacedByAnotherSizeIsTakenAtItsNewSize)
{
    const int32_t front = make_graph(100, 80, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(0, front, 0, 1), 0);
    member(0, "x0") = 70;
    host_run_frames(2);
    EXPECT_EQ(screen_at(0, 0), 71u);
    // The code now holds a graph 30 wide: the position clamps to 10.
    graphic_slot* slot = device()->get_graphic_slot(0, front);
    // The two slots swap graphics: code front now holds the 30 x 12 graph, and code smaller holds
    // the original.
    graphic* old = slot->graphic;
    const int32_t smaller = make_graph(30, 12, [](int32_t x, int32_t) { return 100 + x; });
    slot->graphic = device()->get_graphic_slot(0, smaller)->graphic;
    device()->get_graphic_slot(0, smaller)->graphic = old;
    host_run_frames(2);
    // 30 - 20 = 10. Column 10 has value 110, and the window's right column, 29, has 129.
    EXPECT_EQ(member(0, "x0"), 10);
    EXPECT_EQ(screen_at(0, 0), 110u);
    EXPECT_EQ(screen_at(19, 9), 129u);
    // A graph of another depth is not drawn.
    graphic* deep = device()->new_graphic(30, 12, 16);
    graphic* kept = slot->graphic;
    slot->graphic = deep;
    host_run_frames(2);
    EXPECT_EQ(screen_at(0, 0), 0u);
    // Puts the swapped graphic back before deep is freed, so the slot never points at freed
    // memory.
    slot->graphic = kept;
    device()->free_graphic(deep);
}

TEST_F(GraphChanges, RefreshRereadsThePlanesFromTheirGraphs)
{
    const int32_t front = make_graph(100, 80, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(0, front, 0, 1), 0);
    graphic* g = device()->get_graphic_slot(0, front)->graphic;
    ((uint8_t*)g->pixels)[0] = 77;
    host_run_frames(2);
    EXPECT_EQ(screen_at(0, 0), 1u); // the ring still holds the old pixel
    EXPECT_EQ(host_call("refresh_scroll", {0}), 1);
    host_run_frames(2);
    EXPECT_EQ(screen_at(0, 0), 77u);
}

TEST_F(GraphChanges, AWindowNoLongerInsideTheScreenIsNotDrawn)
{
    const int32_t front = make_graph(200, 100, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 100, 0, 127, 9);
    ASSERT_EQ(start(0, front, 0, 1), 0);
    host_run_frames(2);
    EXPECT_EQ(screen_at(100, 0), 1u);
    // An entry handed to the renderer for a smaller target draws nothing.
    graphic* small = device()->new_graphic(64, 48, 8);
    blit_entry e = {};
    e.owner = 0;
    EXPECT_EQ(ops()->draw_scroll_window(small, &e), 0);
    // 12 is past the 10 elements of the scroll array, so no window matches.
    e.owner = 12;
    EXPECT_EQ(ops()->draw_scroll_window(device()->screen_graphic, &e), 0);
    device()->free_graphic(small);
}

} // namespace
