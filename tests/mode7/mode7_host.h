// The mode-7 module in the stand-in host (see PlaneHost), with the scaled
// renderer replaceable by a recorder.
#pragma once

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "support/plane_host.h"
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

class Mode7Host : public PlaneHost {
protected:
    blit_renderer real_scaled = nullptr;

    std::vector<std::string> modules() const override { return {"stdmain", "graphics2D", "mode72D"}; }

    void SetUp() override
    {
        PlaneHost::SetUp();
        recorded_sprites().clear();
    }

    void TearDown() override
    {
        if (real_scaled)
            device()->blit_scaled = real_scaled;
        PlaneHost::TearDown();
    }

    // Sprites go to recorded_sprites() instead of the screen.
    void record_sprites()
    {
        real_scaled = device()->blit_scaled;
        device()->blit_scaled = record_scaled;
    }

    static const mode7_ops* ops() { return (const mode7_ops*)device()->mode7_ops; }

    // A member of `m7` element n.
    static int32_t& member(int32_t n, const char* name) { return array_member("m7", 7, n, name); }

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
        return plane_process(2, graph, x, y, cnumber, z);
    }

    static int32_t start(int32_t n, int32_t graph, int32_t external, int32_t region, int32_t horizon)
    {
        return host_call("start_mode7", {n, 0, graph, external, region, horizon});
    }
};
