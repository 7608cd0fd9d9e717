// The processes drawn inside scroll windows: which are taken, where they
// land, the xgraph table, their z order, and the clip to their window.
#include "scroll_host.h"

namespace {

// Window 0 is already placed when each test starts, so each test only adds processes and reads the
// screen.
class ScrollProcesses : public ScrollHost {
protected:
    int32_t plane = 0, sprite = 0;
    // The colors of the plane and of the sprites, as read back from the screen.
    static constexpr uint32_t PLANE = 1, SPRITE = 9;

    // Window 0: 64 x 48 at screen (20, 10) showing plane 1 from (40, 0),
    // plain color 1; sprites are 4 x 4 of color 9 placed by their corner.
    void SetUp() override
    {
        ScrollHost::SetUp();
        plane = make_graph(200, 150, [](int32_t, int32_t) { return PLANE; });
        sprite = make_graph(4, 4, [](int32_t, int32_t) { return SPRITE; });
        set_region(1, 20, 10, 83, 57);
        ASSERT_EQ(start(0, plane, 0, 1), 0);
        member(0, "x0") = 40;
        // Applies x0 now instead of on the next frame.
        ASSERT_EQ(host_call("move_scroll", {0}), 1);
    }
};

TEST_F(ScrollProcesses, AProcessIsPlacedFromPlaneOneToTheScreen)
{
    const int32_t a = scroll_process(sprite, 100, 20);
    const int32_t b = scroll_process(sprite, 1000, 300);
    // Resolution 10 divides the coordinates: 1000, 400 becomes 100, 40 in plane 1.
    host_set_local(b, "resolution", 10);
    host_set_local(b, "y", 400); // (100, 40) in plane 1
    host_run_frames(2);
    EXPECT_EQ(screen_at(80, 30), SPRITE); // 100 + 20 - 40, 20 + 10 - 0
    EXPECT_EQ(screen_at(83, 33), SPRITE);
    // Pixels one to the left of and one above a sprite show the plane, so the sprite's corner
    // lands exactly at its x, y.
    EXPECT_EQ(screen_at(79, 30), PLANE);
    // Plane (100, 40) is screen 100 + 20 - 40 = 80 and 40 + 10 = 50.
    EXPECT_EQ(screen_at(80, 50), SPRITE);
    EXPECT_EQ(screen_at(80, 49), PLANE);
    EXPECT_EQ(host_local(a, "is_painted"), 1);
    EXPECT_EQ(host_local(b, "is_painted"), 1);
}

TEST_F(ScrollProcesses, StatusAndCnumberChooseWhatIsDrawnWhere)
{
    set_region(2, 20, 60, 83, 91); // window 1 below window 0, same plane position
    ASSERT_EQ(start(1, plane, 0, 2), 1);
    // Window 1 gets x0 without a move_scroll call; running frames applies it.
    member(1, "x0") = 40;
    const struct {
        const char* what;
        int32_t status, cnumber;
        bool in0, in1;
    } cases[] = {
        {"alive, every window", 2, 0, true, true},  {"frozen", 4, 0, true, true},
        {"sleeping", 3, 0, false, false},           {"cnumber 2: window 1", 2, 2, false, true},
        {"cnumber 1: window 0", 2, 1, true, false}, {"cnumber 4: neither", 2, 4, false, false},
    };
    // The sprites are 6 apart and 4 wide, so none overlap. Plane x maps to screen x - 20 in both
    // windows; y 2 lands at screen y 12 in window 0 and 62 in window 1.
    int32_t x = 44;
    std::vector<int32_t> ids;
    for (const auto& c : cases) {
        const int32_t id = scroll_process(sprite, x, 2, c.cnumber);
        host_set_local(id, "status", c.status);
        ids.push_back(id);
        x += 6;
    }
    host_run_frames(2);
    x = 44;
    for (const auto& c : cases) {
        EXPECT_EQ(screen_at(x - 20, 12) == SPRITE, c.in0) << c.what;
        EXPECT_EQ(screen_at(x - 20, 62) == SPRITE, c.in1) << c.what;
        x += 6;
    }
    // The sleeping process is neither drawn nor marked painted.
    EXPECT_EQ(host_local(ids[2], "is_painted"), 0);
}

TEST_F(ScrollProcesses, AnXgraphTablePicksTheGraphFromTheAngle)
{
    const int32_t g[4] = {
        make_graph(4, 4, [](int32_t, int32_t) { return 11; }),
        make_graph(4, 4, [](int32_t, int32_t) { return 12; }),
        make_graph(4, 4, [](int32_t x, int32_t) { return x == 0 ? 13 : 14; }),
        make_graph(4, 4, [](int32_t, int32_t) { return 15; }),
    };
    const int32_t table = host_alloc(5);
    int32_t* t = host_mem(table);
    // Word 0 is the count and the entries follow it, one for each 90000 of angle.
    t[0] = 4;
    t[1] = g[0];
    t[2] = g[1];
    t[3] = -g[2]; // drawn mirrored
    t[4] = g[3];
    // The angle is brought into 0 to 359999 and written back. The entry is then ((angle + 45000) /
    // 90000) mod 4: 315000 gives 4 mod 4 = 0, 135000 gives 2, -90000 becomes 270000 and gives 3,
    // and 820000 becomes 100000 and gives 1.
    const struct {
        int32_t angle, written_angle, entry;
        uint32_t left_pixel;
    } cases[] = {
        {315000, 315000, 0, 11},          {44999, 44999, 0, 11},   {45000, 45000, 1, 12},
        {134999, 134999, 1, 12},          {135000, 135000, 2, 13}, {-90000, 270000, 3, 15},
        {720000 + 100000, 100000, 1, 12},
    };
    for (const auto& c : cases) {
        const int32_t id = scroll_process(0, 60, 4);
        host_set_local(id, "xgraph", table);
        host_set_local(id, "angle", c.angle);
        // The mirror bit is set beforehand, so the check below shows it is cleared for entries
        // that are not mirrored.
        host_set_local(id, "flags", 1);
        host_run_frames(2);
        EXPECT_EQ(host_local(id, "angle"), c.written_angle) << c.angle;
        EXPECT_EQ(host_local(id, "graph"), g[c.entry]) << c.angle;
        EXPECT_EQ(host_local(id, "flags") & 1, c.entry == 2 ? 1 : 0) << c.angle;
        if (c.entry == 2) {
            // Mirrored about its control point: column 0 lands at x, the rest to its left.
            EXPECT_EQ(screen_at(40, 14), fit(13)) << c.angle;
            EXPECT_EQ(screen_at(39, 14), fit(14)) << c.angle;
        } else {
            // The process at 60, 4 lands at screen 40, 14, and its 4 columns run to 43.
            EXPECT_EQ(screen_at(40, 14), fit(c.left_pixel)) << c.angle;
            EXPECT_EQ(screen_at(43, 14), fit(c.left_pixel)) << c.angle;
        }
        // Status 0 ends the process, so the next case sees only its own sprite.
        host_set_local(id, "status", 0);
    }
    // A table whose count is not 1 to 256, or that runs past script memory,
    // skips the process.
    for (int32_t count : {0, 257, 0x7FFFFFF0}) {
        t[0] = count;
        const int32_t id = scroll_process(0, 60, 4);
        // For the largest count the table sits at the last word of script memory, which holds 256:
        // a valid count whose entries lie past the end.
        host_set_local(id, "xgraph", count == 0x7FFFFFF0 ? host_ctx()->data_size - 1 : table);
        if (count == 0x7FFFFFF0)
            *host_mem(host_ctx()->data_size - 1) = 256;
        host_run_frames(2);
        EXPECT_EQ(host_local(id, "is_painted"), 0) << count;
        EXPECT_EQ(screen_at(40, 14), PLANE) << count;
        host_set_local(id, "status", 0);
    }
}

TEST_F(ScrollProcesses, LowerZIsDrawnOnTopAndTheWindowKeepsItsPlaceInListZero)
{
    const int32_t red = make_graph(4, 4, [](int32_t, int32_t) { return 21; });
    // Red, at screen 40 to 43 with z -5, and the color-9 sprite, at 42 to 45 with z 5, overlap at
    // columns 42 and 43.
    const int32_t near = scroll_process(red, 60, 4, 0, -5);
    const int32_t far = scroll_process(sprite, 62, 4, 0, 5);
    (void)near;
    (void)far;
    // A screen process of lower z than the window is drawn over it.
    const int32_t over = host_new_process(1);
    const int32_t blue = make_graph(4, 4, [](int32_t, int32_t) { return 31; });
    host_set_local(over, "graph", blue);
    host_set_local(over, "x", 45);
    host_set_local(over, "y", 14);
    host_set_local(over, "z", 0);
    host_run_frames(2);
    EXPECT_EQ(screen_at(40, 14), fit(21));
    EXPECT_EQ(screen_at(42, 17), fit(21)); // overlap: the lower z
    EXPECT_EQ(screen_at(44, 14), fit(SPRITE));
    EXPECT_EQ(screen_at(45, 14), fit(31)); // the screen process covers the window
    EXPECT_EQ(screen_at(48, 14), fit(31));
    // Past the blue process the window's plane shows again.
    EXPECT_EQ(screen_at(49, 14), fit(PLANE));
}

TEST_F(ScrollProcesses, ASpriteNeverDrawsOutsideItsWindow)
{
    // None of the region values tried changes the clip, which stays at the window.
    for (int32_t region : {-1, 0, 5}) {
        // Reaching past the window's right and bottom edges.
        const int32_t id = scroll_process(sprite, 40 + 62, 46);
        host_set_local(id, "region", region);
        host_run_frames(2);
        EXPECT_EQ(screen_at(82, 56), SPRITE) << region;
        EXPECT_EQ(screen_at(83, 57), SPRITE) << region;
        // The screen outside the window stays 0.
        EXPECT_EQ(screen_at(84, 57), 0u) << region;
        EXPECT_EQ(screen_at(83, 58), 0u) << region;
        host_set_local(id, "status", 0);
    }
}

TEST_F(ScrollProcesses, AProcessWithoutAGraphIsStillMarkedPainted)
{
    const int32_t id = scroll_process(998, 60, 4); // no graphic under that code
    const int32_t hidden = scroll_process(sprite, 60, 4);
    host_set_local(hidden, "visible", 0);
    host_run_frames(2);
    EXPECT_EQ(host_local(id, "is_painted"), 1);
    EXPECT_EQ(host_local(hidden, "is_painted"), 0);
    // Both processes sit at screen 40, 14, and neither covers the plane there.
    EXPECT_EQ(screen_at(40, 14), PLANE);
}

} // namespace
