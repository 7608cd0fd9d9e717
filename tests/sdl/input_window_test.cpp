// The real window's input and operations: keys (held and tapped) and
// pointer motion injected with xdotool reach key(), ascii and mouse.x; the
// pointer's position and buttons are client coordinates wherever the window
// stands, and a script's move of the pointer moves the real one; set_title,
// move_window and get_window_size agree with what the X server reports.
#include <stdlib.h>
#include <unistd.h>

#include "host/host_fixture.h"
#include "sdl/x_display.h"

namespace {

const char* const TITLE = "Tarvo backend test";

class SdlWindow : public HostTest {
protected:
    std::string id;

    void SetUp() override
    {
        REQUIRE_X_DISPLAY();
        ASSERT_TRUE(host_start({"stdmain", "graphics2D", "input", "wm"}));
        place_at_start();
        host_set_window_size(320, 240);
        int32_t window_flag = 0;
        ASSERT_TRUE(host_constant("mode_window", &window_flag));
        ASSERT_EQ(host_call("set_mode", {320, 240, 32, window_flag}), 1);
        ASSERT_EQ(host_call("set_title", {TITLE}), 1);
        host_run_frames(2);
        x_eventually([&] {
            id = x_window_named(TITLE);
            return !id.empty();
        });
        ASSERT_FALSE(id.empty()) << "no window titled " << TITLE;
        // Shown where the program put it before anything is injected.
        ASSERT_TRUE(frames_until([&] { return x_window_shown_at(id, host_window().x, host_window().y); }))
            << "the window is not shown at " << host_window().x << ", " << host_window().y;
        x_tool("xdotool windowfocus --sync " + id + " 2>/dev/null");
    }

    // Where the program puts its window before it sets its mode; by default
    // where the host opened it, in the middle of the desktop.
    virtual void place_at_start() {}

    static int32_t global(const char* name) { return *host_mem(host_global_offset(name)); }

