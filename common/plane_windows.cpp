// Starting checks, graph resolution and the windowless-process walk shared by
// the scroll-plane and mode-7 modules.
#include "plane_windows.h"

#include "script_memory.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"
#include "trv/script_stack.h"

namespace {

// Cast to unsigned in check_window_start, a negative region becomes huge and is refused by this
// limit as well.
constexpr uint32_t REGION_NUMBER_LIMIT = 65536;

} // namespace

graphic* resolve_window_graph(graphics_device_table* d, int32_t file, int32_t graph)
{
    graphic_slot* slot = d ? d->get_graphic_slot(file, graph) : nullptr;
    // A slot whose graphic has no pixels counts as no graph at all.
    return slot && slot->graphic && slot->graphic->pixels ? slot->graphic : nullptr;
}

bool check_window_start(host_context* hc, const char* name, int32_t file, int32_t graph, int32_t second, int32_t region,
                        int32_t no_graph_error, int32_t screen_depth, window_start* out)
{
    graphics_device_table* d = hc->graphics;
    if (!d || file < 0 || file >= d->count_fpgs())
        return script_fail(hc, ERR_BAD_FILE, name, 2, file), false;
    // Graph 0 passes this check; only negatives and codes at or above the collection's limit are
    // refused.
    const int32_t graph_limit = file > 0 ? 1000 : d->fpg0_capacity();
    if (graph < 0 || graph >= graph_limit)
        return script_fail(hc, ERR_BAD_GRAPH, name, 3, graph), false;
    if (second < 0 || second >= graph_limit)
        return script_fail(hc, ERR_BAD_GRAPH, name, 4, second), false;
    fpg_record* fpg = d->get_fpg(file);
    if (!fpg || !fpg->slots)
        return script_fail(hc, ERR_NO_FILE, name, 2, file), false;
    // A number the region table does not hold is as bad as one above the limit.
    if ((uint32_t)region > REGION_NUMBER_LIMIT || !d->region_table || region >= d->count_regions())
        return script_fail(hc, ERR_BAD_REGION, name, 5, region), false;
    // The region is copied, so later changes to the table do not reach this window.
    out->region = d->region_table[region];
    out->plane = resolve_window_graph(d, file, graph);
    out->plane_code = graph;
    // The second graph is looked up only when the first exists: graph 5 empty and second 7 present
    // gives plane 7, plane_code 7, second null and second_code 0.
    out->second = out->plane ? resolve_window_graph(d, file, second) : nullptr;
    out->second_code = out->second ? second : 0;
    if (!out->plane) {
        out->plane = resolve_window_graph(d, file, second);
        out->plane_code = second;
        if (!out->plane)
            return script_fail(hc, no_graph_error, name, 3, graph), false;
    }
    // A graph of another depth would be read with the screen's pixel size.
    if (out->plane->depth != screen_depth || (out->second && out->second->depth != screen_depth))
        return script_fail(hc, no_graph_error, name, 3, out->plane_code), false;
    return true;
}

bool window_region_usable(graphics_device_table* d, const region_record& r)
{
    const video_info* v = d->video_info;
    // x1 and y1 are inclusive, so x1 must stay below the screen width; a missing video_info makes
    // every region unusable.
    return r.x0 >= 0 && r.y0 >= 0 && r.x1 >= r.x0 && r.y1 >= r.y0 && v && r.x1 < v->width && r.y1 < v->height;
}

void report_windowless_processes(host_context* hc, int32_t ctype, uint32_t running)
{
    // A step of 0 or less could not advance the walk, so nothing is reported.
    if (!hc || !hc->processes || hc->processes->id_step <= 0 || !hc->report_windowless_process)
        return;
    const process_table* t = hc->processes;
    const uint32_t last = (uint32_t)t->last_id, step = (uint32_t)t->id_step;
    for (uint32_t id = (uint32_t)t->scan_first_id; id <= last; id += step) {
        const int32_t* locals = script_ints(hc, (int32_t)id, STDMAIN_LOCAL_COUNT);
        if (locals && locals[LOCAL_STATUS] != STATUS_FREE && locals[LOCAL_CTYPE] == ctype) {
            const uint32_t cnumber = (uint32_t)locals[LOCAL_CNUMBER];
            // Running 0b101 with cnumber 0b010 gives no common bit, so the process is reported;
            // cnumber 0 is reported only when no window runs.
            const bool placed = cnumber == 0 ? running != 0 : (cnumber & running) != 0;
            if (!placed)
                hc->report_windowless_process((int32_t)id);
        }
        // Stops before id += step would wrap past UINT32_MAX and restart at a small id.
        if (id > UINT32_MAX - step)
            break;
    }
}
