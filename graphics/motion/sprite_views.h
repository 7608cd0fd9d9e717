// How a process is seen by out_region and the collision tests: the graphic
// its locals name (through its xgraph table when it has one), and the screen
// box that graphic covers once anchored, mirrored, scaled and rotated.
#pragma once

#include <stdint.h>

#include "process_sprite.h"
#include "trv/graphics_device.h"
#include "trv/host.h"

struct process_graph {
    struct graphic* graphic;
    int32_t file, graph, angle, flags; // angle 0 when the graph came from xgraph
};

// Resolves the graph of the process whose locals are given. Through xgraph,
// the flags local is written: kept_flag_bits of it survive, and bit 0 is set
// for a negative (mirrored) code; the locals angle and graph stay.
enum sprite_lookup resolve_process_graph(struct host_context* hc, int32_t* locals, int32_t kept_flag_bits,
                                         struct process_graph* out);

// Reports a failed resolution as the error of its kind at argument 0, with
// the offending value; nothing for SPRITE_BAD_XGRAPH.
void report_graph_failure(struct host_context* hc, const char* function, enum sprite_lookup r,
                          const struct process_graph* pg);

// The screen box of graphic g anchored at (x, y): unscaled at angle 0 and
// sizes 100, else the transformed box.
struct region_record sprite_box(struct graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t angle,
                                int32_t flags);
