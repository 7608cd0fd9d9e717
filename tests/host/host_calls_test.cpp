// Calls through the host, the strings it hands out, what it records and the
// order it runs hooks in.
#include <stdlib.h>
#include <string.h>

#include <set>

#include "host_fixture.h"

namespace {

// Each test here starts with the two probe modules from PROBE_DIR already loaded, hostprobe_b
// before hostprobe_a; HostTest::TearDown stops the host afterwards.
class HostCalls : public HostTest {
protected:
    void SetUp() override
    {
        host_options o;
        o.module_dir = PROBE_DIR;
        // The list order is the load order, so hostprobe_b initialises first and exits last, as
        // InitInLoadOrderFramesEachFrameExitInReverse checks.
        ASSERT_TRUE(host_start({"hostprobe_b", "hostprobe_a"}, o));
    }
};

TEST_F(HostCalls, OneHandlerServesEveryParameterCount)
{
    // Both registrations of dup_name answer, and the results differ by argument count (5 gives
    // 105, and 5, 6 gives 211), so the host picks the registration by the number of stack cells.
    EXPECT_EQ(host_call("dup_name", {5}), 105);
    EXPECT_EQ(host_call("dup_name", {5, 6}), 211);
    EXPECT_EQ(*host_ctx()->stack_index, 0); // every call leaves the stack as it found it
}

TEST_F(HostCalls, TextArgumentsArriveAsStringVariables)
{
    EXPECT_EQ(host_call("text_length", {"hello"}), 5);
    EXPECT_EQ(host_call("text_length", {""}), 0);
    std::string long_text(3000, 'x');
    EXPECT_EQ(host_call("text_length", {long_text.c_str()}), 3000);
    // An integer argument reaches the handler as a one-character text, so its length is 1.
    EXPECT_EQ(host_call("text_length", {65}), 1); // a character code
}

TEST_F(HostCalls, NewStringHasHeaderTextAndRoomToGrow)
{
    int32_t s = host_new_string("abc", 32);
    // The cell just before a string variable holds its header, which is built from the capacity
    // asked for.
    EXPECT_EQ(host_mem(s)[-1], STRING_HEADER_MAKE(32));
    EXPECT_STREQ(host_text(s), "abc");
    int32_t longer = host_new_string("a text longer than its capacity", 4);
    // When the text is longer than the requested capacity of 4, the header records the real
    // length, so the variable holds the whole text.
    EXPECT_EQ(STRING_HEADER_LENGTH_OF(host_mem(longer)[-1]), strlen(host_text(longer)));
    EXPECT_GT(longer, s);
    EXPECT_LE(longer, host_ctx()->data_size);
}

TEST_F(HostCalls, TemporaryStringsCycleThroughSixteenSlots)
{
    std::set<int32_t> slots;
    int32_t first = host_call("temp_copy", {"t0"});
    slots.insert(first);
    // Each of the TEMP_STRING_SLOTS calls must land in a different slot; the set counts the
    // distinct offsets.
    for (int k = 1; k < TEMP_STRING_SLOTS; ++k)
        slots.insert(host_call("temp_copy", {"tk"}));
    EXPECT_EQ(slots.size(), (size_t)TEMP_STRING_SLOTS);
    EXPECT_STREQ(host_text(first), "t0");
    // One call past the last slot wraps round to the first slot and overwrites its text.
    EXPECT_EQ(host_call("temp_copy", {"again"}), first);
    EXPECT_STREQ(host_text(first), "again");
    // Slots are 1024 bytes apart inside data memory, clear of the globals.
    for (int32_t slot : slots) {
        EXPECT_GT(slot, host_global_offset("g_after"));
        EXPECT_LE(slot + 255, host_ctx()->data_size);
    }
    // Offsets count 32-bit cells, so 256 cells are 1024 bytes; the 16 slot starts span 15 × 256 =
    // 3840 cells.
    EXPECT_EQ(*slots.rbegin() - *slots.begin(), 15 * 256);
}

TEST_F(HostCalls, HandlerThatUnbalancesTheStackStopsTheHost)
{
    // The regex escapes the plus sign; the host dies and names how far the handler moved the
    // stack.
    EXPECT_DEATH(host_call("unbalanced"), "moved the stack by \\+2");
}

TEST_F(HostCalls, UnknownFunctionOrCountStopsTheHost)
{
    // dup_name exists with 1 and 2 cells, so a call with 3 is refused just as an unknown name is.
    EXPECT_DEATH(host_call("dup_name", {1, 2, 3}), "no script function dup_name taking 3 stack cells");
    EXPECT_DEATH(host_call("no_such_function"), "no script function");
}

TEST_F(HostCalls, RecordsWhatModulesReport)
{
    // The first poke argument chooses what the probe reports (0 error, 1 file-name error, 2 fatal,
    // 3 terminate, 4 raise a hook, 5 windowless report), and the second is its value; an error
    // makes the call return MIN_INT.
    EXPECT_EQ(host_call("poke", {0, 123}), MIN_INT);
    ASSERT_EQ(host_errors().size(), 1u);
    EXPECT_EQ(host_errors()[0].code, 123);
    EXPECT_EQ(host_errors()[0].function, "POKE");
    EXPECT_EQ(host_errors()[0].position, 2);
    EXPECT_EQ(host_errors()[0].value, 123);

    host_call("poke", {1, 0});
    ASSERT_EQ(host_errors().size(), 2u);
    EXPECT_EQ(host_errors()[1].is_file_name, 1);
    EXPECT_EQ(host_errors()[1].file_name, "missing.map");

    host_call("poke", {2, 0});
    EXPECT_EQ(host_fatal_errors().back(), "probe fatal");

    int32_t code = 0;
    EXPECT_FALSE(host_terminated(&code));
    host_call("poke", {3, 9});
    EXPECT_TRUE(host_terminated(&code));
    EXPECT_EQ(code, 9);

    host_call("poke", {5, 41});
    EXPECT_EQ(host_windowless_reports(), std::vector<int32_t>{41});
}

TEST_F(HostCalls, RaisedHookRunsTheModulesHandlersForIt)
{
    host_call("poke", {4, HOOK_MODE_CHANGED});
    host_call("poke", {4, HOOK_MODE_CHANGED});
    // The test expects every raise to be recorded under the number 24, and hostprobe_a's handler
    // for that hook counts 2 runs.
    EXPECT_EQ(host_raised_hooks(), (std::vector<int32_t>{24, 24}));
    EXPECT_EQ(host_call("hook_count_a", {HOOK_MODE_CHANGED}), 2);
}

TEST_F(HostCalls, InitInLoadOrderFramesEachFrameExitInReverse)
{
    // The probes report init and exit as fatal-error texts, so this list also shows the order the
    // hooks ran in.
    EXPECT_EQ(host_fatal_errors(), (std::vector<std::string>{"hostprobe_b init", "hostprobe_a init"}));
    host_run_frames(3);
    EXPECT_EQ(host_call("hook_count_a", {HOOK_FRAME}), 3);
    EXPECT_EQ(host_call("hook_count_b", {HOOK_FRAME}), 3);
    EXPECT_EQ(host_call("hook_count_a", {HOOK_INIT}), 1);
    host_stop();
    EXPECT_EQ(host_fatal_errors(), (std::vector<std::string>{"hostprobe_b init", "hostprobe_a init", "hostprobe_a exit",
                                                             "hostprobe_b exit"}));
}

TEST_F(HostCalls, ServicesDescribeTheDesktopAndRecordRequests)
{
    // With no display set up, the services report a 1920 × 1080 × 32 desktop in a window.
    host_services* s = host_ctx()->services;
    EXPECT_EQ(s->desktop_width, 1920);
    EXPECT_EQ(s->desktop_height, 1080);
    EXPECT_EQ(s->desktop_depth, 32);
    EXPECT_EQ(s->fullscreen, 0);
    // Before any set_frame_rate request, host_frame_rate returns false.
    EXPECT_FALSE(host_frame_rate(nullptr, nullptr));
    s->set_frame_rate(30, 2);
    int32_t fps = 0, jump = 0;
    EXPECT_TRUE(host_frame_rate(&fps, &jump));
    EXPECT_EQ(fps, 30);
    EXPECT_EQ(jump, 2);
    EXPECT_EQ(s->current_fps, 30);
    strcpy(s->exit_message, "bye");
    // exit_program is recorded for host_exited, and the process keeps running.
    s->exit_program(4);
    int32_t code = 0;
    EXPECT_TRUE(host_exited(&code));
    EXPECT_EQ(code, 4);
}

TEST_F(HostCalls, HeadlessWindowLogsEveryOperation)
{
    window_services* w = host_ctx()->services->window;
    EXPECT_NE(w->get_window_handle(), nullptr);
    w->set_window_visible(1);
    EXPECT_EQ(w->is_visible_window(), 1);
    EXPECT_EQ(w->move_window(10, 20), 1);
    int32_t x = 0, y = 0;
    w->get_window_pos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    screen_rect* dest = w->get_blit_dest_rect();
    EXPECT_EQ(dest->left, 10);
    // The blit destination follows the window position, and the window is 640 wide until
    // host_set_window_size changes it.
    EXPECT_EQ(dest->right, 10 + 640);
    host_set_window_size(320, 200);
    EXPECT_EQ(w->get_client_rect()->right, 320);
    EXPECT_EQ(w->get_client_rect()->bottom, 200);
    w->hide_window_frame();
    EXPECT_EQ(w->is_frameless_window(), 1);
    w->set_title("Game");
    EXPECT_EQ(host_window().title, "Game");
    w->get_desktop_size(&x, &y);
    EXPECT_EQ(x, 1920);
    // Every call is logged in order, getters included; get_client_rect appears twice because it
    // was called twice.
    const std::vector<std::string> expected = {"get_window_handle",   "set_window_visible 1", "is_visible_window",
                                               "move_window 10 20",   "get_window_pos",       "get_blit_dest_rect",
                                               "get_client_rect",     "get_client_rect",      "hide_window_frame",
                                               "is_frameless_window", "set_title Game",       "get_desktop_size"};
    EXPECT_EQ(host_window_log(), expected);
}

// The test starts the host itself because it needs its own options; the variable exists only while
// allow_system is set and is gone after host_stop.
TEST_F(HostTest, SystemSwitchIsPassedThroughTheEnvironment)
{
    host_options o;
    o.module_dir = PROBE_DIR;
    ASSERT_TRUE(host_start({"hostprobe_a"}, o));
    EXPECT_EQ(getenv("TRV_ALLOW_SYSTEM"), nullptr);
    host_stop();
    o.allow_system = true;
    ASSERT_TRUE(host_start({"hostprobe_a"}, o));
    ASSERT_NE(getenv("TRV_ALLOW_SYSTEM"), nullptr);
    EXPECT_STREQ(getenv("TRV_ALLOW_SYSTEM"), "1");
    host_stop();
    EXPECT_EQ(getenv("TRV_ALLOW_SYSTEM"), nullptr);
}

} // namespace
