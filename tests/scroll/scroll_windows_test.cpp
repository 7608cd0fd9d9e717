// The module's frame: registration, starting and stopping windows with their
// errors, detaching processes left without a window, and scroll_ops.
#include "scroll_host.h"

namespace {

// Fixture that adds one helper, start_moved, to ScrollHost's graph, region, start and member
// calls; the box-mapping tests use it to get a window whose plane offset is known.
class ScrollWindows : public ScrollHost {
protected:
    // Window n on region 1 (x0, y0)-(x1, y1) over a 200 x 100 graph, plane 1
    // moved to (pos_x, pos_y).
    void start_moved(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t pos_x, int32_t pos_y)
    {
        const int32_t g = make_graph(200, 100, [](int32_t x, int32_t) { return 1 + x; });
        set_region(1, x0, y0, x1, y1);
        // ASSERT inside a helper only returns from the helper, so each caller checks
        // HasFatalFailure right after calling it.
        ASSERT_EQ(start(n, g, 0, 1), n);
        // Writing x0 and y0 alone does not move the plane; the move_scroll call below applies them
        // and returns 1.
        member(n, "x0") = pos_x;
        member(n, "y0") = pos_y;
        ASSERT_EQ(host_call("move_scroll", {n}), 1);
    }
};

// The registrations of the module, without where the host placed the
// structure (that depends on the modules loaded before).
std::string scroll_registrations()
{
    // Keeps only the lines of the scroll2D module, each ending in a newline, so entries of other
    // loaded modules don't change the text.
    std::string text;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "scroll2D")
            continue;
        std::string line = format_registration(r);
        // For the structure and its members the last tab-separated field is dropped with its tab;
        // the value before it stays and becomes the line's end.
        if (r.kind == REG_GLOBAL_STRUCT || r.kind == REG_INT_MEMBER)
            line = line.substr(0, line.rfind('\t'));
        text += line + "\n";
    }
    return text;
}

TEST_F(ScrollWindows, RegistersItsVocabularyInOrder)
{
    // Constants come first, then the structure with its members in declaration order closed by
    // end_struct, then the four functions, then the hooks. Each function's parameter string has
    // one character per parameter, matching the count after it: six for start_scroll, one for each
    // of the others.
    EXPECT_EQ(scroll_registrations(),
              "scroll2D\tconstant\t\"c_scroll\"\t1\n"
              "scroll2D\tconstant\t\"all_scroll\"\t-1\n"
              "scroll2D\tglobal_struct\t\"scroll\"\t9\n"
              "scroll2D\tint_member\t\"camera\"\t0\n"
              "scroll2D\tint_member\t\"ratio\"\t200\n"
              "scroll2D\tint_member\t\"region1\"\t-1\n"
              "scroll2D\tint_member\t\"region2\"\t-1\n"
              "scroll2D\tint_member\t\"speed\"\t0\n"
              "scroll2D\tint_member\t\"x0\"\t0\n"
              "scroll2D\tint_member\t\"y0\"\t0\n"
              "scroll2D\tint_member\t\"x1\"\t0\n"
              "scroll2D\tint_member\t\"y1\"\t0\n"
              "scroll2D\tint_member\t\"z\"\t512\n"
              "scroll2D\tend_struct\t\"\"\n"
              "scroll2D\tfunction\t\"start_scroll\"\t\"000000\"\t6\t0\n"
              "scroll2D\tfunction\t\"move_scroll\"\t\"0\"\t1\t0\n"
              "scroll2D\tfunction\t\"refresh_scroll\"\t\"0\"\t1\t0\n"
              "scroll2D\tfunction\t\"stop_scroll\"\t\"0\"\t1\t0\n"
              "scroll2D\tcontext_hook\t\"\"\t22\n"
              "scroll2D\thook\t\"\"\t19\n"
              "scroll2D\thook\t\"\"\t24\n"
              "scroll2D\thook\t\"\"\t23\n");
    // Registration also makes the module's ops table available; every ops() test below relies on
    // it.
    EXPECT_NE(ops(), nullptr);
}

// One refused start_scroll call; what labels the failure output.
struct start_error {
    const char* what;
    int32_t n, file, graph, back, region;
    std::string error; // code, function, position, value
};

