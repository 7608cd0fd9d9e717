// The graphics module in the stand-in host on a display the test configures
// first (desktop, display modes, pitch padding), run in a scratch folder so
// that the debug file of a failure lands there.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ddraw_api.h"
#include "ddraw_control.h"
#include "graphics/graphics_host.h"
#include "platform.h"
#include "support/scratch_folder.h"

class VideoHost : public GraphicsHost {
protected:
    scratch_folder scratch;

    // Small modes at every depth, plus a larger one for nearest-mode tests.
    static std::vector<platform_display_mode> small_modes()
    {
        std::vector<platform_display_mode> modes;
        for (int32_t bpp : {8, 16, 32}) {
            modes.push_back({64, 48, bpp, 60});
            modes.push_back({128, 96, bpp, 60});
            modes.push_back({320, 200, bpp, 60});
        }
        return modes;
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(scratch.enter("trv-video"));
        platform_reset();
        platform_ddraw_reset();
        platform_ddraw_set_desktop(1920, 1080, 32);
        std::vector<platform_display_mode> modes = small_modes();
        platform_ddraw_set_modes(modes.data(), (int32_t)modes.size());
        before_start();
        ASSERT_TRUE(host_start_list(modules()));
        platform_clear_call_log();
        platform_clear_message_log();
    }

    void TearDown() override
    {
        HostTest::TearDown();
        platform_reset();
        platform_ddraw_reset();
        scratch.leave();
    }

    // What a test needs before the module starts.
    virtual void before_start() {}

    // The modules loaded, in the host's order.
    virtual std::vector<std::string> modules() const { return {"stdmain", "graphics2D"}; }

    static int32_t constant(const char* name)
    {
        int32_t value = 0;
        EXPECT_TRUE(host_constant(name, &value)) << name;
        return value;
    }

    // The windowed picture is the window's rectangle: keep it the display size.
    static void window_of(int32_t width, int32_t height) { host_set_window_size(width, height); }

    // Runs frames until the fade that follows a mode change has ended, so
    // that the picture on the back buffer is no longer rewritten.
    static void settle()
    {
        for (int32_t k = 0; k < 40 && global("fading") != 0; ++k)
            host_run_frames(1);
        ASSERT_EQ(global("fading"), 0);
    }

    // The lines of the call log since the last clear (palette uploads of a
    // running fade left out), and clears it.
    static std::vector<std::string> take_calls()
    {
        std::vector<std::string> lines;
        std::string log = platform_call_log(), line;
        for (char c : log) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line != "ddraw SetEntries")
                lines.push_back(line);
            line.clear();
        }
        platform_clear_call_log();
        return lines;
    }

    static std::string file_text(const char* path)
    {
        FILE* f = fopen(path, "rb");
        if (!f)
            return "(missing)";
        std::string text;
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        fclose(f);
        return text;
    }

    // The last frame shown, as packed RGB.
    static std::vector<uint8_t> frame(int32_t* width = nullptr, int32_t* height = nullptr)
    {
        int32_t w = 0, h = 0;
        const uint8_t* rgb = platform_ddraw_frame(&w, &h);
        if (width)
            *width = w;
        if (height)
            *height = h;
        return rgb ? std::vector<uint8_t>(rgb, rgb + (size_t)w * h * 3) : std::vector<uint8_t>();
    }
};
