// The frame pipeline in the stand-in host: which processes are drawn, the
// angle-chosen graphs of xgraph tables, resolution, the frame types, and
// turned and zoomed processes.
#include "video_host.h"

namespace {

class Pipeline : public VideoHost {
protected:
    int32_t code = 0;

    void SetUp() override
    {
        VideoHost::SetUp();
        graphic* g = device()->new_graphic(4, 4, 8);
        memset(g->pixels, 7, (size_t)g->byte_size);
        code = device()->find_free_fpg0_code(0);
        ASSERT_EQ(device()->store_fpg0_graphic(0, code, g), 1);
    }

    int32_t process(int32_t x, int32_t y)
    {
        int32_t id = host_new_process(host_ctx()->data_size + 3);
        host_set_local(id, "file", 0);
        host_set_local(id, "graph", code);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        return id;
    }

    // The drawn box's left column (box_x0, local 14); -1 when not drawn.
    static int32_t drawn_at(int32_t id)
    {
        host_set_local_index(id, 14, -1);
        host_run_frames(1);
        return *host_mem(id + 14);
    }
    static void host_set_local_index(int32_t id, int32_t index, int32_t value) { *host_mem(id + index) = value; }

    // The last presented frame, and whether a pixel of it is not black.
    std::vector<uint8_t> rgb;
    int32_t rgb_width = 0;
    void capture() { rgb = frame(&rgb_width); }
    bool shown(int32_t x, int32_t y) const
    {
        const uint8_t* p = &rgb[((size_t)y * rgb_width + x) * 3];
        return p[0] + p[1] + p[2] != 0;
    }
};

TEST_F(Pipeline, OnlyLiveVisibleScreenProcessesAreDrawn)
{
    const struct {
        const char* local;
        int32_t index, value;
        bool drawn;
    } rows[] = {
        // clang-format off
        {"status 2", 4, 2, true}, {"status 4 (frozen)", 4, 4, true}, {"status 3", 4, 3, false},
        {"ctype 1", 25, 1, false}, {"ctype 2", 25, 2, false}, {"visible 0", 44, 0, false},
        {"graph 0", 28, 0, false}, {"file 7", 27, 7, false},
        // clang-format on
    };
    for (const auto& r : rows) {
        const int32_t id = process(20, 20);
        host_set_local_index(id, r.index, r.value);
        EXPECT_EQ(drawn_at(id) >= 0, r.drawn) << r.local;
        host_set_local_index(id, 4, 1); // killed: freed after the frame
        host_run_frames(1);
    }
}

TEST_F(Pipeline, ResolutionDividesTowardZero)
{
    const int32_t id = process(-15, 100);
    host_set_local(id, "resolution", 10);
    // x -1: the 4-wide graph (centre 2) covers columns -3 to 0; a division
    // rounding down (x -2) would leave nothing on screen.
    EXPECT_EQ(drawn_at(id), 0);
    EXPECT_EQ(*host_mem(id + 16), 0);
}

TEST_F(Pipeline, XgraphChoosesTheGraphByAngle)
{
    const int32_t table = host_alloc(9);
    int32_t* t = host_mem(table);
    t[0] = 8;
    for (int32_t k = 1; k <= 8; ++k)
        t[k] = k == 1 ? code : 9999; // only index 0 names a graphic
    const struct {
        int32_t angle, flags_in, first_code;
        bool drawn;
        int32_t angle_after, flags_after, graph_after;
    } rows[] = {
        // clang-format off
        {359000, 0, code, true, 359000, 0, code},            // index 8 wraps to 0
        {-90000, 0, code, false, 270000, 0, 9999},           // written back wrapped
        {0, 1, -code, true, 0, 1, code},                     // negative code mirrors
        {0, 1, code, true, 0, 0, code},                      // a positive one clears the mirror
        // clang-format on
    };
    for (const auto& r : rows) {
        t[1] = r.first_code;
        const int32_t id = process(30, 30);
        host_set_local(id, "xgraph", table);
        host_set_local(id, "angle", r.angle);
        host_set_local(id, "flags", r.flags_in);
        EXPECT_EQ(drawn_at(id) >= 0, r.drawn) << r.angle;
        EXPECT_EQ(host_local(id, "angle"), r.angle_after);
        EXPECT_EQ(host_local(id, "flags"), r.flags_after);
        EXPECT_EQ(host_local(id, "graph"), r.graph_after);
        host_set_local_index(id, 4, 1);
        host_run_frames(1);
    }

    // A table with 0 or 257 graphs, or one reaching past script memory,
    // draws nothing and changes nothing.
    const int32_t past_end = host_ctx()->data_size - 2;
    for (int32_t bad : {0, 257}) {
        t[0] = bad;
        const int32_t id = process(30, 30);
        host_set_local(id, "xgraph", table);
        host_set_local(id, "angle", -5);
        EXPECT_LT(drawn_at(id), 0);
        EXPECT_EQ(host_local(id, "angle"), -5);
        host_set_local_index(id, 4, 1);
    }
    *host_mem(past_end) = 200;
    const int32_t id = process(30, 30);
    host_set_local(id, "xgraph", past_end);
    EXPECT_LT(drawn_at(id), 0);
}

TEST_F(Pipeline, NoRestoreLetsDrawingsAccumulate)
{
    window_of(320, 200);
    settle();
    const int32_t id = process(10, 10);
    set_global("restore_type", -1);
    host_run_frames(1);
    host_set_local(id, "x", 100);
    host_run_frames(1);
    capture();
    EXPECT_TRUE(shown(10, 10)) << "the old position stays";
    EXPECT_TRUE(shown(100, 10));
}

// A process at size 200 is drawn by the scaled renderer: its 4 x 4 graph
// (centre (2, 2)) covers 196 .. 203 around x 200. One at angle 45000 is
// drawn by the rotating renderer and shows round its position.
TEST_F(Pipeline, TurnedAndZoomedProcessesShowOnScreen)
{
    window_of(320, 200);
    settle();
    const int32_t zoomed = process(200, 100);
    host_set_local(zoomed, "size", 200);
    const int32_t turned = process(100, 100);
    host_set_local(turned, "angle", 45000);
    host_run_frames(1);
    capture();
    EXPECT_EQ(*host_mem(zoomed + 14), 196);
    EXPECT_EQ(*host_mem(zoomed + 16), 203);
    EXPECT_TRUE(shown(196, 96));
    EXPECT_TRUE(shown(203, 103));
    EXPECT_FALSE(shown(195, 100));
    EXPECT_FALSE(shown(204, 100));
    EXPECT_TRUE(shown(100, 100));
    EXPECT_GE(*host_mem(turned + 14), 97);
    EXPECT_LE(*host_mem(turned + 16), 103);
}

// With the display's frame record off (as the benchmarks run), frames are
// still presented and counted, the last kept frame stays as it was, and
// turning the record on again keeps the next frame.
TEST_F(Pipeline, FramesAreCountedWhileTheRecordIsOff)
{
    window_of(320, 200);
    settle();
    const int32_t id = process(10, 10);
    host_run_frames(1);
    capture();
    ASSERT_TRUE(shown(10, 10));
    const int32_t counted = platform_ddraw_frame_count();
    platform_ddraw_set_capture(0);
    host_set_local(id, "x", 100);
    host_run_frames(2);
    EXPECT_EQ(platform_ddraw_frame_count(), counted + 2);
    capture();
    EXPECT_TRUE(shown(10, 10)) << "the kept frame changed while the record was off";
    EXPECT_FALSE(shown(100, 10));
    platform_ddraw_set_capture(1);
    host_run_frames(1);
    capture();
    EXPECT_FALSE(shown(10, 10));
    EXPECT_TRUE(shown(100, 10));
}

} // namespace