TEST_F(ScrollWindows, StartRefusesBadArgumentsWithTheirErrors)
{
    const int32_t g = make_graph(40, 30, [](int32_t x, int32_t y) { return 1 + x + y; });
    // The extra argument 16 gives this graph a depth different from the one the window expects,
    // which start_scroll refuses with 112.
    const int32_t other_depth = make_graph(
        40, 30, [](int32_t, int32_t) { return 5; }, 16);
    set_region(1, 10, 10, 29, 19);
    set_region(2, 10, 10, 9, 19);    // width 0
    set_region(3, -1, -1, -1, -1);   // undefined
    set_region(4, 100, 10, 140, 19); // past the screen's right edge
    // Read from the device so that each "past" case sits exactly one beyond the valid range,
    // whatever the device holds at run time.
    const int32_t fpgs = device()->count_fpgs(), limit = device()->fpg0_capacity(), regions = device()->count_regions();
    const std::string bad_region = "108 START_SCROLL 5 " + std::to_string(regions);
    // The position in each error is the 1-based index of the faulty argument among start_scroll's
    // six: window 1, file 2, graph 3, back graph 4, region 5. A back graph of 0 is accepted, while
    // graph 0 with back 0 fails at position 3.
    const start_error cases[] = {
        {"window 10", 10, 0, g, 0, 1, "107 START_SCROLL 1 10"},
        {"window -1", -1, 0, g, 0, 1, "107 START_SCROLL 1 -1"},
        {"file -1", 0, -1, g, 0, 1, "109 START_SCROLL 2 -1"},
        {"file past the list", 0, fpgs, g, 0, 1, "109 START_SCROLL 2 " + std::to_string(fpgs)},
        {"graph -1", 0, 0, -1, 0, 1, "110 START_SCROLL 3 -1"},
        {"graph at the limit", 0, 0, limit, 0, 1, "110 START_SCROLL 3 " + std::to_string(limit)},
        {"back graph -1", 0, 0, g, -1, 1, "110 START_SCROLL 4 -1"},
        {"region above 65536", 0, 0, g, 0, 65537, "108 START_SCROLL 5 65537"},
        {"region past the table", 0, 0, g, 0, regions, bad_region},
        {"no graph at all", 0, 0, 0, 0, 1, "112 START_SCROLL 3 0"},
        {"graph of another depth", 0, 0, other_depth, 0, 1, "112 START_SCROLL 3 " + std::to_string(other_depth)},
        {"region of width 0", 0, 0, g, 0, 2, "146 START_SCROLL 5 2"},
        {"undefined region", 0, 0, g, 0, 3, "146 START_SCROLL 5 3"},
        {"region past the screen", 0, 0, g, 0, 4, "146 START_SCROLL 5 4"},
    };
    // All the cases use window 0, so each must also leave it inactive; a failing start that left
    // it running would show up at the next case's accepts check.
    for (const start_error& c : cases) {
        EXPECT_EQ(host_call("start_scroll", {c.n, c.file, c.graph, c.back, c.region, 0}), MIN_INT) << c.what;
        EXPECT_EQ(take_error(), c.error) << c.what;
        EXPECT_EQ(ops()->scroll_window_accepts(0, 0), 0) << c.what;
    }
}

TEST_F(ScrollWindows, StartOnARunningWindowWithAnEmptyRegionStopsIt)
{
    const int32_t g = make_graph(40, 30, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 10, 10, 29, 19);
    set_region(2, 10, 10, 9, 19);
    ASSERT_EQ(start(3, g, 0, 1), 3);
    // Accepting with cnumber 0 is how these tests see that a window is running.
    EXPECT_EQ(ops()->scroll_window_accepts(3, 0), 1);
    EXPECT_EQ(start(3, g, 0, 2), MIN_INT);
    EXPECT_EQ(take_error(), "146 START_SCROLL 5 2");
    EXPECT_EQ(ops()->scroll_window_accepts(3, 0), 0);
    // stop_scroll returns how many windows it stopped, so 0 shows the failed start had already
    // stopped window 3.
    EXPECT_EQ(host_call("stop_scroll", {3}), 0);
}

