// The scroll-plane module in the stand-in host after the process-control
// and graphics modules, on a 128x96 screen: graphs made in file 0 from a
// pattern, regions written into the region table, and the back buffer read
// after a frame.
#pragma once

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/video/video_host.h"
#include "trv/scroll_ops.h"

class ScrollHost : public VideoHost {
protected:
    static constexpr int32_t SCREEN_W = 128, SCREEN_H = 96;
    int32_t depth = 8;

    std::vector<std::string> modules() const override { return {"stdmain", "graphics2D", "scroll2D"}; }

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

    static const scroll_ops* ops() { return (const scroll_ops*)device()->scroll_ops; }

    // A value that fits the depth; 0 stays 0.
    uint32_t fit(uint32_t v) const { return depth == 8 ? v & 0xFF : depth == 16 ? v & 0xFFFF : v & 0xFFFFFF; }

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
                const uint32_t v = d == 8    ? pattern(x, y) & 0xFF
                                   : d == 16 ? pattern(x, y) & 0xFFFF
                                             : pattern(x, y) & 0xFFFFFF;
                memcpy((uint8_t*)g->pixels + (size_t)y * g->pitch + (size_t)x * (d / 8), &v, d / 8);
            }
        g->points[0] = {0, 0}; // x, y place a sprite's top-left corner
        const int32_t code = device()->find_free_fpg0_code(0);
        EXPECT_EQ(device()->store_fpg0_graphic(0, code, g), 1);
        return code;
    }

    static void set_region(int32_t n, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        ASSERT_LT(n, device()->count_regions());
        device()->region_table[n] = {x0, x1, y0, y1};
    }

    // A member of `scroll` element n.
    static int32_t& member(int32_t n, const char* name)
    {
        return *host_mem(host_global_offset((std::string("scroll.") + name).c_str()) + 10 * n);
    }

    // A pixel of the back buffer as the last frame left it.
    uint32_t screen_at(int32_t x, int32_t y) const
    {
        const graphic* s = device()->screen_graphic;
        uint32_t v = 0;
        memcpy(&v, (const uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * (depth / 8), depth / 8);
        return v;
    }

    // A process drawn in the scroll windows its cnumber selects.
    static int32_t scroll_process(int32_t graph, int32_t x, int32_t y, int32_t cnumber = 0, int32_t z = 0)
    {
        const int32_t id = host_new_process(1);
        host_set_local(id, "ctype", 1);
        host_set_local(id, "cnumber", cnumber);
        host_set_local(id, "graph", graph);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        host_set_local(id, "z", z);
        return id;
    }

    static int32_t start(int32_t n, int32_t graph, int32_t back, int32_t region, int32_t flags = 0)
    {
        return host_call("start_scroll", {n, 0, graph, back, region, flags});
    }
};
