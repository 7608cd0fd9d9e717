// What the scroll-plane and mode-7 modules share about their windows: the
// argument checks of starting one (file, the two graph codes, the
// collection, the region and which graph becomes the plane), resolving a
// graph code, and reporting the processes no running window takes.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

// A graph code of a file resolved to a graphic with pixels, or null.
graphic* resolve_window_graph(graphics_device_table* d, int32_t file, int32_t graph);

struct window_start {
    graphic* plane;  // the first graph, or the second when the first has none
    graphic* second; // null when there is none
    int32_t plane_code;
    int32_t second_code; // 0 when there is none
    region_record region;
};

// Checks start(n, file, graph, second, region, ...) after the window number:
// file 109 (position 2), graphs 110 (3, 4), collection 111 (2), region 108
// (5), and `no_graph_error` (3) when neither graph has a graphic or one is
// not of the screen's depth. On a refusal the call has failed (the error
// reported, min_int pushed) and the result is false.
bool check_window_start(host_context* hc, const char* name, int32_t file, int32_t graph, int32_t second, int32_t region,
                        int32_t no_graph_error, int32_t screen_depth, window_start* out);

// A window's rectangle must be non-empty and inside the screen.
bool window_region_usable(graphics_device_table* d, const region_record& r);

// Reports every process in use whose ctype is `ctype` and whose cnumber
// selects none of the running windows (bit n of `running` for window n):
// cnumber 0 selects every window, else bit n selects window n.
void report_windowless_processes(host_context* hc, int32_t ctype, uint32_t running);