TEST_F(ScrollWindows, AMissingGraphLeavesTheBackGraphAsTheOnlyPlane)
{
    const int32_t back = make_graph(40, 30, [](int32_t x, int32_t y) { return 1 + x + 2 * y; });
    set_region(1, 10, 5, 29, 14);
    // The start succeeds with no error, and the back graph fills the window on its own.
    ASSERT_EQ(start(0, 999, back, 1), 0); // 999: a code without a graphic
    EXPECT_EQ(take_error(), "");
    host_run_frames(2);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x)
            ASSERT_EQ(screen_at(10 + x, 5 + y), fit(1 + x + 2 * y)) << x << "," << y;
    // Columns 9 and 30 lie just outside the region's x range of 10 to 29, so nothing is drawn
    // there.
    EXPECT_EQ(screen_at(9, 5), 0u);
    EXPECT_EQ(screen_at(30, 5), 0u);
}

TEST_F(ScrollWindows, AGraphSmallerThanTheWindowWrapsAndAnEqualOneClamps)
{
    const int32_t equal = make_graph(20, 10, [](int32_t x, int32_t) { return 1 + x; });
    const int32_t narrower = make_graph(19, 10, [](int32_t x, int32_t) { return 1 + x; });
    // Both regions are 20 wide: graph equal matches that width, graph narrower is one column
    // short.
    set_region(1, 0, 0, 19, 9);
    set_region(2, 0, 20, 19, 29);
    ASSERT_EQ(start(0, equal, 0, 1), 0);
    ASSERT_EQ(start(1, narrower, 0, 2), 1);
    member(0, "x0") = -1;
    member(1, "x0") = -1;
    host_run_frames(2);
    EXPECT_EQ(member(0, "x0"), 0);  // clamped: the graph is exactly as wide
    EXPECT_EQ(member(1, "x0"), -1); // wraps: column 18 shows at the left edge
    EXPECT_EQ(screen_at(0, 0), fit(1));
    // With x0 = -1, screen column 0 maps to graph column -1, which wraps to 18 in the 19-wide
    // graph and shows 1 + 18 = 19; screen column 1 maps to column 0 and shows 1.
    EXPECT_EQ(screen_at(0, 20), fit(19));
    EXPECT_EQ(screen_at(1, 20), fit(1));
}

TEST_F(ScrollWindows, StartsAtControlPointZeroOfTheGraph)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t y) { return 1 + x + 3 * y; });
    // The control point is written before start_scroll, because start_scroll reads it when it sets
    // the window's position.
    graphic* graph = device()->get_graphic_slot(0, g)->graphic;
    graph->points[0] = {7, 4};
    graph->point_count = 1;
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(2, g, 0, 1), 2);
    EXPECT_EQ(member(2, "x0"), 7);
    EXPECT_EQ(member(2, "y0"), 4);
    host_run_frames(2);
    // Screen (0, 0) shows graph pixel (7, 4): 1 + 7 + 3 * 4 = 20.
    EXPECT_EQ(screen_at(0, 0), fit(1 + 7 + 12));
}

TEST_F(ScrollWindows, StopReportsWindowRangesAndClearsPositions)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(2, g, 0, 1), 2);
    ASSERT_EQ(start(5, g, 0, 1), 5);
    // All ten windows are set, started or not, because starting 10 and -1 is refused; the check
    // then proves that stopping with -1 clears every window, not only the two running ones.
    for (int32_t n = 0; n < 10; ++n)
        member(n, "x0") = member(n, "y0") = member(n, "x1") = member(n, "y1") = 3;
    EXPECT_EQ(host_call("stop_scroll", {-1}), 2);
    for (int32_t n = 0; n < 10; ++n)
        EXPECT_EQ(member(n, "x0") | member(n, "y0") | member(n, "x1") | member(n, "y1"), 0) << n;
    // Nothing is running any more, so the count is 0 and no error is raised.
    EXPECT_EQ(host_call("stop_scroll", {-1}), 0);

    // Each one-argument function refuses an out-of-range window with 107 at position 1. -2 is used
    // for move_scroll because -1 means every window for stop_scroll.
    const struct {
        const char* function;
        int32_t n;
        const char* error;
    } bad[] = {
        {"stop_scroll", 10, "107 STOP_SCROLL 1 10"},
        {"move_scroll", -2, "107 MOVE_SCROLL 1 -2"},
        {"refresh_scroll", 10, "107 REFRESH_SCROLL 1 10"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(host_call(c.function, {c.n}), MIN_INT) << c.function;
        EXPECT_EQ(take_error(), c.error);
    }
}

