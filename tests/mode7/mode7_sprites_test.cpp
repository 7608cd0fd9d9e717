// Mode-7 sprites: projection onto the view, the locals the module writes,
// the order of drawing, the graph chosen by the view, the bottom-middle
// centre and the entry handed to the scaled renderer (recorded here in its
// place).
#include "mode7_host.h"

namespace {

// Window 0 spans the whole screen from region 1, with horizon 10, over a 256x256 plane. The camera
// process is set as its camera, and the scaled renderer is swapped for the recorder, which the
// base TearDown puts back.
class Mode7Sprites : public Mode7Host {
protected:
    // Graph codes from make_graph and the camera's process id, filled by SetUp for each test.
    int32_t plane = 0, sprite = 0, cam = 0;
    // The camera stands at (100, 50) looking along angle 0 (+x); the eye is
    // `distance` 64 pixels behind it, at (36, 50): 576 and 800 in sixteenths.
    static constexpr int32_t CAM_X = 100, CAM_Y = 50, EYE_X16 = (100 - 64) * 16, EYE_Y16 = 50 * 16;

    void SetUp() override
    {
        Mode7Host::SetUp();
        // Plane texels are 1 to 8, never 0.
        plane = make_graph(256, 256, [](int32_t x, int32_t y) { return 1 + ((x ^ y) & 7); });
        sprite = make_graph(9, 6, [](int32_t, int32_t) { return 200; });
        set_region(1, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
        // The camera is assigned after start succeeds, since member(0, ...) writes into the
        // started window's element.
        ASSERT_EQ(start(0, plane, 0, 1, 10), 0);
        cam = camera(CAM_X, CAM_Y, 0);
        member(0, "camera") = cam;
        record_sprites();
    }

    // A process at a position given in sixteenths of a plane pixel.
    static int32_t at_sixteenths(int32_t graph, int32_t x16, int32_t y16, int32_t z = 0)
    {
        // With resolution 16, x16 of EYE_X16 + N puts the process N sixteenths ahead of the eye
        // along +x, which is the depth the module should report.
        const int32_t id = floor_process(graph, x16, y16, 0, z);
        host_set_local(id, "resolution", 16);
        return id;
    }

    // The window's entry submitted in one frame is drawn in the next.
    static void draw()
    {
        host_run_frames(1);
        // Clearing between the frames drops anything recorded in the submitting frame, so only the
        // drawing frame's sprites remain.
        recorded_sprites().clear();
        host_run_frames(1);
    }

    // Ids in recording order, which is the order the module drew them.
    static std::vector<int32_t> drawn_ids()
    {
        std::vector<int32_t> ids;
        for (const recorded_sprite& s : recorded_sprites())
            ids.push_back(s.process_id);
        return ids;
    }
};

// ctype 2 makes the camera a floor sprite itself. Its depth is the 64-pixel distance, 1024
// sixteenths, and its sideways offset, stored in old_ctype, is 0.
TEST_F(Mode7Sprites, TheCameraItselfStandsDistanceAheadOfTheEyeAtTheCentreColumn)
{
    host_set_local(cam, "ctype", 2);
    host_set_local(cam, "graph", sprite);
    draw();
    EXPECT_EQ(host_local(cam, "m8_object"), 64 * 16) << "depth";
    EXPECT_EQ(host_local(cam, "old_ctype"), 0) << "lateral";
    EXPECT_EQ(host_local(cam, "is_painted"), 1);
    ASSERT_EQ(recorded_sprites().size(), 1u);
    const recorded_sprite& s = recorded_sprites()[0];
    // F = 128 * 256 * 16 / 320 = 1638, h = 32, q = 1024 - 1638:
    // y1 = (32 - 32q/1024) / 4 = 12, y2 = (1032 - 1032q/1024) / 4 = 412.
    EXPECT_EQ(s.x, SCREEN_W / 2);
    EXPECT_EQ(s.y, 10 + 12);
    // The 400 rows from y1 to y2, times 100 over 1000, give size 40.
    EXPECT_EQ(s.size, (412 - 12) * 100 / 1000);
    EXPECT_EQ(s.size_x, 100);
    EXPECT_EQ(s.size_y, 100);
    EXPECT_EQ(s.region, 0);
    // Region 0 with the full-screen clip: the window's bounds arrive as the clip rectangle.
    EXPECT_EQ(std::vector<int32_t>({s.clip_x0, s.clip_x1, s.clip_y0, s.clip_y1}),
              (std::vector<int32_t>{0, SCREEN_W - 1, 0, SCREEN_H - 1}));
    EXPECT_EQ(s.source, graph_of(sprite));
}

TEST_F(Mode7Sprites, DepthDecidesWhatIsProjectedAndWhatIsDrawn)
{
    const int32_t at_eye = at_sixteenths(sprite, EYE_X16, EYE_Y16);
    const int32_t too_far = at_sixteenths(sprite, EYE_X16 + 44801, EYE_Y16);
    const int32_t farthest = at_sixteenths(sprite, EYE_X16 + 44800, EYE_Y16);
    const int32_t behind = at_sixteenths(sprite, EYE_X16 - 100, EYE_Y16);
    const int32_t depth31 = at_sixteenths(sprite, EYE_X16 + 31, EYE_Y16);
    const int32_t depth32 = at_sixteenths(sprite, EYE_X16 + 32, EYE_Y16);
    const int32_t hidden = at_sixteenths(sprite, EYE_X16 + 500, EYE_Y16);
    host_set_local(hidden, "visible", 0);
    const int32_t on_screen = host_new_process(1); // ctype 0
    host_set_local(on_screen, "m8_object", 77);
    // Seeded with 77, so reading 0 afterwards shows the module wrote them rather than leaving
    // them.
    for (const int32_t id : {at_eye, too_far})
        host_set_local(id, "m8_object", 77);
    draw();
    EXPECT_EQ(host_local(at_eye, "m8_object"), 0);
    EXPECT_EQ(host_local(too_far, "m8_object"), 0);
    EXPECT_EQ(host_local(on_screen, "m8_object"), 0);
    // 44800 is still projected and 44801 is reset, so the far limit is inclusive at 44800.
    EXPECT_EQ(host_local(farthest, "m8_object"), 44800);
    // Straight behind: the angle is the float nearest to pi, whose cosine is
    // a hair above -1, so 100 sixteenths truncate to -99.
    EXPECT_EQ(host_local(behind, "m8_object"), -99);
    EXPECT_EQ(host_local(depth31, "m8_object"), 31);
    EXPECT_EQ(host_local(depth31, "is_painted"), 0);
    // Depth 31 is not painted and 32 is, so 32 is the nearest drawn depth.
    EXPECT_EQ(host_local(depth32, "is_painted"), 1);
    EXPECT_EQ(host_local(behind, "is_painted"), 0);
    EXPECT_EQ(host_local(hidden, "is_painted"), 1) << "painted once deep enough, though not drawn";
    EXPECT_EQ(drawn_ids(), (std::vector<int32_t>{farthest, depth32}));
}

TEST_F(Mode7Sprites, FarthestFirstAndOfEqualDepthsTheLargerZFirst)
{
    // near_low and near_low_too share depth and z. The expected order keeps them in creation
    // order, after near_high's larger z.
    const int32_t near_low = at_sixteenths(sprite, EYE_X16 + 400, EYE_Y16, 1);
    const int32_t far = at_sixteenths(sprite, EYE_X16 + 900, EYE_Y16, 0);
    const int32_t near_high = at_sixteenths(sprite, EYE_X16 + 400, EYE_Y16, 5);
    const int32_t near_low_too = at_sixteenths(sprite, EYE_X16 + 400, EYE_Y16, 1);
    draw();
    EXPECT_EQ(drawn_ids(), (std::vector<int32_t>{far, near_high, near_low, near_low_too}));
}

TEST_F(Mode7Sprites, TheListGrowsForManyProcesses)
{
    std::vector<int32_t> want;
    // Depths run from 2000 down to 1610, created farthest first, so the expected order is creation
    // order and all 40 must fit.
    for (int32_t k = 0; k < 40; ++k)
        want.push_back(at_sixteenths(sprite, EYE_X16 + 2000 - 10 * k, EYE_Y16));
    draw();
    EXPECT_EQ(drawn_ids(), want);
}

TEST_F(Mode7Sprites, TheXgraphTableChoosesTheGraphByTheViewDirection)
{
    std::vector<int32_t> codes;
    for (int32_t k = 0; k < 8; ++k)
        codes.push_back(make_graph(4, 4, [k](int32_t, int32_t) { return 10 + k; }));
    // The table is a count of 8 followed by 8 graph codes. Entry 6 is stored negated.
    const int32_t table = host_alloc(9);
    *host_mem(table) = 8;
    for (int32_t k = 0; k < 8; ++k)
        host_mem(table)[1 + k] = k == 6 ? -codes[k] : codes[k];
    // Graph 0 at creation; the xgraph table supplies the graph.
    const int32_t same_way = at_sixteenths(0, EYE_X16 + 600, EYE_Y16);
    const int32_t facing = at_sixteenths(0, EYE_X16 + 700, EYE_Y16);
    for (const int32_t id : {same_way, facing})
        host_set_local(id, "xgraph", table);
    host_set_local(facing, "angle", 180000);
    host_set_local(same_way, "flags", 1); // cleared by the table
    draw();
    EXPECT_EQ(host_local(same_way, "graph"), codes[2]);
    EXPECT_EQ(host_local(same_way, "flags"), 0);
    EXPECT_EQ(host_local(facing, "graph"), codes[6]);
    EXPECT_EQ(host_local(facing, "flags"), 1) << "a negative code mirrors";
    ASSERT_EQ(recorded_sprites().size(), 2u);
    // facing, at depth 700, is farther than same_way at 600, so it is drawn first.
    EXPECT_EQ(recorded_sprites()[0].source, graph_of(codes[6]));
    EXPECT_EQ(recorded_sprites()[1].source, graph_of(codes[2]));

    // A table that is not wholly in script memory, or whose count is out of
    // range, draws nothing and reads nothing.
    *host_mem(table) = 300;
    // same_way's table now claims 300 entries, and facing's table offset runs past script memory.
    host_set_local(facing, "xgraph", INT32_MAX - 2);
    draw();
    EXPECT_TRUE(recorded_sprites().empty());
}

TEST_F(Mode7Sprites, AGraphWithoutACentreOfItsOwnStandsOnItsBottomMiddle)
{
    const int32_t centred = make_graph(9, 6, [](int32_t, int32_t) { return 201; });
    // This graph has a centre point of its own, (3, 4).
    graph_of(centred)->point_count = 1;
    graph_of(centred)->points[0] = {3, 4};
    const int32_t unset = make_graph(9, 6, [](int32_t, int32_t) { return 202; });
    graph_of(unset)->point_count = 1;
    graph_of(unset)->points[0] = {0xFFFF, 4}; // x -1 as a 16-bit value
    at_sixteenths(sprite, EYE_X16 + 900, EYE_Y16);
    at_sixteenths(centred, EYE_X16 + 800, EYE_Y16);
    at_sixteenths(unset, EYE_X16 + 700, EYE_Y16);
    draw();
    ASSERT_EQ(recorded_sprites().size(), 3u);
    const recorded_sprite* s = recorded_sprites().data();
    // The plain sprite has no points and gets the bottom-middle of 9x6: x 9/2 = 4, y 6 - 1 = 5.
    EXPECT_EQ(std::vector<int32_t>({s[0].centre_override, s[0].centre_x, s[0].centre_y}),
              (std::vector<int32_t>{1, 4, 5}));
    // A graph with its own centre is passed without an override.
    EXPECT_EQ(s[1].centre_override, 0);
    EXPECT_EQ(std::vector<int32_t>({s[2].centre_override, s[2].centre_x, s[2].centre_y}),
              (std::vector<int32_t>{1, 4, 5}));
}

TEST_F(Mode7Sprites, OnlyTheProcessesTheWindowSelectsAreDrawn)
{
    const int32_t other_window = at_sixteenths(sprite, EYE_X16 + 900, EYE_Y16);
    // cnumber 2 does not select window 0, which is the only window started.
    host_set_local(other_window, "cnumber", 2); // window 1 only
    const int32_t bad_file = at_sixteenths(sprite, EYE_X16 + 800, EYE_Y16);
    host_set_local(bad_file, "file", 99);
    const int32_t no_graph = at_sixteenths(999, EYE_X16 + 700, EYE_Y16);
    const int32_t shown = at_sixteenths(sprite, EYE_X16 + 600, EYE_Y16);
    draw();
    EXPECT_EQ(drawn_ids(), std::vector<int32_t>{shown});
    // A graph code that resolves to nothing is still marked painted, yet nothing is recorded for
    // it.
    EXPECT_EQ(host_local(no_graph, "is_painted"), 1);
}

} // namespace
