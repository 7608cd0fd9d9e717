// How the planes follow: the script's x0, y0, x1, y1 without a camera, or a
// camera process with a dead zone, an outer region, a speed and plane 2's
// parallax ratio.
#include "scroll_host.h"

namespace {

using CameraFollow = ScrollHost;

// Bounds of a region in screen pixels; a case gives one for the dead zone and one for the outer
// region.
struct rect {
    int32_t x0, y0, x1, y1;
};
// A region whose x0 is below 0 puts -1 in the script's region member instead of region 2 or 3.
constexpr rect NONE = {-1, -1, -1, -1};

struct camera_case {
    const char* what;
    int32_t start_x, start_y; // plane 1's position before the camera
    int32_t cam_x, cam_y, resolution;
    rect region1, region2;
    int32_t speed, ratio, moves;
    // Plane 2 starts at 0, so x1 and y1 are plane 1's movement scaled by 100 / ratio. "centred"
    // puts the camera at 100, 80 and plane 1 at 100 - 32 = 68 and 80 - 24 = 56 (half the 64 x 48
    // window), so ratio 200 gives 34, 28. At the left edge plane 1 goes from 50 to 0, so plane 2
    // goes to -25.
    int32_t x0, y0, x1, y1; // positions after the moves
};

// The window is 64 x 48 at screen (10, 8); plane 1's graph is 200 x 150 and
// clamps (positions 0 to 136 and 0 to 102); plane 2's wraps.
// clang-format off
const camera_case camera_cases[] = {
    {"centred", 0, 0, 100, 80, 0, NONE, NONE, 0, 200, 1, 68, 56, 34, 28},
    {"centred, resolution 10", 0, 0, 1000, 800, 10, NONE, NONE, 0, 200, 1, 68, 56, 34, 28},
    {"at the graph's left edge", 50, 20, 0, 44, 0, NONE, NONE, 0, 200, 1, 0, 20, -25, 0},
    {"ratio 0 keeps plane 2", 0, 0, 100, 80, 0, NONE, NONE, 0, 0, 1, 68, 56, 0, 0},
    {"inside the dead zone", 0, 0, 30, 20, 0, {20, 20, 60, 40}, NONE, 0, 200, 3, 0, 0, 0, 0},
    {"10 right of the dead zone, speed 3", 0, 0, 60, 20, 0, {20, 20, 60, 40}, {0, 0, 127, 95}, 3, 200, 2, 6, 0, 2, 0},
    {"outside the outer region", 0, 0, 60, 20, 0, {20, 20, 60, 40}, {0, 0, 50, 95}, 3, 200, 2, 20, 0, 10, 0},
    {"clamped at the far edge", 0, 0, 900, 900, 0, NONE, NONE, 0, 100, 1, 136, 102, 136, 102},
};
// clang-format on

TEST_F(CameraFollow, ACameraMovesThePlanesByItsRules)
{
    const int32_t front = make_graph(200, 150, [](int32_t x, int32_t y) { return 1 + x + y; });
    const int32_t back = make_graph(300, 200, [](int32_t x, int32_t y) { return 2 + x * y; });
    set_region(1, 10, 8, 73, 55);
    set_region(2, 0, 0, 0, 0);
    set_region(3, 0, 0, 0, 0);
    const int32_t camera = host_new_process(1);
    for (const camera_case& c : camera_cases) {
        // Each case restarts window 0 with a fresh pair of planes; start returns the window
        // number.
        ASSERT_EQ(start(0, front, back, 1, 12), 0) << c.what;
        // With camera 0 the move takes the script's x0, y0 as they stand, so the plane begins at
        // the case's start position.
        member(0, "camera") = 0;
        member(0, "x0") = c.start_x;
        member(0, "y0") = c.start_y;
        ASSERT_EQ(host_call("move_scroll", {0}), 1);
        ASSERT_EQ(member(0, "x0"), c.start_x) << c.what;
        // Plane 2 is set back to 0 and moved once more, so the expected x1, y1 are measured from
        // 0.
        member(0, "x1") = member(0, "y1") = 0;
        ASSERT_EQ(host_call("move_scroll", {0}), 1);
        host_set_local(camera, "x", c.cam_x);
        host_set_local(camera, "y", c.cam_y);
        host_set_local(camera, "resolution", c.resolution);
        // The fields are filled in the order x0, x1, y0, y1, which differs from rect's order.
        device()->region_table[2] = {c.region1.x0, c.region1.x1, c.region1.y0, c.region1.y1};
        device()->region_table[3] = {c.region2.x0, c.region2.x1, c.region2.y0, c.region2.y1};
        member(0, "region1") = c.region1.x0 < 0 ? -1 : 2;
        member(0, "region2") = c.region2.x0 < 0 ? -1 : 3;
        member(0, "speed") = c.speed;
        member(0, "ratio") = c.ratio;
        member(0, "camera") = camera;
        // The camera at 60 plus the window's screen x of 10 is 70. That is 10 past the dead zone's
        // right edge (60), which gives 3 per move at speed 3, and past the outer region's edge
        // (50), which gives 10 per move. Plane 2's share is taken per move: two moves of 3 bring
        // x0 to 6 but x1 only to 2.
        for (int32_t k = 0; k < c.moves; ++k)
            ASSERT_EQ(host_call("move_scroll", {-1}), 1);
        EXPECT_EQ(std::vector<int32_t>({member(0, "x0"), member(0, "y0"), member(0, "x1"), member(0, "y1")}),
                  std::vector<int32_t>({c.x0, c.y0, c.x1, c.y1}))
            << c.what;
    }
    EXPECT_EQ(take_error(), "");
}

TEST_F(CameraFollow, ACameraThatIsNotALiveProcessMovesNothing)
{
    const int32_t front = make_graph(200, 150, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 10, 8, 73, 55);
    ASSERT_EQ(start(0, front, 0, 1), 0);
    const int32_t camera = host_new_process(1);
    host_set_local(camera, "x", 150);
    // The ids are one past the only created process, a small id, a negative id and the largest
    // int. None is a live process, so x0 stays 0.
    for (int32_t id : {camera + 1, 7, -3, 0x7FFFFFFF}) {
        member(0, "camera") = id;
        ASSERT_EQ(host_call("move_scroll", {0}), 1);
        EXPECT_EQ(member(0, "x0"), 0) << id;
    }
    // Drawing the window follows the camera too.
    member(0, "camera") = camera;
    // Running frames moves the window without a move_scroll call: the camera at x 150 puts plane 1
    // at 150 minus half the 64-pixel width.
    host_run_frames(2);
    EXPECT_EQ(member(0, "x0"), 150 - 32);
}

TEST_F(CameraFollow, WithoutACameraTheScriptPlacesThePlanes)
{
    const int32_t front = make_graph(200, 150, [](int32_t x, int32_t y) { return 1 + x + y; });
    const int32_t wrapping = make_graph(100, 60, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 10, 8, 73, 55);
    set_region(2, 0, 60, 63, 63);
    ASSERT_EQ(start(0, front, 0, 1), 0);
    // Flags 3 make window 1's plane wrap on both axes, so positions are taken modulo the 100-pixel
    // width.
    ASSERT_EQ(start(1, wrapping, 0, 2, 3), 1);
    member(0, "x0") = 30;
    // On the wrapping graph, -1 shows the last column, 99, at the window's left edge.
    member(1, "x0") = -1;
    host_run_frames(2);
    EXPECT_EQ(member(0, "x0"), 30);
    // Graph value 1 + x + y at column 30, row 0.
    EXPECT_EQ(screen_at(10, 8), fit(1 + 30));
    EXPECT_EQ(screen_at(0, 60), fit(100)); // graph column 99 at the left edge
    // 500 is past 200 - 64 = 136 and -4 is below 0; without wrap flags both clamp.
    member(0, "x0") = 500;
    member(0, "y0") = -4;
    host_run_frames(2);
    EXPECT_EQ(member(0, "x0"), 136);
    EXPECT_EQ(member(0, "y0"), 0);
}

} // namespace
