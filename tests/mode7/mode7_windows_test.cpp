// The module's frame: registration, starting and stopping windows with their
// errors, detaching processes left without a window, submitting windows and
// the mode-change hook.
#include "mode7_host.h"

namespace {

using Mode7Windows = Mode7Host;

// Gathers the registrations of the "mode72D" module only, one formatted line each, in registration
// order.
std::string mode7_registrations()
{
    std::string text;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "mode72D")
            continue;
        std::string line = format_registration(r);
        // For globals, integer members and locals the field after the last tab is cut off, so the
        // expected text below holds one field fewer for those kinds.
        if (r.kind == REG_GLOBAL_STRUCT || r.kind == REG_INT_MEMBER || r.kind == REG_LOCAL)
            line = line.substr(0, line.rfind('\t'));
        text += line + "\n";
    }
    return text;
}

TEST_F(Mode7Windows, RegistersItsVocabularyInOrder)
{
    EXPECT_EQ(mode7_registrations(),
              "mode72D\tconstant\t\"c_m7\"\t2\n"
              "mode72D\tconstant\t\"all_mode7\"\t-1\n"
              "mode72D\tlocal\t\"height\"\t0\n"
              "mode72D\tglobal_struct\t\"m7\"\t9\n"
              "mode72D\tint_member\t\"camera\"\t0\n"
              "mode72D\tint_member\t\"height\"\t32\n"
              "mode72D\tint_member\t\"distance\"\t64\n"
              "mode72D\tint_member\t\"horizon\"\t0\n"
              "mode72D\tint_member\t\"focus\"\t256\n"
              "mode72D\tint_member\t\"z\"\t256\n"
              "mode72D\tint_member\t\"color\"\t0\n"
              "mode72D\tend_struct\t\"\"\n"
              "mode72D\tfunction\t\"start_mode7\"\t\"000000\"\t6\t0\n"
              "mode72D\tfunction\t\"stop_mode7\"\t\"0\"\t1\t0\n"
              "mode72D\tcontext_hook\t\"\"\t22\n"
              "mode72D\thook\t\"\"\t19\n"
              "mode72D\thook\t\"\"\t24\n");
    // ops() must be set once the module is loaded; the windows are read through it below.
    ASSERT_NE(ops(), nullptr);
    // Window 9 is the highest number start_mode7 accepts, since 10 is refused below, and it
    // already holds the registered defaults of focus 256 and height 32.
    EXPECT_EQ(member(9, "focus"), 256);
    EXPECT_EQ(member(9, "height"), 32);
}

// One refused start_mode7 call; the error string gives the error code, the function, the 1-based
// argument position and the value reported.
struct start_error {
    const char* what;
    int32_t n, file, graph, external, region;
    std::string error; // code, function, position, value
};

