// Frames presented through the SDL window equal, pixel for pixel, what the
// display stand-in captured of the same frames, windowed and full screen, at
// 1x and 2x, through the 8-bit palette and the 16- and 32-bit paths, and in
// a window partly off the desktop, whose part on it keeps its place.
#include <algorithm>

#include "ddraw_control.h"
#include "host/host_fixture.h"
#include "sdl/x_display.h"

namespace {

struct frame_case {
    const char* name;
    bool fullscreen;
    int32_t width, height, depth, scale; // scale: 0 none, 1 doubled
    int32_t x = -1, y = -1;              // where the window stands; -1: where the host opens it
};

class SdlFrames : public HostTest, public ::testing::WithParamInterface<frame_case> {};

void PrintTo(const frame_case& c, std::ostream* out)
{
    *out << c.name;
}

// A pattern where every pixel differs from its neighbours, so a shift, a
// blur or a wrong scale shows.
void draw_pattern(int32_t width, int32_t height, int32_t depth)
{
    for (int32_t y = 0; y < height; y += 1) {
        for (int32_t x = 0; x < width; x += 1) {
            const int32_t color = depth == 8 ? ((x * 7 + y * 13) & 255)
                                             : host_call("rgb", {(x * 5) & 255, (y * 3) & 255, ((x ^ y) * 9) & 255});
            host_call("put_pixel", {x, y, color});
        }
    }
}

TEST_P(SdlFrames, ScreenshotEqualsTheCapturedFrame)
{
    REQUIRE_X_DISPLAY();
    const frame_case& c = GetParam();
    ASSERT_TRUE(host_start({"stdmain", "graphics2D"}));
    const int32_t factor = c.scale ? 2 : 1;
    if (c.x >= 0) {
        host_window().x = c.x;
        host_window().y = c.y;
    }
    host_set_window_size(c.width * factor, c.height * factor);
    // What the desktop shows of the window.
    const int32_t x = c.fullscreen ? 0 : host_window().x, y = c.fullscreen ? 0 : host_window().y;
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    const int32_t shown_width = std::min(x + c.width * factor, SCREEN_WIDTH) - left;
    const int32_t shown_height = std::min(y + c.height * factor, SCREEN_HEIGHT) - top;
    int32_t window_flag = 0, fullscreen_flag = 0;
    ASSERT_TRUE(host_constant("mode_window", &window_flag));
    ASSERT_TRUE(host_constant("mode_fullscreen", &fullscreen_flag));
    ASSERT_EQ(
        host_call("set_mode", {c.width, c.height, c.depth, c.fullscreen ? fullscreen_flag : window_flag, c.scale, 0}),
        1);
    draw_pattern(c.width, c.height, c.depth);

    // A frame later each try, the screen fading in meanwhile.
    std::vector<uint8_t> expected, shown;
    int32_t width = 0, height = 0;
    x_eventually([&] {
        host_run_frames(1);
        const uint8_t* frame = platform_ddraw_frame(&width, &height);
        if (!frame)
            return false;
        expected.assign(frame, frame + (size_t)width * (size_t)height * 3);
        shown = x_screenshot(left, top, width, height);
        return !shown.empty() && shown == expected;
    });
    ASSERT_EQ(width, shown_width);
    ASSERT_EQ(height, shown_height);
    ASSERT_EQ(shown.size(), expected.size()) << "no screenshot";
    size_t first = 0;
    while (first < shown.size() && shown[first] == expected[first])
        ++first;
    EXPECT_EQ(first, shown.size()) << "first difference at pixel " << first / 3 % (size_t)width << ", "
                                   << first / 3 / (size_t)width << ": shown " << (int)shown[first] << ", captured "
                                   << (int)expected[first];
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, SdlFrames, ::testing::Values(
    frame_case{"window_16_1x", false, 320, 240, 16, 0},
    frame_case{"window_8_2x", false, 320, 240, 8, 1},
    frame_case{"fullscreen_32_1x", true, 640, 480, 32, 0},
    frame_case{"fullscreen_8_2x", true, 320, 240, 8, 1},
    frame_case{"window_32_off_the_bottom_right", false, 320, 240, 32, 0, 400, 300},
    frame_case{"window_16_off_the_top_left", false, 320, 240, 16, 0, -100, -60}),
    [](const ::testing::TestParamInfo<frame_case>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
