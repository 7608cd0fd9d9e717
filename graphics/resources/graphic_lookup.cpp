/*
 * Checks a script's (file, graph) pair in two steps, range first and content second. Each step
 * reports its own error at the argument position the caller gives; script_graphic runs both at
 * positions 1 and 2.
 */
#include "graphics/resources/graphic_lookup.h"

#include "graphics/resources/collections.h"
#include "trv/script_errors.h"

bool check_pair_range(struct host_context* hc, const char* function, int32_t file, int32_t graph, int32_t file_pos,
                      int32_t graph_pos)
{
    if (file < 0 || file >= count_fpgs()) {
        script_report(hc, ERR_BAD_FILE, function, file_pos, file);
        return false;
    }
    // Graph 0 is refused in every file; file 0 allows codes up to its grown capacity.
    if (graph <= 0 || graph >= graph_limit(file)) {
        script_report(hc, ERR_BAD_GRAPH, function, graph_pos, graph);
        return false;
    }
    return true;
}

struct graphic* pair_graphic(struct host_context* hc, const char* function, int32_t file, int32_t graph,
                             int32_t file_pos, int32_t graph_pos, int32_t empty_code)
{
    // slot_of gives null when the in-range file has no slot array.
    struct graphic_slot* slot = slot_of(file, graph);
    if (!slot) {
        script_report(hc, ERR_NO_FILE, function, file_pos, file);
        return nullptr;
    }
    if (!slot->graphic) {
        script_report(hc, empty_code, function, graph_pos, graph);
        return nullptr;
    }
    return slot->graphic;
}

struct graphic* script_graphic(struct host_context* hc, const char* function, int32_t file, int32_t graph)
{
    if (!check_pair_range(hc, function, file, graph, 1, 2))
        return nullptr;
    return pair_graphic(hc, function, file, graph, 1, 2, ERR_NO_GRAPH);
}