TEST_F(Mode7Windows, StartRefusesBadArgumentsWithTheirErrors)
{
    const int32_t g = make_graph(40, 30, [](int32_t x, int32_t y) { return 1 + x + y; });
    // Same size as g, but made with depth 16.
    const int32_t other_depth = make_graph(
        40, 30, [](int32_t, int32_t) { return 5; }, 16);
    // Regions are given as number, x0, y0, x1, y1, so region 1 is the box x 10..29, y 10..19.
    set_region(1, 10, 10, 29, 19);
    set_region(2, 10, 10, 9, 19);    // width 0
    set_region(3, -1, -1, -1, -1);   // undefined
    set_region(4, 100, 10, 140, 19); // past the screen's right edge
    // fpgs and regions are one past the last file and region, and limit is the first graph code
    // file 0 cannot hold, so each is the smallest value that is out of range.
    const int32_t fpgs = device()->count_fpgs(), limit = device()->fpg0_capacity(), regions = device()->count_regions();
    // The window number is checked before the file, graph, external graph and region; a missing
    // graph, and a mismatched external graph as well, are reported at position 3 with the main
    // graph's code.
    const start_error cases[] = {
        {"window 10", 10, 0, g, 0, 1, "131 START_MODE7 1 10"},
        {"window -1", -1, 0, g, 0, 1, "131 START_MODE7 1 -1"},
        {"file -1", 0, -1, g, 0, 1, "109 START_MODE7 2 -1"},
        {"file past the list", 0, fpgs, g, 0, 1, "109 START_MODE7 2 " + std::to_string(fpgs)},
        {"graph -1", 0, 0, -1, 0, 1, "110 START_MODE7 3 -1"},
        {"graph at the limit", 0, 0, limit, 0, 1, "110 START_MODE7 3 " + std::to_string(limit)},
        {"external graph -1", 0, 0, g, -1, 1, "110 START_MODE7 4 -1"},
        {"region above 65536", 0, 0, g, 0, 65537, "108 START_MODE7 5 65537"},
        {"region past the table", 0, 0, g, 0, regions, "108 START_MODE7 5 " + std::to_string(regions)},
        {"no graph at all", 0, 0, 0, 0, 1, "132 START_MODE7 3 0"},
        {"graph of another depth", 0, 0, other_depth, 0, 1, "132 START_MODE7 3 " + std::to_string(other_depth)},
        {"external of another depth", 0, 0, g, other_depth, 1, "132 START_MODE7 3 " + std::to_string(g)},
        {"region of width 0", 0, 0, g, 0, 2, "146 START_MODE7 5 2"},
        {"undefined region", 0, 0, g, 0, 3, "146 START_MODE7 5 3"},
        {"region past the screen", 0, 0, g, 0, 4, "146 START_MODE7 5 4"},
    };
    // Each refused call returns MIN_INT and leaves exactly the listed error.
    for (const start_error& c : cases) {
        EXPECT_EQ(host_call("start_mode7", {c.n, c.file, c.graph, c.external, c.region, 0}), MIN_INT) << c.what;
        EXPECT_EQ(take_error(), c.error) << c.what;
    }
    // With no window running, stopping all of them succeeds and returns 0, the count of windows
    // stopped.
    EXPECT_EQ(host_call("stop_mode7", {-1}), 0) << "no window started";
    // Only -1 means every window; 10 and -2 are refused with error 131.
    EXPECT_EQ(host_call("stop_mode7", {10}), MIN_INT);
    EXPECT_EQ(take_error(), "131 STOP_MODE7 1 10");
    EXPECT_EQ(host_call("stop_mode7", {-2}), MIN_INT);
    EXPECT_EQ(take_error(), "131 STOP_MODE7 1 -2");
}

TEST_F(Mode7Windows, StartSetsTheHorizonAndStopCountsActiveWindows)
{
    const int32_t g = make_graph(40, 30, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 10, 10, 29, 19);
    // The last argument of start becomes the window's horizon member, negative values included.
    ASSERT_EQ(start(2, g, 0, 1, 7), 2);
    ASSERT_EQ(start(5, g, 0, 1, -3), 5);
    EXPECT_EQ(member(2, "horizon"), 7);
    EXPECT_EQ(member(5, "horizon"), -3);
    // Restarting a running window returns its number again and it still counts as one window.
    ASSERT_EQ(start(5, g, 0, 1, 4), 5) << "restarting a running window";
    // stop_mode7 returns how many active windows it stopped: 1, then 0 for the same window, then 1
    // for all, since only window 2 is left.
    EXPECT_EQ(host_call("stop_mode7", {5}), 1);
    EXPECT_EQ(host_call("stop_mode7", {5}), 0);
    EXPECT_EQ(host_call("stop_mode7", {-1}), 1);
}

