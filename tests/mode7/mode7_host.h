// The mode-7 module in the stand-in host after the process-control and
// graphics modules, on a 128x96 screen: graphs made in file 0 from a
// pattern, regions written into the region table, the back buffer read after
// a frame, and the scaled renderer replaceable by a recorder.
#pragma once

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/video/video_host.h"
#include "trv/mode7_ops.h"

// What the module handed the scaled renderer for one sprite.
struct recorded_sprite {
    int32_t process_id, x, y, size, size_x, size_y, flags, region;
    int32_t clip_x0, clip_x1, clip_y0, clip_y1;
    const graphic* source;
    uint8_t centre_override;
    int32_t centre_x, centre_y;
};

inline std::vector<recorded_sprite>& recorded_sprites()
{
    static std::vector<recorded_sprite> list;
    return list;
}

inline int32_t record_scaled(graphic*, blit_entry* e)
{
    const graphic* g = e->source;
    recorded_sprites().push_back({e->process_id, e->x, e->y, e->size, e->size_x, e->size_y, e->flags, e->region,
                                  e->clip_x0, e->clip_x1, e->clip_y0, e->clip_y1, g, g->centre_override,
                                  g->centre_override_x, g->centre_override_y});
    e->source->centre_override = 0;
    return 1;
}

class Mode7Host : public VideoHost {
protected:
    static constexpr int32_t SCREEN_W = 128, SCREEN_H = 96;
    int32_t depth = 8;
    blit_renderer real_scaled = nullptr;

    std::vector<std::string> modules() const override { return {"stdmain", "graphics2D", "mode72D"}; }

    void SetUp() override
    {
        VideoHost::SetUp();
        use_depth(8);
        recorded_sprites().clear();
    }

    void TearDown() override
    {
        if (real_scaled)
            device()->blit_scaled = real_scaled;
        VideoHost::TearDown();
    }

    void use_depth(int32_t bpp)
    {
        depth = bpp;
        window_of(SCREEN_W, SCREEN_H);
        ASSERT_EQ(host_call("set_mode", {SCREEN_W, SCREEN_H, bpp}), 1);
        settle();
    }

    // Sprites go to recorded_sprites() instead of the screen.
    void record_sprites()
    {
        real_scaled = device()->blit_scaled;
        device()->blit_scaled = record_scaled;
    }

    static const mode7_ops* ops() { return (const mode7_ops*)device()->mode7_ops; }

    uint32_t fit(uint32_t v) const { return depth == 8 ? v & 0xFF : depth == 16 ? v & 0xFFFF : v; }

    // A graph of file 0 whose pixel (x, y) is pattern(x, y), fitted to the
    // depth; no control points unless asked. Returns its code.
    int32_t make_graph(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& pattern,
                       int32_t graph_depth = 0)
    {
        const int32_t d = graph_depth ? graph_depth : depth;
        graphic* g = device()->new_graphic(w, h, d);
        EXPECT_NE(g, nullptr);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t v = d == 8 ? pattern(x, y) & 0xFF : d == 16 ? pattern(x, y) & 0xFFFF : pattern(x, y);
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

    // A member of `m7` element n (elements are seven ints apart).
    static int32_t& member(int32_t n, const char* name)
    {
        return *host_mem(host_global_offset((std::string("m7.") + name).c_str()) + 7 * n);
    }

    uint32_t screen_at(int32_t x, int32_t y) const
    {
        const graphic* s = device()->screen_graphic;
        uint32_t v = 0;
        memcpy(&v, (const uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * (depth / 8), depth / 8);
        return v;
    }

    // Fills the back buffer with one value so untouched pixels show.
    void paint_screen(uint32_t v) const
    {
        const graphic* s = device()->screen_graphic;
        for (int32_t y = 0; y < s->height; ++y)
            for (int32_t x = 0; x < s->width; ++x)
                memcpy((uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * (depth / 8), &v, depth / 8);
    }

    // Draws list 0 onto the back buffer as the frame does, without the
    // frame's clearing, so a test sees exactly what the window wrote.
    static void draw_list_zero()
    {
        ASSERT_TRUE(device()->select_blit_list(0));
        blit_list* list = device()->get_blit_list();
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entries[i].renderer == ops()->draw_mode7_window)
                ops()->draw_mode7_window(device()->screen_graphic, &list->entries[i]);
    }

    // A camera process (ctype 0) at (x, y) looking along angle.
    static int32_t camera(int32_t x, int32_t y, int32_t angle)
    {
        const int32_t id = host_new_process(1);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        host_set_local(id, "angle", angle);
        return id;
    }

    // A process standing on the plane of the windows its cnumber selects.
    static int32_t floor_process(int32_t graph, int32_t x, int32_t y, int32_t cnumber = 0, int32_t z = 0)
    {
        const int32_t id = host_new_process(1);
        host_set_local(id, "ctype", 2);
        host_set_local(id, "cnumber", cnumber);
        host_set_local(id, "graph", graph);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        host_set_local(id, "z", z);
        return id;
    }

    static int32_t start(int32_t n, int32_t graph, int32_t external, int32_t region, int32_t horizon)
    {
        return host_call("start_mode7", {n, 0, graph, external, region, horizon});
    }
};
