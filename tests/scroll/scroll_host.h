// The scroll-plane module in the stand-in host (see PlaneHost).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/plane_host.h"
#include "trv/scroll_ops.h"

class ScrollHost : public PlaneHost {
protected:
    ScrollHost() { mask32 = 0xFFFFFF; }

    std::vector<std::string> modules() const override { return {"stdmain", "graphics2D", "scroll2D"}; }

    static const scroll_ops* ops() { return (const scroll_ops*)device()->scroll_ops; }

    // A graph as PlaneHost makes it, whose x, y place a sprite's top-left
    // corner.
    int32_t make_graph(int32_t w, int32_t h, const std::function<uint32_t(int32_t, int32_t)>& pattern,
                       int32_t graph_depth = 0)
    {
        const int32_t code = PlaneHost::make_graph(w, h, pattern, graph_depth);
        graph_of(code)->points[0] = {0, 0};
        return code;
    }

    // A member of `scroll` element n.
    static int32_t& member(int32_t n, const char* name) { return array_member("scroll", 10, n, name); }

    // A process drawn in the scroll windows its cnumber selects.
    static int32_t scroll_process(int32_t graph, int32_t x, int32_t y, int32_t cnumber = 0, int32_t z = 0)
    {
        return plane_process(1, graph, x, y, cnumber, z);
    }

    static int32_t start(int32_t n, int32_t graph, int32_t back, int32_t region, int32_t flags = 0)
    {
        return host_call("start_scroll", {n, 0, graph, back, region, flags});
    }
};