TEST_F(Mode7Windows, ProcessesLeftWithoutAWindowAreReportedOnEveryDetach)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(2, g, 0, 1, 0), 2);
    ASSERT_EQ(start(5, g, 0, 1, 0), 5);
    // The last argument selects windows by bit: 4 is 1 << 2, window 2 only; 32 is 1 << 5, window 5
    // only; 0 means every window.
    const int32_t only2 = floor_process(g, 0, 0, 4);
    const int32_t every = floor_process(g, 0, 0, 0);
    const int32_t only5 = floor_process(g, 0, 0, 32);
    // A plain process with cnumber 4 is never reported, even though its mask matches window 2.
    const int32_t on_screen = host_new_process(1);
    host_set_local(on_screen, "cnumber", 4);
    host_windowless_reports().clear();
    EXPECT_EQ(host_call("stop_mode7", {2}), 1);
    EXPECT_EQ(host_windowless_reports(), std::vector<int32_t>{only2});
    // Stopping a window that is no longer active still runs the detach pass and reports only2 a
    // second time.
    ops()->stop_mode7_window(2); // inactive: the detach pass runs again
    EXPECT_EQ(host_windowless_reports(), (std::vector<int32_t>{only2, only2}));
    // Through ops(), 10 and -1 both stop nothing and report nothing; -1 is not taken as every
    // window here.
    ops()->stop_mode7_window(10); // beyond the windows: nothing at all
    ops()->stop_mode7_window(-1);
    EXPECT_EQ(host_windowless_reports().size(), 2u);
    host_windowless_reports().clear();
    // Stopping all windows reports the processes in creation order; every is included because no
    // window remains for it.
    ops()->stop_all_mode7_windows();
    EXPECT_EQ(host_windowless_reports(), (std::vector<int32_t>{only2, every, only5}));
}

TEST_F(Mode7Windows, WindowsAreSubmittedAtTheirZUnlessDrawingIsSkipped)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 3, 4, 22, 13);
    ASSERT_EQ(start(4, g, 0, 1, 0), 4);
    // The window's z member becomes the z of its blit entry.
    member(4, "z") = -7;
    // With skip_drawing set, a frame must add no entry to blit list 0.
    host_ctx()->services->skip_drawing = 1;
    host_run_frames(1);
    ASSERT_TRUE(device()->select_blit_list(0));
    EXPECT_EQ(device()->count_blit_entries(), 0);
    host_ctx()->services->skip_drawing = 0;
    host_run_frames(1);
    // One entry per active window: owned by the window number, with process_id 0, clip_x0 -1, the
    // module's own renderer and region 1 as its box in x0, x1, y0, y1 order.
    ASSERT_EQ(device()->count_blit_entries(), 1);
    const blit_entry* e = &device()->get_blit_list()->entries[0];
    EXPECT_EQ(e->owner, 4);
    EXPECT_EQ(e->z, -7);
    EXPECT_EQ(e->process_id, 0);
    EXPECT_EQ(e->clip_x0, -1);
    EXPECT_EQ(e->renderer, ops()->draw_mode7_window);
    EXPECT_EQ(std::vector<int32_t>({e->box_x0, e->box_x1, e->box_y0, e->box_y1}), (std::vector<int32_t>{3, 22, 4, 13}));
}

TEST_F(Mode7Windows, ASetModeStopsEveryWindowAndARenderModeChangeDoesNot)
{
    const int32_t g = make_graph(60, 40, [](int32_t x, int32_t) { return 1 + x; });
    set_region(1, 0, 0, 19, 9);
    ASSERT_EQ(start(1, g, 0, 1, 0), 1);
    ASSERT_EQ(start(7, g, 0, 1, 0), 7);
    // A render-mode change leaves both windows running, so stopping all of them counts 2.
    ASSERT_EQ(host_call("set_render_mode", {1}), 1);
    EXPECT_EQ(host_call("stop_mode7", {-1}), 2);
    ASSERT_EQ(start(1, g, 0, 1, 0), 1);
    // Changing the screen depth stops every window, so nothing is left to stop.
    use_depth(16);
    EXPECT_EQ(host_call("stop_mode7", {-1}), 0);
}

} // namespace
