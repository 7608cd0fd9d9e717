// What the scroll-plane and mode-7 fixtures share: the module after the
// process-control and graphics modules on a 128x96 screen, graphs made in
// file 0 from a pattern, regions written into the region table, members of
// the module's window array, the back buffer read after a frame, and a
// process placed on the plane of the windows its cnumber selects.
#pragma once

#include <string.h>

#include <functional>
#include <string>

#include "graphics/video/video_host.h"

class PlaneHost : public VideoHost {
protected:
    static constexpr int32_t SCREEN_W = 128, SCREEN_H = 96;
    int32_t depth = 8;
    // The bits of a 32-bit pixel a test compares (the scroll planes leave the
    // alpha byte out).
    uint32_t mask32 = 0xFFFFFFFF;

    void SetUp() override
    {
        VideoHost::SetUp();
        use_depth(8);
    }

    void use_depth(int32_t bpp)
    {
        depth = bpp;
        window_of(SCREEN_W, SCREEN_H);
        ASSERT_EQ(host_call("set_mode", {SCREEN_W, SCREEN_H, bpp}), 1);
        settle();
    }

    uint32_t fit_to(int32_t d, uint32_t v) const { return d == 8 ? v & 0xFF : d == 16 ? v & 0xFFFF : v & mask32; }
    uint32_t fit(uint32_t v) const { return fit_to(depth, v); }

    // A graph of file 0 whose pixel (x, y) is pattern(x, y), fitted to the
    // depth. Returns its code.
    int32_t make_graph(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& pattern,
                       int32_t graph_depth = 0)
    {
        const int32_t d = graph_depth ? graph_depth : depth;
        graphic* g = device()->new_graphic(w, h, d);
        EXPECT_NE(g, nullptr);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t v = fit_to(d, pattern(x, y));
                memcpy((uint8_t*)g->pixels + (size_t)y * g->pitch + (size_t)x * (d / 8), &v, d / 8);
            }
        const int32_t code = device()->find_free_fpg0_code(0);
        EXPECT_EQ(device()->store_fpg0_graphic(0, code, g), 1);
        return code;
    }

    static graphic* graph_of(int32_t code) { return device()->get_graphic_slot(0, code)->graphic; }

    static void set_region(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        ASSERT_LT(n, device()->count_regions());
        device()->region_table[n] = {x0, x1, y0, y1};
    }

    // A member of element n of a global array of records `cells` ints long.
    static int32_t& array_member(const char* array, int32_t cells, int32_t n, const char* name)
    {
        return *host_mem(host_global_offset((std::string(array) + "." + name).c_str()) + cells * n);
    }

    // A pixel of the back buffer as the last frame left it.
    uint32_t screen_at(int32_t x, int32_t y) const
    {
        const graphic* s = device()->screen_graphic;
        uint32_t v = 0;
        memcpy(&v, (const uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * (depth / 8), depth / 8);
        return v;
    }

    // A process of the given ctype drawn in the windows its cnumber selects.
    static int32_t plane_process(int32_t ctype, int32_t graph, int32_t x, int32_t y, int32_t cnumber, int32_t z)
    {
        const int32_t id = host_new_process(1);
        host_set_local(id, "ctype", ctype);
        host_set_local(id, "cnumber", cnumber);
        host_set_local(id, "graph", graph);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        host_set_local(id, "z", z);
        return id;
    }
};