TEST_F(ScrollWindows, ProcessesLeftWithoutAWindowAreReportedOnEveryDetach)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(2, g, 0, 1), 2);
    ASSERT_EQ(start(5, g, 0, 1), 5);
    // The last argument is the process's cnumber: 4 ties it to window 2 only, 32 to window 5 only,
    // and 0 to any window.
    const int32_t only2 = scroll_process(g, 0, 0, 4);
    const int32_t every = scroll_process(g, 0, 0, 0);
    const int32_t only5 = scroll_process(g, 0, 0, 32);
    // Made without scroll_process, this process is never reported even though its cnumber 4 names
    // window 2.
    const int32_t on_screen = host_new_process(1);
    host_set_local(on_screen, "cnumber", 4);
    (void)every;
    (void)only5;
    // Cleared so that only the detach passes below are counted.
    host_windowless_reports().clear();
    EXPECT_EQ(host_call("stop_scroll", {2}), 1);
    // The process every still has window 5 and only5 has its own, so only only2 is left without a
    // window.
    EXPECT_EQ(host_windowless_reports(), std::vector<int32_t>{only2});
    ops()->stop_scroll_window(2); // inactive: the detach pass runs again
    EXPECT_EQ(host_windowless_reports(), (std::vector<int32_t>{only2, only2}));
    host_windowless_reports().clear();
    ops()->stop_all_scroll_windows();
    // Once every window is stopped, all three scroll processes are reported, in the order they
    // were made.
    EXPECT_EQ(host_windowless_reports(), (std::vector<int32_t>{only2, every, only5}));
}

TEST_F(ScrollWindows, ScrollOpsMapBoxesAndTellWhichWindowsTakeAProcess)
{
    // Offsets follow as region corner minus plane position: 20 - 40 = -20 and 10 - 5 = 5.
    start_moved(3, 20, 10, 59, 39, 40, 5); // 40 x 30 at (20, 10)
    ASSERT_FALSE(HasFatalFailure());

    int32_t box[4] = {}, offset[2] = {};
    EXPECT_EQ(ops()->scroll_window_offset(3, 8, offset), 1);
    EXPECT_EQ(offset[0], -20);
    EXPECT_EQ(offset[1], 5);
    // Box order is x0, x1, y0, y1 with exclusive ends: 50 - 20 = 30 and 30 + 8 = 38; 10 + 5 = 15
    // and 15 + 6 = 21.
    EXPECT_EQ(ops()->scroll_box_to_screen(3, 0, 50, 10, 8, 6, box), 1);
    EXPECT_EQ(std::vector<int32_t>(box, box + 4), (std::vector<int32_t>{30, 38, 15, 21}));
    // Before clipping, the box spans x 10 to 110 and y 5 to 105; the window's last pixels are 59
    // and 39, so the exclusive ends become 60 and 40.
    EXPECT_EQ(ops()->scroll_box_to_screen(3, 0, 30, 0, 100, 100, box), 1); // clipped to the window
    EXPECT_EQ(std::vector<int32_t>(box, box + 4), (std::vector<int32_t>{20, 60, 10, 40}));
    // Only emptiness is checked; the exact corners of a box outside the window are covered by the
    // next test.
    EXPECT_EQ(ops()->scroll_box_to_screen(3, 0, 500, 500, 4, 4, box), 1); // outside: empty
    EXPECT_TRUE(box[0] >= box[1] && box[2] >= box[3]);

    const struct {
        int32_t n, cnumber, accepts, excluded;
    } cases[] = {
        {3, 0, 1, 0}, {3, 8, 1, 0},  {3, 4, 0, 1},  {2, 0, 0, 0},
        {2, 4, 0, 0}, {10, 0, 0, 0}, {-1, 8, 0, 0}, {9, 1, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ops()->scroll_window_accepts(c.n, c.cnumber), c.accepts) << c.n << " " << c.cnumber;
        EXPECT_EQ(ops()->scroll_window_excluded(c.n, c.cnumber), c.excluded) << c.n << " " << c.cnumber;
    }
    // An offset is refused for a cnumber that the window excludes.
    EXPECT_EQ(ops()->scroll_window_offset(3, 4, offset), 0);
    EXPECT_EQ(ops()->scroll_box_to_screen(3, 0, 0, 0, 1, 1, nullptr), 0);
    EXPECT_EQ(ops()->scroll_box_to_screen(11, 0, 0, 0, 1, 1, box), 0);

    ops()->stop_scroll_window(3);
    EXPECT_EQ(ops()->scroll_window_accepts(3, 0), 0);
    // Stopping through ops clears the position just as stop_scroll does.
    EXPECT_EQ(member(3, "x0"), 0);
    ops()->stop_scroll_window(-5); // nothing
}

