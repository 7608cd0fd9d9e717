// The scroll-plane module: up to ten windows showing one or two planes cut
// from graphs, following a camera process, with the processes whose ctype
// is c_scroll drawn inside them. Registration, script functions and hooks.
#include "scroll/camera_follow.h"
#include "scroll/plane_moves.h"
#include "scroll/scroll_routines.h"
#include "scroll/scroll_windows.h"
#include "trv/registration_tables.h"
#include "trv/script_errors.h"

namespace {

// Region numbers above this limit are refused before the region table is read; the unsigned cast
// makes negative numbers fail too.
constexpr uint32_t REGION_NUMBER_LIMIT = 65536;

// n is 0 to 9, or -1 for every window.
bool window_range(int32_t n, int32_t* first, int32_t* last)
{
    if (n != -1 && (uint32_t)n >= SCROLL_WINDOW_COUNT)
        return false;
    *first = n == -1 ? 0 : n;
    *last = n == -1 ? SCROLL_WINDOW_COUNT - 1 : n;
    return true;
}

int32_t screen_bpp()
{
    graphics_device_table* d = scroll_device();
    return d && d->video_info ? d->video_info->bpp : 0;
}

// A window must be a non-empty rectangle inside the current screen.
bool region_usable(const region_record& r)
{
    graphics_device_table* d = scroll_device();
    const video_info* v = d->video_info;
    // The corners are inclusive, so on a 320-wide screen x1 may be at most 319.
    return r.x0 >= 0 && r.y0 >= 0 && r.x1 >= r.x0 && r.y1 >= r.y0 && v && r.x1 < v->width && r.y1 < v->height;
}

// ---- Script functions -------------------------------------------------------------

void script_start_scroll(host_context* hc)
{
    // The arguments are the window, the file, the graph, the back graph, the region, and a sixth
    // value passed on unchanged.
    int32_t a[6];
    script_pop_args(hc, a, 6);
    const int32_t n = a[0], file = a[1], region = a[4];
    int32_t graph = a[2], back_graph = a[3];
    static const char name[] = "START_SCROLL";
    graphics_device_table* d = scroll_device();
    if ((uint32_t)n >= SCROLL_WINDOW_COUNT)
        return script_fail(hc, ERR_BAD_SCROLL_WINDOW, name, 1, n);
    // d is checked here, and later steps rely on it being non-null.
    if (!d || file < 0 || file >= d->count_fpgs())
        return script_fail(hc, ERR_BAD_FILE, name, 2, file);
    // File 0 uses the device's own capacity, while other files allow codes 0 to 999, so graph 1000
    // in file 2 fails as argument 3.
    const int32_t graph_limit = file > 0 ? 1000 : d->fpg0_capacity();
    if (graph < 0 || graph >= graph_limit)
        return script_fail(hc, ERR_BAD_GRAPH, name, 3, graph);
    if (back_graph < 0 || back_graph >= graph_limit)
        return script_fail(hc, ERR_BAD_GRAPH, name, 4, back_graph);
    fpg_record* fpg = d->get_fpg(file);
    // A file with no slot array is reported as missing rather than as out of range.
    if (!fpg || !fpg->slots)
        return script_fail(hc, ERR_NO_FILE, name, 2, file);
    // A number the region table does not hold is as bad as one above the limit.
    if ((uint32_t)region > REGION_NUMBER_LIMIT || !d->region_table || region >= d->count_regions())
        return script_fail(hc, ERR_BAD_REGION, name, 5, region);
    const region_record r = d->region_table[region];

    graphic* front = resolve_graph(file, graph);
    // The back graph is resolved only when the front exists, so the fallback below always ends
    // with a single plane.
    graphic* back = front ? resolve_graph(file, back_graph) : nullptr;
    // If graph 5 is missing and back graph 7 exists, graph 7 becomes the only plane, graph becomes
    // 7 and back_graph becomes 0.
    if (!front) {
        front = resolve_graph(file, back_graph);
        graph = back_graph;
        if (!front)
            return script_fail(hc, ERR_NO_SCROLL_GRAPH, name, 3, a[2]);
    }
    if (!back)
        back_graph = 0;
    // A graph of another depth would be read with the screen's pixel size.
    const int32_t bpp = screen_bpp();
    // Both graphs must have the screen's depth, or their pixels would be read at the wrong size.
    if (!routines_for_depth(bpp) || front->depth != bpp || (back && back->depth != bpp))
        return script_fail(hc, ERR_NO_SCROLL_GRAPH, name, 3, graph);

    // The old window is stopped before the region check, so a failing region still leaves it
    // stopped.
    if (scroll_windows[n].active) {
        stop_window_buffers(n);
        detach_scroll_processes();
    }
    // This reads d->video_info, so the screen size at this moment decides whether the region fits.
    if (!region_usable(r))
        return script_fail(hc, ERR_EMPTY_REGION, name, 5, region);
    // bpp / 8 gives 1, 2 or 4 bytes per pixel.
    const scroll_start start = {file, graph, back_graph, a[5], r, bpp / 8};
    if (!open_window(n, &start, front, back))
        return script_fail(hc, ERR_NO_MEMORY, name, 0, 0);
    script_push(hc, n);
}

void script_move_scroll(host_context* hc)
{
    const int32_t n = script_pop(hc);
    int32_t first, last;
    if (!window_range(n, &first, &last))
        return script_fail(hc, ERR_BAD_SCROLL_WINDOW, "MOVE_SCROLL", 1, n);
    // moved counts only the active windows in the range.
    int32_t moved = 0;
    for (int32_t k = first; k <= last; ++k) {
        scroll_window* w = &scroll_windows[k];
        if (!w->active)
            continue;
        // A window whose graphs fail ends the call with 0, even after earlier windows have moved.
        if (!refresh_window_graphs(k))
            return script_push(hc, 0);
        // follow_scroll_camera's routines read these globals, so they are set first.
        current_window = w;
        current_window_number = k;
        follow_scroll_camera(w, k);
        ++moved;
    }
    script_push(hc, moved);
}

// The graphs are resolved again first, so a graph unloaded since the last
// drawing is never read; such a window is left as it is.
void script_refresh_scroll(host_context* hc)
{
    const int32_t n = script_pop(hc);
    int32_t first, last;
    if (!window_range(n, &first, &last))
        return script_fail(hc, ERR_BAD_SCROLL_WINDOW, "REFRESH_SCROLL", 1, n);
    int32_t active = 0;
    for (int32_t k = first; k <= last; ++k) {
        scroll_window* w = &scroll_windows[k];
        if (!w->active)
            continue;
        // Windows whose graphs fail are still counted in the result.
        ++active;
        if (!refresh_window_graphs(k))
            continue;
        // Each plane is filled again at the position held in its ring.
        for (int32_t plane = 1; plane <= w->planes; ++plane)
            fill_scroll_plane(w, plane, w->ring[plane - 1].pos_x, w->ring[plane - 1].pos_y);
        write_back_positions(k);
    }
    script_push(hc, active);
}

void script_stop_scroll(host_context* hc)
{
    const int32_t n = script_pop(hc);
    int32_t first, last;
    if (!window_range(n, &first, &last))
        return script_fail(hc, ERR_BAD_SCROLL_WINDOW, "STOP_SCROLL", 1, n);
    // stop_windows receives n unchanged, including -1.
    script_push(hc, stop_windows(n));
}

// ---- Hooks --------------------------------------------------------------------------

void scroll_init(host_context* hc)
{
    scroll_host = hc;
    graphics_device_table* d = scroll_device();
    // Windows and slots are reset even when there is no device.
    for (scroll_window& w : scroll_windows)
        w = scroll_window{};
    scroll_routines = scroll_routine_slots{};
    scroll_list_index = -1;
    // Without find_variable the offset stays -1, and no element can be read.
    scroll_camera_offset = hc->find_variable ? hc->find_variable(VARIABLE_GLOBAL, "scroll.camera") : -1;
    if (!d)
        return;
    d->scroll_ops = &published_scroll_ops;
    scroll_list_index = d->create_blit_list("SCROLL2D", 256, 256);
    select_scroll_routines();
}

// Windows go into list 0 at the z of their element; each is drawn by its
// own renderer when the graphics module renders the list.
void scroll_frame()
{
    graphics_device_table* d = scroll_device();
    // Drawing is skipped when the host's services ask for it.
    if (!d || (scroll_host->services && scroll_host->services->skip_drawing) || !d->select_blit_list(0))
        return;
    for (int32_t n = SCROLL_WINDOW_COUNT - 1; n >= 0; --n) {
        const scroll_window* w = &scroll_windows[n];
        if (!w->active)
            continue;
        blit_entry* e = d->next_blit_entry();
        // If the list fills, the lower-numbered windows go undrawn this frame.
        if (!e)
            return;
        const int32_t* s = scroll_element(n);
        *e = blit_entry{};
        e->owner = n;
        e->z = s ? s[SCROLL_Z] : 512;
        e->box_x0 = w->window_x;
        // Box corners are inclusive: x 10 with width 100 ends at 109.
        e->box_x1 = w->window_x + w->window_width - 1;
        e->box_y0 = w->window_y;
        e->box_y1 = w->window_y + w->window_height - 1;
        e->clip_x0 = -1;
        e->renderer = draw_scroll_window;
        d->commit_blit_entry();
    }
}

void scroll_mode_changed()
{
    graphics_device_table* d = scroll_device();
    if (!d)
        return;
    select_scroll_routines();
    // During a mode switch every window is stopped, and the spans are not rebuilt.
    if (d->video_info && d->video_info->mode_switching) {
        if (d->scroll_ops)
            ((scroll_ops*)d->scroll_ops)->stop_all_scroll_windows();
        return;
    }
    // Back on the plain kernels the span records are stale.
    if (current_render_mode() == 1)
        for (scroll_window& w : scroll_windows)
            if (w.active && w.planes == 2)
                rebuild_plane_spans(&w);
}

void scroll_exit()
{
    free_all_windows();
    graphics_device_table* d = scroll_device();
    // Only this module's own table is cleared.
    if (d && d->scroll_ops == &published_scroll_ops)
        d->scroll_ops = nullptr;
    scroll_host = nullptr;
}

const named_value scroll_constants[] = {
    {"c_scroll", 1},
    {"all_scroll", -1},
};

// clang-format off
const named_value scroll_members[] = {
    {"camera", 0}, {"ratio", 200}, {"region1", -1}, {"region2", -1}, {"speed", 0},
    {"x0", 0}, {"y0", 0}, {"x1", 0}, {"y1", 0}, {"z", 512},
};

// The count column gives the number of arguments each function pops.
const function_registration scroll_functions[] = {
    {"start_scroll", "000000", 6, 0, script_start_scroll},
    {"move_scroll", "0", 1, 0, script_move_scroll},
    {"refresh_scroll", "0", 1, 0, script_refresh_scroll},
    {"stop_scroll", "0", 1, 0, script_stop_scroll},
};
// clang-format on

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_constants(row, scroll_constants, TRV_COUNT_OF(scroll_constants));
    row->begin_global_struct("scroll", SCROLL_WINDOW_COUNT - 1);
    // scroll_element relies on members being registered in scroll_member order.
    for (const named_value& m : scroll_members)
        row->int_member(m.name, m.value);
    row->end_struct();
    register_functions(row, scroll_functions, TRV_COUNT_OF(scroll_functions));
    row->context_hook(HOOK_INIT, scroll_init);
    row->hook(HOOK_FRAME, scroll_frame);
    row->hook(HOOK_MODE_CHANGED, scroll_mode_changed);
    row->hook(HOOK_EXIT, scroll_exit);
    return 1;
}
