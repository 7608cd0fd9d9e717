// The video device against the display stand-in's call log: the windowed
// and full-screen set-ups, lost surfaces and busy presents, the failure
// reports (debug file, message box, end of the program), audio and input
// around a mode change.
#include <algorithm>
#include <string>
#include <vector>

#include "video_host.h"
#include "trv/input_callbacks.h"
#include "trv/sound_pause.h"

namespace {

using Calls = std::vector<std::string>;

class VideoDevice : public VideoHost {
protected:
    // Pure red in the first pixel of a 32-bit back buffer reaches the top
    // left of the shown frame.
    void expect_red_corner_shown()
    {
        // Assumes the current screen graphic is 32-bit.
        uint32_t* pixels = static_cast<uint32_t*>(device()->screen_graphic->pixels);
        pixels[0] = 0x00FF0000;
        set_global("restore_type", -1); // keep it on the back buffer
        // One frame presents the back buffer. frame() then returns the shown picture as RGB bytes,
        // the first three being its top-left pixel.
        host_run_frames(1);
        const std::vector<uint8_t> rgb = frame();
        ASSERT_FALSE(rgb.empty());
        EXPECT_EQ(rgb[0], 255);
        EXPECT_EQ(rgb[1], 0);
        EXPECT_EQ(rgb[2], 0);
    }
};

TEST_F(VideoDevice, WindowedSetUpReplacesTheSurfacesAndPresentsByBlit)
{
    window_of(64, 48);
    EXPECT_EQ(host_call("set_mode", {64, 48, 32, constant("mode_window")}), 1);
    // Exact order: the old back, primary and clipper go before new ones are made. The clipper is
    // released right after SetClipper, and the back buffer is then filled with 0 and locked once.
    EXPECT_EQ(take_calls(), (Calls{
                                "ddraw Release back",
                                "ddraw Release primary",
                                "ddraw Release clipper",
                                "ddraw CreateSurface primary video",
                                "ddraw CreateSurface offscreen 64x48 video",
                                "ddraw CreateClipper",
                                "ddraw SetHWnd",
                                "ddraw SetClipper primary",
                                "ddraw Release clipper",
                                "ddraw Blt fill back 0",
                                "ddraw Lock back",
                                "ddraw Unlock back",
                            }));
    host_run_frames(1);
    // A windowed frame locks and unlocks the back buffer, then blits it to the primary.
    EXPECT_EQ(take_calls(), (Calls{"ddraw Lock back", "ddraw Unlock back", "ddraw Blt back->primary"}));
    int32_t w, h;
    frame(&w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // The window is centred on the 1920-wide desktop: (1920 - 64) / 2 = 928.
    EXPECT_EQ(device()->video_info->x, (1920 - 64) / 2);

    // With vsync set, the wait for the vertical blank comes between the unlock and the blit.
    set_global("vsync", 1);
    host_run_frames(1);
    EXPECT_EQ(take_calls(),
              (Calls{"ddraw Lock back", "ddraw Unlock back", "ddraw WaitForVerticalBlank", "ddraw Blt back->primary"}));
}

TEST_F(VideoDevice, FullScreenCopyThenFlipOnTheSameDisplayMode)
{
    const int32_t full = constant("mode_fullscreen");
    EXPECT_EQ(host_call("set_mode", {64, 48, 8, full}), 1);
    // Full screen at 8 bits: cooperative level and display mode come first, then the surfaces,
    // then a palette set on both primary and back.
    EXPECT_EQ(take_calls(), (Calls{
                                "ddraw SetCooperativeLevel 0x53",
                                "ddraw SetDisplayMode 64x48x8 0",
                                "ddraw Release primary",
                                "ddraw Release clipper",
                                "ddraw CreateSurface primary video",
                                "ddraw Release back",
                                "ddraw CreateSurface offscreen 64x48 video",
                                "ddraw CreatePalette",
                                "ddraw SetPalette primary",
                                "ddraw SetPalette back",
                                "ddraw Blt fill back 0",
                                "ddraw Lock back",
                                "ddraw Unlock back",
                            }));
    host_run_frames(1);
    // A copy-mode full-screen frame presents with BltFast at (0, 0).
    EXPECT_EQ(take_calls(), (Calls{"ddraw Lock back", "ddraw Unlock back", "ddraw BltFast back->primary 0 0"}));

    // Flip on the same display mode: the copy primary has no back buffer, so
    // the primary is made again as a flip chain.
    EXPECT_EQ(host_call("set_mode", {64, 48, 8, full | constant("mode_bufferflip")}), 1);
    // Only the presence of the flip-chain creation and of the fetch of its attached surface is
    // checked, not their order.
    const Calls flip_setup = take_calls();
    EXPECT_NE(std::find(flip_setup.begin(), flip_setup.end(), "ddraw CreateSurface primary flip video"),
              flip_setup.end());
    EXPECT_NE(std::find(flip_setup.begin(), flip_setup.end(), "ddraw GetAttachedSurface primary"), flip_setup.end());
    host_run_frames(1);
    // Flip mode draws into the attached back buffer and flips instead of copying.
    EXPECT_EQ(take_calls(), (Calls{"ddraw Lock backbuffer", "ddraw Unlock backbuffer", "ddraw Flip primary"}));

    // The same mode again keeps the display mode and the chain.
    EXPECT_EQ(host_call("set_mode", {64, 48, 8, full | constant("mode_bufferflip")}), 1);
    const Calls kept = take_calls();
    // Setting the current mode again begins by filling the primary with 0 and leaves the display
    // mode alone.
    EXPECT_EQ(kept.front(), "ddraw Blt fill primary 0");
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "ddraw SetDisplayMode 64x48x8 0"), 0);
    // No fatal error and no termination across the three set-ups.
    EXPECT_TRUE(host_fatal_errors().empty());
    EXPECT_FALSE(host_terminated(nullptr));
}

