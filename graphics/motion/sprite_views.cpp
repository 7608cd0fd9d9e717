#include "graphics/motion/sprite_views.h"

#include "graphics/blit/blit_geometry.h"
#include "graphics/resources/collections.h"
#include "graphics/resources/graphic_lookup.h"
#include "script_memory.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

namespace {

constexpr int32_t full_turn = 360000;

} // namespace

enum graph_resolution resolve_process_graph(struct host_context* hc, int32_t* locals, int32_t kept_flag_bits,
                                            struct process_graph* out)
{
    out->graphic = nullptr;
    out->file = locals[LOCAL_FILE];
    out->graph = locals[LOCAL_GRAPH];
    out->angle = locals[LOCAL_ANGLE];
    out->flags = locals[LOCAL_FLAGS];
    const int32_t xgraph = locals[LOCAL_XGRAPH];
    if (out->file < 0 || out->file >= count_fpgs())
        return GRAPH_BAD_FILE;
    if (xgraph > 0) {
        const int32_t* count = script_ints(hc, xgraph, 1);
        if (!count || *count < 1 || *count > 256)
            return GRAPH_BAD_XGRAPH;
        const int32_t n = *count;
        const int32_t* codes = script_ints(hc, xgraph, (int64_t)n + 1);
        if (!codes)
            return GRAPH_BAD_XGRAPH;
        int64_t angle = out->angle % full_turn;
        if (angle < 0)
            angle += full_turn;
        int64_t index = (angle + full_turn / (2 * n)) * n / full_turn;
        if (index >= n)
            index = 0;
        int32_t code = codes[1 + index];
        int32_t flags = locals[LOCAL_FLAGS] & kept_flag_bits & ~1;
        if (code < 0) {
            code = (int32_t)(0u - (uint32_t)code);
            flags |= 1;
        }
        locals[LOCAL_FLAGS] = flags;
        out->flags = flags;
        out->graph = code;
        out->angle = 0;
    }
    if (out->graph <= 0 || out->graph >= graph_limit(out->file))
        return GRAPH_BAD_GRAPH;
    struct graphic_slot* slot = slot_of(out->file, out->graph);
    if (!slot)
        return GRAPH_NO_SLOTS;
    if (!slot->graphic)
        return GRAPH_EMPTY;
    out->graphic = slot->graphic;
    return GRAPH_FOUND;
}

void report_graph_failure(struct host_context* hc, const char* function, enum graph_resolution r,
                          const struct process_graph* pg)
{
    switch (r) {
    case GRAPH_BAD_FILE: return report_error(hc, ERR_BAD_FILE, function, 0, pg->file);
    case GRAPH_BAD_GRAPH: return report_error(hc, ERR_BAD_GRAPH, function, 0, pg->graph);
    case GRAPH_NO_SLOTS: return report_error(hc, ERR_NO_FILE, function, 0, pg->file);
    case GRAPH_EMPTY: return report_error(hc, ERR_NO_GRAPH, function, 0, pg->graph);
    default: return;
    }
}

struct region_record sprite_box(struct graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t angle,
                                int32_t flags)
{
    struct region_record box;
    if (angle == 0 && size_x == 100 && size_y == 100) {
        int32_t cx, cy;
        unscaled_centre(g, flags, &cx, &cy);
        const int64_t left = (int64_t)x - cx, top = (int64_t)y - cy;
        box.x0 = (int32_t)left;
        box.x1 = (int32_t)(left + g->width - 1);
        box.y0 = (int32_t)top;
        box.y1 = (int32_t)(top + g->height - 1);
    } else {
        transformed_box(&box, g, x, y, size_x, size_y, angle, flags);
    }
    return box;
}
