// The graphics module in the stand-in host with a small screen, and readers
// for the pixels of the background, the screen and any graphic.
#pragma once

#include "tests/graphics/graphics_host.h"

class DrawHost : public GraphicsHost {
protected:
    void start(int32_t depth, int32_t width = 64, int32_t height = 48)
    {
        ASSERT_EQ(host_call("set_mode", {width, height, depth}), 1);
        // The picture is read back once the start-up fade has ended.
        for (int i = 0; i < 200 && global("fading") != 0; ++i)
            host_run_frames(1);
        take_error();
    }
    static int32_t pixel_of(const graphic* g, int32_t x, int32_t y)
    {
        const uint8_t* row = (const uint8_t*)g->pixels + (int64_t)y * g->pitch;
        switch (g->depth) {
        case 8: return row[x];
        case 16: return ((const uint16_t*)row)[x];
        default: return (int32_t)((const uint32_t*)row)[x];
        }
    }
    static int32_t ground(int32_t x, int32_t y) { return pixel_of(device()->ground_graphic, x, y); }
    static graphic* graphic_at(int32_t file, int32_t graph)
    {
        graphic_slot* slot = device()->get_graphic_slot(file, graph);
        return slot ? slot->graphic : nullptr;
    }
    // A new single graphic of the screen depth filled with color, centred.
    static int32_t new_map(int32_t width, int32_t height, int32_t color = 0)
    {
        return host_call("new_map", {width, height, width / 2, height / 2, color});
    }
    // Cells for a function to write results into.
    static int32_t cells(int32_t count) { return host_alloc(count); }
    static int32_t cell(int32_t offset, int32_t i = 0) { return *host_mem(offset + i); }
    int32_t constant(const char* name)
    {
        int32_t v = 0;
        EXPECT_TRUE(host_constant(name, &v)) << name;
        return v;
    }
};