// A new depth at the same size needs a display mode of that depth: the
// surfaces of the old one cannot hold the new screen's pixels.
TEST_F(VideoDevice, FullScreenDepthChangeSetsTheDisplayModeAgain)
{
    const int32_t full = constant("mode_fullscreen");
    EXPECT_EQ(host_call("set_mode", {64, 48, 8, full}), 1);
    host_run_frames(1);
    // Drops the 8-bit mode's log, so only the depth change's calls are counted.
    take_calls();
    EXPECT_EQ(host_call("set_mode", {64, 48, 32, full}), 1);
    const Calls calls = take_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ddraw SetDisplayMode 64x48x32 0"), 1);
    settle();
    // The red corner shows that a 32-bit picture reaches the screen after the change.
    expect_red_corner_shown();
}

TEST_F(VideoDevice, NearestLargerModeCentresThePicture)
{
    host_run_frames(1);
    // 48 x 40 is shown in a 64 x 48 display mode, which mode_info reports as virtual.
    EXPECT_EQ(host_call("set_mode", {48, 40, 16, constant("mode_fullscreen")}), 1);
    EXPECT_EQ(host_call("mode_info", {constant("mode_isvirtual")}), 1);
    EXPECT_EQ(host_call("mode_info", {constant("mode_realwidth")}), 64);
    EXPECT_EQ(host_call("mode_info", {constant("mode_realheight")}), 48);
    take_calls();
    host_run_frames(1);
    // The picture is centred: ((64 - 48) / 2, (48 - 40) / 2) = (8, 4).
    EXPECT_EQ(take_calls().back(), "ddraw BltFast back->primary 8 4");
}

TEST_F(VideoDevice, LostSurfaceCostsOneFrame)
{
    window_of(64, 48);
    host_call("set_mode", {64, 48, 16});
    settle();
    uint16_t* pixels = static_cast<uint16_t*>(device()->screen_graphic->pixels);
    // A varied picture (i * 37 per pixel), so a partial or misplaced present would differ from the
    // reference.
    for (int32_t i = 0; i < device()->screen_graphic->pixel_count; ++i)
        pixels[i] = (uint16_t)(i * 37);
    set_global("restore_type", -1); // the picture stays on the back buffer
    set_global("dump_type", 0);     // and only spans would be presented
    host_run_frames(2);
    const std::vector<uint8_t> picture = frame();
    // After two frames, the shown picture and the frame count become the reference.
    const int32_t shown = platform_ddraw_frame_count();

    platform_ddraw_lose_surface(1); // the back surface: its lock fails, then the blit
    take_calls();
    host_run_frames(1);
    // The failed lock ends the frame's drawing and the blit fails too; primary and back are then
    // restored, in that order.
    EXPECT_EQ(take_calls(),
              (Calls{"ddraw Lock back", "ddraw Blt back->primary", "ddraw Restore primary", "ddraw Restore back"}));
    // Nothing is shown on the frame of the loss.
    EXPECT_EQ(platform_ddraw_frame_count(), shown);
    host_run_frames(1);
    EXPECT_EQ(platform_ddraw_frame_count(), shown + 1);
    EXPECT_EQ(frame(), picture) << "the restored surface is presented whole";
}

