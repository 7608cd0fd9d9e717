// The window module against the host's recording window_services: the
// registrations, each function's operation, out-variables and titles.
#include <string>
#include <vector>

#include "host/host_fixture.h"

namespace {

class Window : public HostTest {
protected:
    // Starts the host with only the wm module and empties the window log, so each test's log holds
    // just the calls the test itself makes.
    void SetUp() override
    {
        ASSERT_TRUE(host_start({"wm"}));
        host_window_log().clear();
    }

    // Returns the calls recorded since the last take and empties the log, so each check sees only
    // the calls made by the step just before it.
    static std::vector<std::string> take_log()
    {
        std::vector<std::string> log = host_window_log();
        host_window_log().clear();
        return log;
    }
};

// Only registrations of module "wm" are compared, and the vectors are compared element by element,
// so the order matters. Each entry must be a function whose numbers[1] is 0 and whose signature is
// one '0' character per numbers[0]; for example move_window with 2 must have the signature "00".
TEST_F(Window, RegistersFifteenFunctionsInOrderAndNothingElse)
{
    const std::vector<std::pair<std::string, int32_t>> want = {
        // clang-format off
        {"close_window", 0},      {"get_window_pos", 2},     {"get_window_size", 2},   {"hide_window", 0},
        {"hide_window_frame", 0}, {"is_frameless_window", 0}, {"is_minimized_window", 0}, {"is_visible_window", 0},
        {"minimize_window", 0},   {"move_window", 2},        {"restore_window", 0},    {"show_window", 0},
        {"show_window_frame", 0}, {"set_title", 1},          {"get_desktop_size", 2},
        // clang-format on
    };
    std::vector<std::pair<std::string, int32_t>> got;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "wm")
            continue;
        ASSERT_EQ(r.kind, REG_FUNCTION) << r.name;
        EXPECT_EQ(r.numbers[1], 0) << r.name << " flag";
        EXPECT_EQ(r.signature, std::string((size_t)r.numbers[0], '0')) << r.name;
        got.push_back({r.name, r.numbers[0]});
    }
    EXPECT_EQ(got, want);
}

// The rows run as one sequence in which each operation is followed by the query that observes it,
// so the expected query results depend on the row order. For example, is_visible_window gives 0
// after hide_window and 1 after show_window. close_window comes last so the closed flag can be
// checked once the loop ends.
TEST_F(Window, PlainFunctionsCallTheirOperationAndPassItsResult)
{
    struct row {
        const char* function;
        int32_t result;
    } rows[] = {
        // clang-format off
        {"hide_window", 1},         {"is_visible_window", 0}, {"show_window", 1},       {"is_visible_window", 1},
        {"hide_window_frame", 1},   {"is_frameless_window", 1}, {"show_window_frame", 1}, {"is_frameless_window", 0},
        {"minimize_window", 1},     {"is_minimized_window", 1}, {"restore_window", 1},  {"is_minimized_window", 0},
        {"close_window", 1},
        // clang-format on
    };
    for (const row& r : rows) {
        EXPECT_EQ(host_call(r.function), r.result) << r.function;
        EXPECT_EQ(take_log(), std::vector<std::string>{r.function});
    }
    EXPECT_TRUE(host_window().closed);
}

TEST_F(Window, MoveWindowPassesXThenY)
{
    // The first argument is taken as x and the second as y, and the log line shows them in that
    // order.
    EXPECT_EQ(host_call("move_window", {30, -4}), 1);
    EXPECT_EQ(take_log(), std::vector<std::string>{"move_window 30 -4"});
    EXPECT_EQ(host_window().x, 30);
    EXPECT_EQ(host_window().y, -4);
}

TEST_F(Window, OutVariablesAreWrittenOnlyWhereAsked)
{
    host_call("move_window", {12, 34});
    host_set_window_size(320, 200);
    host_ctx()->services->desktop_width = 1280;
    host_ctx()->services->desktop_height = 720;
    take_log();
    // a and b are one-int cells in script memory. Each row sets both to -1 first, so a cell still
    // at -1 shows the function left it unwritten. An offset of 0 asks for no value.
    const int32_t a = host_alloc(1), b = host_alloc(1);
    struct row {
        const char* function;
        bool first, second;
        int32_t result, x, y;
    } rows[] = {
        {"get_window_pos", true, true, 1, 12, 34},      {"get_window_pos", false, true, 1, -1, 34},
        {"get_window_pos", true, false, 1, 12, -1},     {"get_window_size", true, true, 1, 320, 200},
        {"get_desktop_size", true, true, 1, 1280, 720}, {"get_desktop_size", false, true, 1, -1, 720},
    };
    for (const row& r : rows) {
        *host_mem(a) = -1;
        *host_mem(b) = -1;
        EXPECT_EQ(host_call(r.function, {r.first ? a : 0, r.second ? b : 0}), r.result) << r.function;
        EXPECT_EQ(*host_mem(a), r.x) << r.function;
        EXPECT_EQ(*host_mem(b), r.y) << r.function;
        EXPECT_EQ(take_log(), std::vector<std::string>{r.function});
    }
    // When both offsets are 0 the function returns 0 and the host is never asked.
    for (const char* function : {"get_window_pos", "get_window_size", "get_desktop_size"}) {
        EXPECT_EQ(host_call(function, {0, 0}), 0) << function;
        EXPECT_EQ(take_log(), std::vector<std::string>()) << "both 0: the host is not asked";
    }
}

TEST_F(Window, BadOffsetsAndTitlesGiveMinIntWithoutAReportOrACall)
{
    const int32_t a = host_alloc(1);
    // Places an offset 10 ints past the data and reserved area. Together with -5 and INT32_MAX,
    // this covers an offset below, just beyond and far beyond script memory.
    const int32_t beyond = host_ctx()->data_size + HOST_RESERVED_INTS + 10;
    *host_mem(a) = 77;
    for (int32_t bad : {-5, beyond, INT32_MAX}) {
        EXPECT_EQ(host_call("get_window_pos", {a, bad}), MIN_INT);
        EXPECT_EQ(host_call("get_window_size", {bad, a}), MIN_INT);
        EXPECT_EQ(host_call("get_desktop_size", {bad, 0}), MIN_INT);
    }
    // A single bad offset fails the whole call, so the valid cell a keeps its 77.
    EXPECT_EQ(*host_mem(a), 77) << "nothing written when one offset is bad";
    EXPECT_EQ(host_call("set_title", {65}), MIN_INT);
    EXPECT_EQ(host_call("set_title", {255}), MIN_INT);
    EXPECT_EQ(host_call("set_title", {-4}), MIN_INT);
    // None of the rejected calls logs a host call, reports an error or changes the title. Only the
    // real string passed below reaches the host.
    EXPECT_EQ(take_log(), std::vector<std::string>());
    EXPECT_TRUE(host_errors().empty());
    EXPECT_EQ(host_window().title, "");

    EXPECT_EQ(host_call("set_title", {"My Game"}), 1);
    EXPECT_EQ(host_window().title, "My Game");
    EXPECT_EQ(take_log(), std::vector<std::string>{"set_title My Game"});
}

} // namespace
