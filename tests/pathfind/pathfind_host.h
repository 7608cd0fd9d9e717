// The path-finding module in the stand-in host, after the process-control
// and graphics modules, with a calling process and wall maps drawn from text.
#pragma once

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "host/host_fixture.h"
#include "trv/graphics_device.h"

class PathfindHost : public HostTest {
protected:
    int32_t caller = 0;

    void SetUp() override
    {
        ASSERT_TRUE(host_start({"stdmain", "graphics2D", "dynmem", "pathfind2D"}));
        caller = host_new_process(host_ctx()->data_size + 1);
        ASSERT_NE(caller, 0);
    }

    static graphics_device_table* device() { return host_ctx()->graphics; }

    static graphic* graphic_of(int32_t code) { return device()->get_graphic_slot(0, code)->graphic; }

    // Stores a blank map of the size and depth in file 0 and returns its code.
    static int32_t blank_map(int32_t width, int32_t height, int32_t depth = 8)
    {
        graphic* g = device()->new_graphic(width, height, depth);
        EXPECT_NE(g, nullptr);
        int32_t code = device()->find_free_fpg0_code(0);
        EXPECT_EQ(device()->store_fpg0_graphic(0, code, g), 1);
        return code;
    }

    static void set_cell(graphic* g, int32_t cx, int32_t cy, uint32_t value)
    {
        uint8_t* p = (uint8_t*)g->pixels + (size_t)g->pitch * cy + (size_t)cx * (g->depth / 8);
        if (g->depth == 8)
            *p = (uint8_t)value;
        else if (g->depth == 16)
            memcpy(p, &value, 2); // little-endian: the low half
        else
            memcpy(p, &value, 4);
    }

    static uint32_t cell(const graphic* g, int32_t cx, int32_t cy)
    {
        const uint8_t* p = (const uint8_t*)g->pixels + (size_t)g->pitch * cy + (size_t)cx * (g->depth / 8);
        uint32_t v = 0;
        memcpy(&v, p, g->depth / 8);
        return v;
    }

    // A map from rows of text: '#' is a wall of value `wall`, anything else free.
    static int32_t map_from(const std::vector<std::string>& rows, int32_t depth = 8, uint32_t wall = 1)
    {
        int32_t code = blank_map((int32_t)rows[0].size(), (int32_t)rows.size(), depth);
        graphic* g = graphic_of(code);
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                set_cell(g, (int32_t)x, (int32_t)y, rows[y][x] == '#' ? wall : 0);
        return code;
    }

    void place_caller(int32_t x, int32_t y)
    {
        host_set_local(caller, "x", x);
        host_set_local(caller, "y", y);
    }

    // path_find into a fresh array of `length` ints; the points it wrote.
    static std::pair<int32_t, std::vector<std::pair<int32_t, int32_t>>> find(int32_t mode, int32_t graph,
                                                                             int32_t cell_size, int32_t x, int32_t y,
                                                                             int32_t length = 64)
    {
        int32_t array = host_alloc(length > 0 ? length : 1);
        int32_t result = host_call("path_find", {mode, 0, graph, cell_size, x, y, array, length});
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int32_t k = 0; k < result && 2 * k + 1 < length; ++k)
            points.push_back({*host_mem(array + 2 * k), *host_mem(array + 2 * k + 1)});
        return {result, points};
    }

    // The run-time errors recorded since the last call, cleared.
    static std::string take_errors()
    {
        std::string text;
        for (const host_error& e : host_errors())
            text += (text.empty() ? "" : "; ") + std::to_string(e.code) + " " + e.function + " " +
                    std::to_string(e.position) + " " + std::to_string(e.value);
        host_errors().clear();
        return text;
    }
};

using point_list = std::vector<std::pair<int32_t, int32_t>>;
