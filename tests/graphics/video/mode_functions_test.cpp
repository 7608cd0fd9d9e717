// The script functions of the video modes, the screen filter, the render
// mode and the frame rate, and the mode tables filled at start-up.
#include <vector>

#include "video_host.h"

namespace {

// info passes the named constant as the mode_info selector.
class ModeFunctions : public VideoHost {
protected:
    static int32_t info(const char* selector) { return host_call("mode_info", {constant(selector)}); }
};

// Rows run in order and a rejected row returns MIN_INT leaving the last accepted mode, which is
// why every rejected row expects 64 x 48 x 8 in a window.
TEST_F(ModeFunctions, SetModeReadsEachArgumentForm)
{
    struct row {
        std::vector<host_arg> args;
        int32_t result, width, height, bpp, programtype;
    } rows[] = {
        {{constant("m320x240")}, 1, 320, 240, 8, 1},
        {{64, 48}, 1, 64, 48, 8, 1},
        {{64, 48, 16}, 1, 64, 48, 16, 1},
        {{64, 48, 32, constant("mode_fullscreen") | constant("mode_window")}, 1, 64, 48, 32, 1},
        {{64, 48, 16, constant("mode_fullscreen"), 60}, 1, 64, 48, 16, 2},
        {{64, 48, 8, constant("mode_window"), 1, 0x20}, 1, 64, 48, 8, 1},
        {{641, 480}, MIN_INT, 64, 48, 8, 1},
        {{640, 480, 24}, MIN_INT, 64, 48, 8, 1},
        {{0, 480}, MIN_INT, 64, 48, 8, 1},
        {{64, 48, 8, 1, 3, 0}, MIN_INT, 64, 48, 8, 1},
        {{64, 48, 8, 1, 0, -1}, MIN_INT, 64, 48, 8, 1},
        {{64, 48, 8, 1, 60, 0, 0}, 1, 64, 48, 8, 1},
    };
    // Each row's mode is read back through mode_info after the call, whatever the result.
    for (const row& r : rows) {
        EXPECT_EQ(call_with("set_mode", r.args), r.result) << r.args.size() << " arguments";
        EXPECT_EQ(info("mode_width"), r.width);
        EXPECT_EQ(info("mode_height"), r.height);
        EXPECT_EQ(info("mode_bpp"), r.bpp);
        EXPECT_EQ(info("mode_programtype"), r.programtype);
    }
    // After the last row the back buffer is 64 wide and region 0 ends at column 63, its last
    // column inclusive.
    EXPECT_EQ(device()->screen_graphic->width, 64);
    EXPECT_EQ(device()->region_table[0].x1, 63);
}

TEST_F(ModeFunctions, SetModeRaisesTheModeHookAndSetsTheFilter)
{
    host_raised_hooks().clear();
    // Scale 2 and scanline 0x41: get_filter_mode selector 2 reads back 64, so the 0x01 bit is not
    // kept.
    EXPECT_EQ(host_call("set_mode", {64, 48, 8, 1, 2, 0x41}), 1);
    // Exactly one hook, 24, is raised by the mode switch.
    EXPECT_EQ(host_raised_hooks(), (std::vector<int32_t>{24}));
    EXPECT_EQ(device()->video_info->mode_switching, 0);
    EXPECT_EQ(host_call("get_filter_mode", {0}), 2);
    EXPECT_EQ(host_call("get_filter_mode", {1}), 1);
    EXPECT_EQ(host_call("get_filter_mode", {2}), 64);
    EXPECT_EQ(device()->get_filter_scale_flag(), 1);
    EXPECT_EQ(device()->screen_graphic->width, 64) << "the back buffer keeps the mode size";
}

// The first set_filter_mode on an unscaled 16-bit mode creates a 128 x 96 offscreen surface;
// switching to type 2 keeps the factor, so no platform call is logged.
TEST_F(ModeFunctions, FilterModeDoublesOnceThenOnlyReselects)
{
    window_of(128, 96);
    host_call("set_mode", {64, 48, 16});
    graphic* screen = device()->screen_graphic;
    platform_clear_call_log();
    EXPECT_EQ(host_call("set_filter_mode", {1}), 1);
    EXPECT_NE(std::string(platform_call_log()).find("CreateSurface offscreen 128x96"), std::string::npos);
    EXPECT_EQ(device()->screen_graphic, screen) << "the graphics are kept";
    platform_clear_call_log();
    EXPECT_EQ(host_call("set_filter_mode", {2}), 1);
    EXPECT_EQ(std::string(platform_call_log()), "") << "the same size: only the kernels change";
    // The second argument sets the scanline flags without changing the type; a third argument sets
    // the effect, where 15 is accepted and 16 refused.
    EXPECT_EQ(host_call("set_filter_mode", {0, 0x20}), 1);
    EXPECT_EQ(host_call("get_filter_mode", {2}), 32);
    EXPECT_EQ(host_call("get_filter_mode", {1}), 0) << "the type stays";
    EXPECT_EQ(host_call("set_filter_mode", {0, 0, 16}), MIN_INT);
    EXPECT_EQ(host_call("set_filter_mode", {3}), MIN_INT);
    EXPECT_EQ(host_call("set_filter_mode", {0, 0, 15}), 1);
    EXPECT_EQ(info("mode_filter_fxtype"), 15);
    EXPECT_EQ(host_call("get_filter_mode", {4}), MIN_INT);
    host_run_frames(2); // an effect without kernels of its own presents as effect 0
    EXPECT_GT(platform_ddraw_frame_count(), 0);
}

// In full screen with buffer flipping, turning a filter on changes the buffer behaviour from 0x800
// to 0x400.
TEST_F(ModeFunctions, FilterInFullScreenFlipTurnsToCopy)
{
    host_call("set_mode", {64, 48, 16, constant("mode_fullscreen") | constant("mode_bufferflip")});
    EXPECT_EQ(info("mode_bufferbehaviour"), 0x800);
    EXPECT_EQ(host_call("set_filter_mode", {1}), 1);
    EXPECT_EQ(info("mode_bufferbehaviour"), 0x400);
}

TEST_F(ModeFunctions, ChangeModeSwitchesOnlyWhatDiffers)
{
    // change_mode returns 0 when nothing differs and 1 when it switches.
    EXPECT_EQ(host_call("change_mode", {constant("mode_window")}), 0);
    EXPECT_EQ(host_call("change_mode", {constant("mode_window") | constant("mode_fullscreen")}), 1)
        << "a flag in force passes on to the other";
    EXPECT_EQ(info("mode_programtype"), 2);
    EXPECT_EQ(host_call("change_mode", {constant("mode_bufferflip")}), 1);
    EXPECT_EQ(info("mode_bufferbehaviour"), 0x800);
    // 0x1000 together with 0x2000 leaves vsync 0, while 0x2000 alone turns it on; both return 0.
    EXPECT_EQ(host_call("change_mode", {0x1000 | 0x2000}), 0);
    EXPECT_EQ(global("vsync"), 0);
    EXPECT_EQ(host_call("change_mode", {0x2000}), 0);
    EXPECT_EQ(global("vsync"), 1);
    // A negative second argument is refused.
    EXPECT_EQ(host_call("change_mode", {0, -1}), MIN_INT);
}

TEST_F(ModeFunctions, FrameRatesAreClamped)
{
    const struct {
        int32_t fps, jump, expected_fps, expected_jump;
    } rates[] = {{0, 0, 0, 0}, {5000, 500, 1000, 100}, {-5, -1, 1, 0}, {24, 2, 24, 2}};
    for (const auto& r : rates) {
        EXPECT_EQ(host_call("set_fps", {r.fps, r.jump}), 1);
        int32_t fps = -1, jump = -1;
        ASSERT_TRUE(host_frame_rate(&fps, &jump));
        EXPECT_EQ(fps, r.expected_fps);
        EXPECT_EQ(jump, r.expected_jump);
    }
}

// The CPU reports no MMX before start, so the default render mode is 1.
class NoMmx : public ModeFunctions {
protected:
    void before_start() override { platform_override_cpu_mmx(0); }
};

TEST_F(NoMmx, RenderModeTwoIsRefusedQuietly)
{
    // set_render_mode 2 is accepted and raises hook 24 like mode 1, but the mode stays 1.
    EXPECT_EQ(host_call("get_render_mode", {0}), 1);
    host_raised_hooks().clear();
    EXPECT_EQ(host_call("set_render_mode", {1}), 1);
    EXPECT_EQ(host_call("set_render_mode", {2}), 1);
    EXPECT_EQ(host_call("get_render_mode", {0}), 1) << "no MMX: the mode stays";
    EXPECT_EQ(host_raised_hooks(), (std::vector<int32_t>{24, 24}));
    // Render mode 3, and 3 as the second argument, are refused.
    EXPECT_EQ(host_call("set_render_mode", {3}), MIN_INT);
    EXPECT_EQ(host_call("set_render_mode", {1, 3}), MIN_INT);
    EXPECT_EQ(host_call("get_render_mode", {1}), 0);
    EXPECT_EQ(host_call("get_render_mode", {2}), MIN_INT);
}

TEST_F(ModeFunctions, ModeExistsAndInfo)
{
    // mode_exists matches width, height, depth and an optional rate against the platform's mode
    // list; 24 bits and 65 x 48 are absent.
    EXPECT_EQ(host_call("mode_exists", {64, 48, 16}), 1);
    EXPECT_EQ(host_call("mode_exists", {64, 48, 16, 60}), 1);
    EXPECT_EQ(host_call("mode_exists", {64, 48, 16, 75}), 0);
    EXPECT_EQ(host_call("mode_exists", {64, 48, 24}), 0);
    EXPECT_EQ(host_call("mode_exists", {65, 48, 8}), 0);
    host_call("set_mode", {64, 48, 8, 1, 1, 0});
    EXPECT_EQ(info("mode_vsync"), 1) << "selector 10 gives the filter scale";
    EXPECT_EQ(info("mode_filter_scaletype"), 1);
    // Selectors 0 and 15 lie outside the accepted range.
    EXPECT_EQ(host_call("mode_info", {0}), MIN_INT);
    EXPECT_EQ(host_call("mode_info", {15}), MIN_INT);
}

// Platform modes are installed before start, so start-up fills the script tables from them.
class ModeTables : public VideoHost {
protected:
    std::vector<platform_display_mode> modes;
    void before_start() override
    {
        // Five 8-bit entries, unsorted and repeating sizes, give three distinct 8-bit sizes.
        modes = {{640, 480, 8, 75}, {320, 200, 8, 60},  {640, 480, 8, 60},  {1600, 900, 8, 60},
                 {320, 200, 8, 50}, {800, 600, 32, 60}, {1600, 900, 16, 70}};
        platform_ddraw_set_modes(modes.data(), (int32_t)modes.size());
    }
    // Reads element k of a script global table, stride counted in 32-bit words.
    static int32_t element(const char* member, int32_t k, int32_t stride)
    {
        return *host_mem(host_global_offset(member) + k * stride);
    }
};

TEST_F(ModeTables, FilledFromTheEightBitModesInKeyOrder)
{
    EXPECT_EQ(global("num_video_modes"), 3);
    // Tables come out ordered by key, and each key is width * 1000 + height: 320 x 200 gives
    // 320200.
    const int32_t expected[3][3] = {{320, 200, 320200}, {640, 480, 640480}, {1600, 900, 1600900}};
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(element("video_modes.width", k, 4), expected[k][0]);
        EXPECT_EQ(element("video_modes.wide", k, 4), expected[k][0]);
        EXPECT_EQ(element("video_modes.height", k, 4), expected[k][1]);
        EXPECT_EQ(element("video_modes.mode", k, 4), expected[k][2]);
    }
    EXPECT_EQ(global("num_video_rates"), 2);
    // Only two rates are listed, 60 before 75.
    EXPECT_EQ(element("video_rates.rate", 0, 1), 60);
    EXPECT_EQ(element("video_rates.rate", 1, 1), 75);
    EXPECT_EQ(global("num_video_bits"), 3);
    EXPECT_EQ(element("video_bits.bpp", 2, 1), 32);

    // The key of an offered mode names that mode.
    EXPECT_EQ(host_call("set_mode", {1600900}), 1);
    EXPECT_EQ(host_call("mode_info", {constant("mode_width")}), 1600);
    EXPECT_EQ(host_call("mode_info", {constant("mode_height")}), 900);
}

class NoEightBitModes : public ModeTables {
protected:
    void before_start() override
    {
        modes = {{640, 480, 16, 60}, {640, 480, 32, 60}};
        platform_ddraw_set_modes(modes.data(), (int32_t)modes.size());
    }
};

TEST_F(NoEightBitModes, LeaveTheEightBitTablesEmpty)
{
    // Without 8-bit modes the mode and rate tables stay at 0 entries, while the bits table still
    // lists 0 then 16.
    EXPECT_EQ(global("num_video_modes"), 0);
    EXPECT_EQ(global("num_video_rates"), 0);
    EXPECT_EQ(global("num_video_bits"), 2);
    EXPECT_EQ(element("video_bits.bpp", 0, 1), 0);
    EXPECT_EQ(element("video_bits.bpp", 1, 1), 16);
}

} // namespace
