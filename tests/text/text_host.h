// The text module in the stand-in host after the process-control and
// graphics modules, on a headless display with small modes at every depth,
// run in a scratch folder where the FNT fixtures are written.
#pragma once

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ddraw_api.h"
#include "ddraw_control.h"
#include "host/host_fixture.h"
#include "platform.h"
#include "support/python_model.h"
#include "support/scratch_folder.h"
#include "trv/graphics_device.h"

class TextHost : public HostTest {
public:
    static constexpr int32_t MODE_WIDTH = 64, MODE_HEIGHT = 48;

protected:
    scratch_folder scratch;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(scratch.enter("trv-text"));
        platform_reset();
        platform_ddraw_reset();
        platform_ddraw_set_desktop(1920, 1080, 32);
        std::vector<platform_display_mode> modes;
        for (int32_t bpp : {8, 16, 32})
            modes.push_back({MODE_WIDTH, MODE_HEIGHT, bpp, 60});
        platform_ddraw_set_modes(modes.data(), (int32_t)modes.size());
        ASSERT_TRUE(host_start({"stdmain", "graphics2D", "text2D"}));
    }

    void TearDown() override
    {
        HostTest::TearDown();
        platform_reset();
        platform_ddraw_reset();
        scratch.leave();
    }

    static graphics_device_table* device() { return host_ctx()->graphics; }
    static int32_t global(const char* name) { return *host_mem(host_global_offset(name)); }
    static void set_global(const char* name, int32_t value) { *host_mem(host_global_offset(name)) = value; }

    // A windowed mode of the test size at a depth, with its fade run out.
    static void set_mode(int32_t depth)
    {
        host_set_window_size(MODE_WIDTH, MODE_HEIGHT);
        ASSERT_EQ(host_call("set_mode", {MODE_WIDTH, MODE_HEIGHT, depth, 1, 0, 0}), 1);
        for (int32_t k = 0; k < 40 && global("fading") != 0; ++k)
            host_run_frames(1);
        ASSERT_EQ(global("fading"), 0);
    }

    // The run-time errors recorded since the last call, cleared.
    static std::string take_error()
    {
        auto& errors = host_errors();
        std::string text;
        for (const host_error& e : errors)
            text += (text.empty() ? "" : "; ") + std::to_string(e.code) + " " + e.function + " " +
                    std::to_string(e.position) + " " + (e.is_file_name ? e.file_name : std::to_string(e.value));
        errors.clear();
        return text;
    }

    // Writes an FNT fixture from the misc-fixed fonts; options as
    // fnt_fixture.py takes them. Returns its file name.
    std::string make_fnt(const std::string& name, const std::string& options = "")
    {
        python_model_lines("tests/text/fnt_fixture.py",
                           "write " + scratch.path + "/" + name + " " + options + " && echo written");
        return name;
    }

    // The fixture's model of a string: width, height and palette indexes.
    struct picture {
        int32_t width = 0, height = 0;
        std::vector<uint8_t> index; // row-major
    };
    static picture model_text(const std::string& text, const std::string& options = "")
    {
        std::vector<std::string> lines =
            python_model_lines("tests/text/fnt_fixture.py", "render '" + text + "' " + options);
        picture p;
        if (lines.empty() || sscanf(lines[0].c_str(), "%d %d", &p.width, &p.height) != 2)
            return p;
        for (int32_t y = 0; y < p.height && y + 1 < (int32_t)lines.size(); ++y)
            for (int32_t x = 0; x < p.width; ++x)
                p.index.push_back((uint8_t)strtol(lines[y + 1].substr(2 * x, 2).c_str(), nullptr, 16));
        return p;
    }

    // A string of its own in data memory. The host passes a text argument
    // in a scratch string variable that the next call reuses, and a text
    // written from a string variable follows it.
    static int32_t own_string(const std::string& text)
    {
        return host_new_string(text.c_str(), (int32_t)text.size() + 1);
    }
    // A literal: the text in fresh cells with no string header before it.
    static int32_t literal(const std::string& text)
    {
        const int32_t cells = host_alloc((int32_t)(text.size() / 4) + 3);
        memcpy(host_mem(cells + 1), text.c_str(), text.size() + 1);
        return cells + 1;
    }

    static uint32_t pixel(const graphic* g, int32_t x, int32_t y)
    {
        const uint8_t* p = (const uint8_t*)g->pixels + (size_t)y * g->pitch + (size_t)x * (g->depth / 8);
        uint32_t v = 0;
        memcpy(&v, p, (size_t)(g->depth / 8));
        return v;
    }
    static const graphic* screen() { return device()->screen_graphic; }
    // Submits this frame's texts and draws them in the next.
    static void draw_frames() { host_run_frames(2); }
};
