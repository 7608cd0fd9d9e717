/*
 * Turns a process's locals into the graphic they name and the screen box it covers.
 * resolve_process_graph copies file, graph, angle and flags, goes through the xgraph table when
 * LOCAL_XGRAPH is positive, and then looks the graphic up. report_graph_failure maps each lookup
 * result to its script error. sprite_box uses the resolved graphic to compute the box.
 */
#include "graphics/motion/sprite_views.h"

#include "graphics/blit/blit_geometry.h"
#include "graphics/resources/collections.h"
#include "graphics/resources/graphic_lookup.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

enum sprite_lookup resolve_process_graph(struct host_context* hc, int32_t* locals, int32_t kept_flag_bits,
                                         struct process_graph* out)
{
    const struct sprite_collections collections = module_collections();
    // The graphic is cleared first, so an early failure leaves no graphic in the output.
    out->graphic = nullptr;
    out->file = locals[LOCAL_FILE];
    out->graph = locals[LOCAL_GRAPH];
    out->angle = locals[LOCAL_ANGLE];
    out->flags = locals[LOCAL_FLAGS];
    // The file is checked before the xgraph table is read.
    if (!sprite_file_in_range(&collections, out->file))
        return SPRITE_BAD_FILE;
    if (locals[LOCAL_XGRAPH] > 0) {
        // The angle picks the graph on a wrapped copy and then turns nothing.
        struct xgraph_choice choice;
        // The angle is wrapped into one full turn before it picks a graph.
        if (!read_xgraph(hc, locals[LOCAL_XGRAPH], wrap_full_turn(out->angle), SPRITE_FULL_TURN, &choice))
            return SPRITE_BAD_XGRAPH;
        out->flags = xgraph_flags(locals[LOCAL_FLAGS] & kept_flag_bits, &choice);
        // The new flags are written back into the locals as well as the output.
        locals[LOCAL_FLAGS] = out->flags;
        out->graph = choice.graph;
        out->angle = 0;
    }
    return find_sprite_graphic(&collections, out->file, out->graph, &out->graphic);
}

void report_graph_failure(struct host_context* hc, const char* function, enum sprite_lookup r,
                          const struct process_graph* pg)
{
    switch (r) {
    case SPRITE_BAD_FILE: return script_report(hc, ERR_BAD_FILE, function, 0, pg->file);
    case SPRITE_BAD_GRAPH: return script_report(hc, ERR_BAD_GRAPH, function, 0, pg->graph);
    case SPRITE_NO_SLOTS: return script_report(hc, ERR_NO_FILE, function, 0, pg->file);
    case SPRITE_EMPTY: return script_report(hc, ERR_NO_GRAPH, function, 0, pg->graph);
    default: return;
    }
}

struct region_record sprite_box(struct graphic* g, int32_t x, int32_t y, int32_t size_x, int32_t size_y, int32_t angle,
                                int32_t flags)
{
    struct region_record box;
    // With no rotation and no scaling, the box is the graphic's rectangle offset by its centre.
    // For example, x = 100, cx = 16 and width 32 give x0 = 84 and x1 = 115.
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