    // Runs frames until check holds; false when it never did.
    static bool frames_until(const std::function<bool()>& check)
    {
        return x_eventually([&] {
            host_run_frames(1);
            return check();
        });
    }
};

TEST_F(SdlWindow, InjectedKeysReachKeyAndAscii)
{
    int32_t a = 0, left = 0;
    ASSERT_TRUE(host_constant("_a", &a));
    ASSERT_TRUE(host_constant("_left", &left));
    struct row {
        const char* key;
        int32_t code;
        int32_t ascii; // -1: not looked at
    } rows[] = {{"a", a, 'a'}, {"Left", left, -1}};
    for (const row& r : rows) {
        x_tool(std::string("xdotool keydown ") + r.key);
        EXPECT_TRUE(frames_until([&] { return host_call("key", {r.code}) == 1; })) << r.key << " down";
        if (r.ascii >= 0) {
            EXPECT_EQ(global("ascii"), r.ascii) << r.key;
        }
        x_tool(std::string("xdotool keyup ") + r.key);
        EXPECT_TRUE(frames_until([&] { return host_call("key", {r.code}) == 0; })) << r.key << " up";
    }
    // A tap shorter than a frame still reads as held in the frame after it.
    int32_t b = 0;
    ASSERT_TRUE(host_constant("_b", &b));
    x_tool("xdotool key b");
    EXPECT_TRUE(frames_until([&] { return host_call("key", {b}) == 1; })) << "tap seen";
    EXPECT_TRUE(frames_until([&] { return host_call("key", {b}) == 0; })) << "tap released";
}

TEST_F(SdlWindow, PointerMotionMovesMouseX)
{
    x_tool("xdotool mousemove --window " + id + " 40 100");
    host_run_frames(2);
    const int32_t start = *host_mem(host_global_offset("mouse.x"));
    x_tool("xdotool mousemove --window " + id + " 200 100");
    EXPECT_TRUE(frames_until([&] { return *host_mem(host_global_offset("mouse.x")) > start; }))
        << "mouse.x stayed at " << start;
    EXPECT_LT(*host_mem(host_global_offset("mouse.x")), 320) << "kept in the client area";
}

TEST_F(SdlWindow, TitlePositionAndSizeAgreeWithTheServer)
{
    EXPECT_NE(x_tool("xprop -id " + id + " WM_NAME").find(std::string("\"") + TITLE + "\""), std::string::npos);
    ASSERT_EQ(host_call("set_title", {"Renamed by the script"}), 1);
    ASSERT_EQ(host_call("move_window", {100, 60}), 1);
    const int32_t cells = host_alloc(2);
    ASSERT_EQ(host_call("get_window_size", {cells, cells + 1}), 1);
    EXPECT_EQ(*host_mem(cells), 320);
    EXPECT_EQ(*host_mem(cells + 1), 240);
    std::string geometry;
    frames_until([&] {
        geometry = x_tool("xdotool getwindowgeometry " + id);
        return geometry.find("Position: 100,60") != std::string::npos;
    });
    EXPECT_NE(geometry.find("Position: 100,60"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 320x240"), std::string::npos) << geometry;
    EXPECT_TRUE(x_eventually(
        [&] { return x_tool("xprop -id " + id + " WM_NAME").find("\"Renamed by the script\"") != std::string::npos; }));
}

struct pointer_case {
    const char* name;
    int32_t start_x, start_y; // -1: where the host centres its window
    int32_t move_x, move_y;   // -1: not moved after the start
};

void PrintTo(const pointer_case& c, std::ostream* out)
{
    *out << c.name;
}

class SdlPointer : public SdlWindow, public ::testing::WithParamInterface<pointer_case> {
protected:
    void place_at_start() override
    {
        if (GetParam().start_x >= 0) {
            host_window().x = GetParam().start_x;
            host_window().y = GetParam().start_y;
        }
    }

    static int32_t& mouse(const char* member)
    {
        return *host_mem(host_global_offset((std::string("mouse.") + member).c_str()));
    }
};

// The same positions hold at every window scale: ctest runs this suite
// once more with TRV_WINDOW_SCALE=2.
TEST_P(SdlPointer, PositionsAndClicksAreClientCoordinates)
{
    const pointer_case& c = GetParam();
    if (c.move_x >= 0) {
        ASSERT_EQ(host_call("move_window", {c.move_x, c.move_y}), 1);
        ASSERT_TRUE(frames_until([&] { return x_window_shown_at(id, c.move_x, c.move_y); })) << "not moved";
    }
    const int32_t left = host_window().x, top = host_window().y;
    const char* asked = getenv("TRV_WINDOW_SCALE");
    const int32_t scale = asked && atoi(asked) > 1 ? atoi(asked) : 1;
    // A client point on the screen, and whether the real pointer stands on it.
    auto on_screen = [&](int32_t x, int32_t y) {
        return std::to_string(left + x * scale) + " " + std::to_string(top + y * scale);
    };
    auto pointer_on = [&](int32_t x, int32_t y) { return x_pointer_at(left + x * scale, top + y * scale); };

    // A script's move puts the real pointer there in the next frame; the
    // pointer's own move to it is no mouse motion, so the values stay.
    struct point {
        int32_t x, y;
    } moves[] = {{100, 80}, {5, 5}};
    for (const point& p : moves) {
        mouse("x") = p.x;
        mouse("y") = p.y;
        EXPECT_TRUE(frames_until([&] { return pointer_on(p.x, p.y); }))
            << "the pointer was not moved to " << p.x << ", " << p.y << ": " << x_tool("xdotool getmouselocation");
        host_run_frames(2);
        EXPECT_EQ(mouse("x"), p.x);
        EXPECT_EQ(mouse("y"), p.y);
    }

    // Real motion from 5, 5 to 26, 16 inside the window: the pointer takes
    // the cursor's place plus the motion through the speed divisor (2 / 3
    // + 1), 26 + 21 / 1.67 and 16 + 11 / 1.67, and the real pointer goes
    // there too.
    x_tool("xdotool mousemove --sync " + on_screen(26, 16));
    EXPECT_TRUE(frames_until([&] { return mouse("x") != 5; })) << "no motion seen";
    EXPECT_EQ(mouse("x"), 38);
    EXPECT_EQ(mouse("y"), 22);
    EXPECT_TRUE(x_eventually([&] { return pointer_on(38, 22); })) << x_tool("xdotool getmouselocation");

    const struct {
        const char* button;
        const char* member;
    } clicks[] = {{"1", "left"}, {"2", "middle"}, {"3", "right"}};
    for (const auto& k : clicks) {
        x_tool(std::string("xdotool mousedown ") + k.button);
        EXPECT_TRUE(frames_until([&] { return mouse(k.member) == 1; })) << k.member << " press not seen";
        x_tool(std::string("xdotool mouseup ") + k.button);
        EXPECT_TRUE(frames_until([&] { return mouse(k.member) == 0; })) << k.member << " release not seen";
    }
}

// On the 640 x 480 desktop the host centres its 640 x 480 window at 0, 0;
// a 320 x 240 window at 400, 300 stands partly off the desktop.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Placements, SdlPointer, ::testing::Values(
    pointer_case{"centred_on_the_desktop", -1, -1, -1, -1},
    pointer_case{"placed_at_400_300", 400, 300, -1, -1},
    pointer_case{"moved_to_150_90", -1, -1, 150, 90}),
    [](const ::testing::TestParamInfo<pointer_case>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
