// What the dispatcher suites share: render mode 1, a region table whose
// region 0 is a 64 x 48 screen and region 1 the rectangle {10, 40, 5, 30},
// no background graphic and no host, all restored afterwards; and an entry
// drawn at full alpha in fx_solid, clipped by its region.
#pragma once

#include <gtest/gtest.h>

#include "graphics/core/graphics_state.h"
#include "graphics/resources/regions.h"
#include "trv/graphics_device.h"

struct dispatch_fixture : ::testing::Test {
    void SetUp() override
    {
        saved_mode = render_mode;
        render_mode = 1;
        create_region_table();
        set_screen_region(64, 48);
        region_table[1] = {10, 40, 5, 30};
        saved_ground = device_table.ground_graphic;
        device_table.ground_graphic = nullptr;
        ground_drawn = 0;
        saved_host = graphics_host;
        graphics_host = nullptr;
    }
    void TearDown() override
    {
        free_region_table();
        render_mode = saved_mode;
        device_table.ground_graphic = saved_ground;
        graphics_host = saved_host;
    }
    static blit_entry entry(graphic* source, int32_t x, int32_t y, int32_t flags, int32_t region)
    {
        blit_entry e{};
        e.source = source;
        e.x = x;
        e.y = y;
        e.flags = flags;
        e.region = region;
        e.alpha = 255;
        e.size = e.size_x = e.size_y = 100;
        e.clip_x0 = -1;
        e.box_x0 = e.box_x1 = e.box_y0 = e.box_y1 = -1;
        return e;
    }
    int32_t saved_mode = 1;
    graphic* saved_ground = nullptr;
    host_context* saved_host = nullptr;
};