TEST_F(VideoDevice, BusyDisplayIsAskedAgain)
{
    host_run_frames(1);
    platform_ddraw_set_still_drawing(3);
    take_calls();
    const int32_t shown = platform_ddraw_frame_count();
    host_run_frames(1);
    const Calls calls = take_calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ddraw Blt back->primary"), 4);
    EXPECT_EQ(platform_ddraw_frame_count(), shown + 1);
}

// A sound module and an input module that record what they were asked.
std::vector<std::string> device_calls;
// Recording callbacks append to device_calls; the pause hook returns 0 and the input ones return
// 1.
int32_t record_pause(int32_t paused)
{
    device_calls.push_back("pause " + std::to_string(paused));
    return 0;
}
int32_t record_reset()
{
    device_calls.push_back("reset input");
    return 1;
}
int32_t record_cursor(int32_t centre)
{
    device_calls.push_back("cursor " + std::to_string(centre));
    return 1;
}

TEST_F(VideoDevice, AudioPausedAroundChangeModeAndInputResetAfter)
{
    // The hooks are locals of this test and are unhooked at its end.
    sound_pause_hook sound = {record_pause, host_ctx()};
    input_callbacks input = {};
    input.reset_input_cooperation = record_reset;
    input.place_os_cursor = record_cursor;
    host_ctx()->sound_pause = &sound;
    host_ctx()->input = &input;
    device_calls.clear();

    EXPECT_EQ(host_call("set_mode", {64, 48, 16}), 1); // windowed, during start-up
    // A windowed set-up at start-up resets input but neither pauses sound nor places the cursor.
    EXPECT_EQ(device_calls, (std::vector<std::string>{"reset input"}));
    host_run_frames(1);
    device_calls.clear();
    EXPECT_EQ(host_call("change_mode", {constant("mode_fullscreen")}), 1);
    // A switch to full screen pauses sound, resets input, places the cursor with 0, then resumes
    // sound.
    EXPECT_EQ(device_calls, (std::vector<std::string>{"pause 1", "reset input", "cursor 0", "pause 0"}));
    EXPECT_EQ(host_ctx()->services->fullscreen, 1);
    device_calls.clear();
    EXPECT_EQ(host_call("set_mode", {64, 48, 16, constant("mode_window")}), 1);
    // Back in a window, the cursor is placed with 1, and set_mode brings no pause.
    EXPECT_EQ(device_calls, (std::vector<std::string>{"reset input", "cursor 1"}));

    // Audio comes back even when the set-up fails.
    platform_fail_call("SetCooperativeLevel", DDERR_GENERIC, 1);
    device_calls.clear();
    EXPECT_EQ(host_call("change_mode", {constant("mode_fullscreen")}), 0);
    // When the set-up fails, sound is still paused and resumed, but input is neither reset nor the
    // cursor placed.
    EXPECT_EQ(device_calls, (std::vector<std::string>{"pause 1", "pause 0"}));
    // Unhooks the locals before they go out of scope.
    host_ctx()->sound_pause = nullptr;
    host_ctx()->input = nullptr;
}

TEST_F(VideoDevice, ChangeModeKeepsThePictureAndPresentsItWhole)
{
    window_of(64, 48);
    host_call("set_mode", {64, 48, 32});
    settle();
    graphic* screen = device()->screen_graphic;
    uint32_t* pixels = static_cast<uint32_t*>(screen->pixels);
    // A distinct value per pixel, so the two frames can be compared byte for byte.
    for (int32_t i = 0; i < screen->pixel_count; ++i)
        pixels[i] = 0x00102030u + (uint32_t)i;
    set_global("restore_type", -1); // keep what is drawn on the back buffer
    host_run_frames(1);
    const std::vector<uint8_t> windowed = frame();
    // Clears the hook log, so only hooks raised by the mode change would show.
    host_raised_hooks().clear();
    EXPECT_EQ(host_call("change_mode", {constant("mode_fullscreen")}), 1);
    // The same screen graphic survives the change, so the drawn picture is kept.
    EXPECT_EQ(device()->screen_graphic, screen);
    EXPECT_TRUE(host_raised_hooks().empty());
    host_run_frames(1);
    // The full-screen frame equals the windowed one, so the picture was presented whole.
    EXPECT_EQ(frame(), windowed);
    EXPECT_EQ(host_call("change_mode", {constant("mode_fullscreen")}), 0) << "nothing changed";
}

