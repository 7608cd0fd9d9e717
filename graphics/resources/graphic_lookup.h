// The checks of a (file, graph) pair a script names, in the order scripts
// see their errors, with the argument positions each function reports. A
// failed check has reported its error and returns false or null; the caller
// pushes the result its function gives.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

// File 0..count-1 (109 at file_pos) and graph 1..limit-1 (110 at graph_pos).
bool check_pair_range(struct host_context* hc, const char* function, int32_t file, int32_t graph, int32_t file_pos,
                      int32_t graph_pos);
// The graphic of a pair in range: a collection without slots is 111 at
// file_pos, an empty slot empty_code (121, or 110 where a function says so)
// at graph_pos. Null after the error.
struct graphic* pair_graphic(struct host_context* hc, const char* function, int32_t file, int32_t graph,
                             int32_t file_pos, int32_t graph_pos, int32_t empty_code);
// Both of the above at positions 1 and 2.
struct graphic* script_graphic(struct host_context* hc, const char* function, int32_t file, int32_t graph);
