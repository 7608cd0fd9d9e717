// The real window's input and operations: keys (held and tapped) and
// pointer motion injected with xdotool reach key(), ascii and mouse.x; set_title, move_window and
// get_window_size agree with what the X server reports.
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
        x_tool("xdotool windowfocus --sync " + id + " 2>/dev/null");
    }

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
        int32_t ascii;   // -1: not looked at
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

}  // namespace