// Only the side of a box that faces a window edge is cut: a box beside the
// window is empty with its far corner where the plane puts it.
TEST_F(ScrollWindows, BoxCornersAreCutByTheWindowNotClampedIntoIt)
{
    // The region spans 51 columns (10 to 60) and 31 rows (10 to 40), so exclusive ends are cut at
    // 61 and 41.
    start_moved(2, 10, 10, 60, 40, 12, 7); // 51 x 31 at (10, 10), offset (-2, 3)
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        int32_t x, y, width, height;
        std::vector<int32_t> box;
    } cases[] = {
        // clang-format off
        {-20, -9, 30, 20, {10, 8, 10, 14}}, // left of and above the window
        {70, 45, 10, 10, {68, 61, 48, 41}}, // right of and below it
        {-20, 20, 100, 5, {10, 61, 23, 28}}, // across it
        {20, 10, 0, -4, {18, 18, 13, 9}}, // no size at all
        {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, {INT32_MAX - 2, 61, 10, INT32_MIN}}, // held at 32 bits
        // clang-format on
    };
    for (const auto& c : cases) {
        int32_t box[4] = {};
        // cnumber 4 is not excluded by window 2, so every box is mapped.
        EXPECT_EQ(ops()->scroll_box_to_screen(2, 4, c.x, c.y, c.width, c.height, box), 1) << c.x;
        EXPECT_EQ(std::vector<int32_t>(box, box + 4), c.box) << c.x << " " << c.y;
    }
}

TEST_F(ScrollWindows, WindowsAreSubmittedAtTheirZUnlessDrawingIsSkipped)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(4, g, 0, 1), 4);
    member(4, "z") = -7;
    // With skip_drawing set, a frame runs but the window submits nothing to blit list 0.
    host_ctx()->services->skip_drawing = 1;
    host_run_frames(1);
    ASSERT_TRUE(device()->select_blit_list(0));
    EXPECT_EQ(device()->count_blit_entries(), 0);
    host_ctx()->services->skip_drawing = 0;
    host_run_frames(1);
    ASSERT_EQ(device()->count_blit_entries(), 1);
    // The one entry is window 4's: it carries the member z, no process, the module's own renderer,
    // and the region's inclusive corners (0 to 19, 0 to 9), unlike the exclusive ends of the
    // mapped boxes.
    const blit_entry* e = &device()->get_blit_list()->entries[0];
    EXPECT_EQ(e->owner, 4);
    EXPECT_EQ(e->z, -7);
    EXPECT_EQ(e->process_id, 0);
    EXPECT_EQ(e->renderer, ops()->draw_scroll_window);
    EXPECT_EQ(std::vector<int32_t>({e->box_x0, e->box_x1, e->box_y0, e->box_y1}), (std::vector<int32_t>{0, 19, 0, 9}));
}

TEST_F(ScrollWindows, ASetModeStopsEveryWindow)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(1, g, 0, 1), 1);
    ASSERT_EQ(start(7, g, 0, 1), 7);
    // Changing the mode stops both windows without a stop_scroll call; the stop_scroll of every
    // window then finds none running and returns 0.
    use_depth(16);
    EXPECT_EQ(ops()->scroll_window_accepts(1, 0), 0);
    EXPECT_EQ(ops()->scroll_window_accepts(7, 0), 0);
    EXPECT_EQ(host_call("stop_scroll", {-1}), 0);
}

} // namespace
