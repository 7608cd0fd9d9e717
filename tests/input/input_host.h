// The input module in the stand-in host after the process-control and
// graphics modules, as a game loads them, on a headless display and the
// scripted input devices. A test sets up its devices in before_start.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ddraw_control.h"
#include "dinput_api.h"
#include "dinput_control.h"
#include "graphics/graphics_host.h"
#include "platform.h"
#include "support/scratch_folder.h"
#include "trv/input_callbacks.h"

class InputHost : public GraphicsHost {
protected:
    scratch_folder scratch;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(scratch.enter("trv-input"));
        platform_reset();
        platform_ddraw_reset();
        platform_dinput_reset();
        std::vector<platform_display_mode> modes;
        for (int32_t bpp : {8, 16, 32}) {
            modes.push_back({64, 48, bpp, 60});
            modes.push_back({320, 200, bpp, 60});
        }
        platform_ddraw_set_modes(modes.data(), (int32_t)modes.size());
        before_start();
        ASSERT_TRUE(host_start({"stdmain", "graphics2D", "input"}));
        platform_clear_call_log();
    }

    void TearDown() override
    {
        HostTest::TearDown();
        platform_reset();
        platform_ddraw_reset();
        platform_dinput_reset();
        scratch.leave();
    }

    virtual void before_start() {}

    // Starts the modules again on devices that prepare() sets up.
    void restart(void (*prepare)(void))
    {
        host_stop();
        platform_reset();
        platform_dinput_reset();
        if (prepare)
            prepare();
        ASSERT_TRUE(host_start({"stdmain", "graphics2D", "input"}));
    }

    static int32_t constant(const char* name)
    {
        int32_t value = 0;
        EXPECT_TRUE(host_constant(name, &value)) << name;
        return value;
    }

    static input_callbacks* callbacks() { return host_ctx()->input; }

    static int32_t& mouse(const char* member)
    {
        return *host_mem(host_global_offset((std::string("mouse.") + member).c_str()));
    }

    // Element i of joy, member k (0 left .. 3 down, 4 + n button n + 1).
    static int32_t& joy(int32_t i, int32_t k) { return *host_mem(host_global_offset("joy.left") + i * 36 + k); }

    // The call-log lines that contain text, in order.
    static std::vector<std::string> calls_with(const std::string& text)
    {
        std::vector<std::string> lines;
        std::string log = platform_call_log(), line;
        for (char c : log) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
            line.clear();
        }
        return lines;
    }

    static platform_point cursor()
    {
        platform_point p = {0, 0};
        platform_get_cursor_pos(&p);
        return p;
    }
};