struct failure_row {
    const char* method;
    int32_t code;
    int32_t nth;
    bool full_screen;
    const char* text;
};

TEST_F(VideoDevice, FailuresAreReportedAndEndTheProgram)
{
    const failure_row rows[] = {
        // clang-format off
        {"SetCooperativeLevel", DDERR_GENERIC, 1, true, "GRAPHICS2D: SetCooperativeLevel (FULLSCREEN): Undefined error!"},
        {"SetDisplayMode", DDERR_INVALIDPARAMS, 1, true, "GRAPHICS2D: SetDisplayMode (FULLSCREEN): Invalid parameters"},
        {"CreateSurface", DDERR_OUTOFMEMORY, 0, false,
         "GRAPHICS2D: CreateSurface (WINDOWED: FRONT - SYSTEMMEMORY): Out of memory"},
        {"CreateSurface", DDERR_OUTOFMEMORY, 0, true,
         "GRAPHICS2D: CreateSurface (FULLSCREEN: FRONT - SYSTEMMEMORY): Out of memory"},
        {"CreateClipper", DDERR_OUTOFMEMORY, 1, false, "GRAPHICS2D: CreateClipper: Out of memory"},
        {"SetHWnd", (int32_t)0x8876023B, 1, false, "GRAPHICS2D: SetHWnd: Window handle already set"},
        {"CreatePalette", (int32_t)0x12345, 1, true, "CreatePalette: Unknown DirectDraw error: 0x12345"},
        {"Lock", DDERR_SURFACELOST, 0, false, "GRAPHICS2D: Lock: Surface was lost"},
        // clang-format on
    };
    for (const failure_row& r : rows) {
        SCOPED_TRACE(std::string(r.method) + (r.full_screen ? " full screen" : " windowed"));
        // Each case starts from the same 64 x 48 windowed mode with the full-screen flag off.
        host_call("set_mode", {64, 48, 8, constant("mode_window")});
        host_ctx()->services->fullscreen = 0;
        platform_clear_message_log();
        platform_clear_failures();
        platform_fail_call(r.method, r.code, r.nth);
        EXPECT_EQ(host_call("set_mode", {128, 96, 8, constant(r.full_screen ? "mode_fullscreen" : "mode_window")}), 0);
        // Clears the failure before any further host call.
        platform_clear_failures();
        int32_t code = 0;
        EXPECT_TRUE(host_terminated(&code));
        // The program ends with the display error code itself.
        EXPECT_EQ(code, r.code);
        EXPECT_EQ(std::string(platform_message_log()), std::string("TARVO: Critical Error: ") + r.text + "\n");
        // The debug file lists the asked width, height and depth, then the real size, then the
        // same text as the message box.
        EXPECT_EQ(file_text("=== Tarvo_DDraw_DEBUG ===.txt"),
                  std::string("WIDTH......: 128\nHEIGHT.....: 96\nDEPTH......: 8\n\nREAL WIDTH.: ") +
                      std::to_string(device()->video_info->realwidth) + "\nREAL HEIGHT: " +
                      std::to_string(host_call("mode_info", {constant("mode_realheight")})) + "\n" + r.text + "\n");
    }
}

TEST_F(VideoDevice, LockRetriesEndAfterAHundred)
{
    // Every Lock fails with a lost surface.
    platform_fail_call("Lock", DDERR_SURFACELOST, 0);
    EXPECT_EQ(host_call("set_mode", {64, 48, 16}), 0);
    platform_clear_failures();
    const Calls calls = take_calls();
    // Each of the 100 lock attempts is paired with a restore before set_mode gives up with 0.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ddraw Lock back"), 100);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ddraw Restore back"), 100);
}

