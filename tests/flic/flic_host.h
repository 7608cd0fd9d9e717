// The FLI/FLC module in the stand-in host after the graphics module, on a
// 320x200 8-bit window, with the animations of flic_files.py written once
// per test program into a folder of their own.
#pragma once

#include <stdlib.h>

#include <deque>
#include <string>
#include <vector>

#include "graphics/video/video_host.h"

class FlicHost : public VideoHost {
protected:
    static constexpr int32_t SCREEN_W = 320, SCREEN_H = 200;
    static inline std::string fixtures;

    std::vector<std::string> modules() const override { return {"stdmain", "graphics2D", "flic"}; }

    static void SetUpTestSuite()
    {
        if (!fixtures.empty())
            return;
        char name[] = "/tmp/trv_flic_files_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        fixtures = name;
        atexit([] { (void)!system(("rm -rf '" + fixtures + "'").c_str()); });
        std::string command =
            "/usr/bin/python3 " + std::string(TRV_SOURCE_DIR) + "/tests/flic/flic_files.py " + fixtures;
        ASSERT_EQ(system(command.c_str()), 0) << command;
    }

    void SetUp() override
    {
        VideoHost::SetUp();
        use_depth(8);
    }

    void use_depth(int32_t bpp)
    {
        window_of(SCREEN_W, SCREEN_H);
        ASSERT_EQ(host_call("set_mode", {SCREEN_W, SCREEN_H, bpp}), 1);
        settle();
    }

    // Names handed to script calls stay alive to the end of the program.
    static const char* path(const std::string& file)
    {
        static std::deque<std::string> kept;
        return kept.emplace_back(fixtures + "/" + file).c_str();
    }

    static int32_t start(const std::string& file, int32_t x = 0, int32_t y = 0)
    {
        return host_call("start_fli", {path(file), x, y});
    }

    // The animation's entry in render list 0, as the last frame hook left
    // it; null when none was submitted.
    static blit_entry* fli_entry()
    {
        if (!device()->select_blit_list(0))
            return nullptr;
        blit_list* list = device()->get_blit_list();
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entries[i].renderer != device()->blit_put && list->entries[i].process_id == 0)
                return &list->entries[i];
        return nullptr;
    }

    // Advances one frame and runs one host frame; the pixels of the frame
    // graphic (empty when no entry is submitted) are returned.
    static std::vector<uint8_t> next_frame(int32_t* result = nullptr)
    {
        int32_t r = host_call("frame_fli");
        if (result)
            *result = r;
        host_run_frames(1);
        return frame_pixels();
    }

    static std::vector<uint8_t> frame_pixels()
    {
        blit_entry* e = fli_entry();
        if (!e || !e->source)
            return {};
        const uint8_t* p = (const uint8_t*)e->source->pixels;
        return std::vector<uint8_t>(p, p + e->source->byte_size);
    }

    static constexpr uint32_t RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00;

    // Color 0 red, 1 blue, 2 green, the rest black, and a ground of
    // color 2, so a picture shows where the animation's pixels land.
    static void show_marked_colors()
    {
        std::vector<uint8_t> palette(768, 0);
        palette[0] = 255;
        palette[3 + 2] = 255;
        palette[6 + 1] = 255;
        ASSERT_EQ(device()->set_palette(palette.data()), 1);
        graphic* ground = device()->new_graphic(SCREEN_W, SCREEN_H, 8);
        ASSERT_NE(ground, nullptr);
        device()->fill_graphic(ground, 2);
        blit_entry e = {};
        e.source = ground;
        e.size = e.size_x = e.size_y = 100;
        e.alpha = 255;
        e.clip_x0 = -1;
        e.flags = 8;
        ground->points[0] = {0, 0};
        EXPECT_EQ(device()->blit_put(device()->ground_graphic, &e), 1);
        device()->free_graphic(ground);
    }

    // A pixel of the last presented frame as 0xRRGGBB.
    static uint32_t shown_at(int32_t x, int32_t y)
    {
        int32_t w = 0, h = 0;
        std::vector<uint8_t> rgb = frame(&w, &h);
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0xFFFFFFFF;
        const uint8_t* p = &rgb[3 * ((size_t)y * w + x)];
        return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }

    static std::vector<uint8_t> active_palette()
    {
        std::vector<uint8_t> palette(768);
        EXPECT_EQ(device()->get_palette(palette.data()), 1);
        return palette;
    }
};