TEST_F(VideoDevice, UnsupportedModeHasItsOwnMessage)
{
    platform_fail_call("SetDisplayMode", DDERR_UNSUPPORTED, 1);
    EXPECT_EQ(host_call("set_mode", {64, 48, 8, constant("mode_fullscreen")}), 0);
    // The message box names the unsupported mode, while the debug file keeps the method's own
    // error text.
    EXPECT_EQ(std::string(platform_message_log()),
              "TARVO: Critical Error: GRAPHICS2D: Unsupported requests Video Mode\n");
    const std::string debug = file_text("=== Tarvo_DDraw_DEBUG ===.txt");
    EXPECT_NE(debug.find("GRAPHICS2D: SetDisplayMode (FULLSCREEN): Operation not supported\n"), std::string::npos);
}

TEST_F(VideoDevice, BackSurfaceMovesToSystemMemoryWhenVideoMemoryIsFull)
{
    platform_fail_call("CreateSurface", DDERR_OUTOFVIDEOMEMORY, 2); // the back surface in video memory
    EXPECT_EQ(host_call("set_mode", {64, 48, 16}), 1);
    const Calls calls = take_calls();
    // Skips the three Release calls. After the back surface fails in video memory, the primary is
    // released and both surfaces are made again in system memory.
    const Calls creation(calls.begin() + 3, calls.begin() + 8);
    EXPECT_EQ(creation, (Calls{"ddraw CreateSurface primary video", "ddraw CreateSurface offscreen 64x48 video",
                               "ddraw Release primary", "ddraw CreateSurface primary system",
                               "ddraw CreateSurface offscreen 64x48 system"}));
    EXPECT_FALSE(host_terminated(nullptr));
}

TEST_F(VideoDevice, DeepModeOnAShallowDesktopIsReportedAndStillPresented)
{
    platform_ddraw_set_desktop(1920, 1080, 16);
    host_ctx()->services->desktop_depth = 16;
    window_of(64, 48);
    EXPECT_EQ(host_call("set_mode", {64, 48, 32}), 1);
    settle();
    // A 32-bit window on that desktop is reported as a fatal error, yet set_mode returns 1.
    EXPECT_EQ(host_fatal_errors(),
              (std::vector<std::string>{
                  "The desktop DEPTH (16Bits) is too low to support the program DEPTH (32Bits) in WINDOWED MODE"}));
    expect_red_corner_shown(); // through a 16-bit surface
}

TEST_F(VideoDevice, ExitReleasesEverything)
{
    // Full-screen flip mode and two frames, so surfaces, palette and library are all in use before
    // the stop.
    host_call("set_mode", {64, 48, 8, constant("mode_fullscreen") | constant("mode_bufferflip")});
    host_run_frames(2);
    host_stop();
    // Stopping releases every display object and drops every library reference.
    EXPECT_EQ(platform_ddraw_live_objects(), 0);
    EXPECT_EQ(platform_library_references("DDRAW.DLL"), 0);
}

class VideoStartFailure : public VideoHost {
protected:
    // Fails the first DirectDrawCreate before the host starts.
    void before_start() override { platform_fail_call("DirectDrawCreate", DDERR_OUTOFMEMORY, 1); }
};

TEST_F(VideoStartFailure, CreationFailureIsReported)
{
    int32_t code = 0;
    // The creation failure ends the program with the same code.
    EXPECT_TRUE(host_terminated(&code));
    EXPECT_EQ(code, DDERR_OUTOFMEMORY);
    EXPECT_NE(file_text("=== Tarvo_DDraw_DEBUG ===.txt").find("GRAPHICS2D: DirecDrawCreate: Out of memory"),
              std::string::npos);
    host_run_frames(2); // no device: frames still run
    // Without a device, set_mode fails with 0.
    EXPECT_EQ(host_call("set_mode", {64, 48, 8}), 0);
}

class VideoLibraryMissing : public VideoHost {
protected:
    // Makes DDRAW.DLL unavailable before start.
    void before_start() override { platform_set_library_missing("DDRAW.DLL", 1); }
};

TEST_F(VideoLibraryMissing, IsAFatalErrorAndTheModuleGoesOn)
{
    EXPECT_EQ(host_fatal_errors(), (std::vector<std::string>{"DDRAW.DLL load error, reinstall DirectX!"}));
    host_run_frames(2);
    // mode_info still answers, giving a width of 320.
    EXPECT_EQ(host_call("mode_info", {constant("mode_width")}), 320);
}

} // namespace
