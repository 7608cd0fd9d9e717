// The scroll-plane module: up to ten windows showing one or two planes cut
// from graphs, following a camera process, with the processes whose ctype
// is c_scroll drawn inside them. Registration, script functions and hooks.
#include "scroll/camera_follow.h"
#include "scroll/plane_moves.h"
#include "scroll/scroll_routines.h"
#include "scroll/scroll_windows.h"
#include "plane_windows.h"
#include "trv/registration_tables.h"
#include "trv/script_errors.h"

namespace {

// n is 0 to 9, or -1 for every window.
bool window_range(int32_t n, int32_t* first, int32_t* last)
{
    // The unsigned cast turns every negative n except -1 into a huge value, so one comparison
    // rejects both negatives and numbers past the last window; for example -2 fails, while -1
    // gives first 0 and last SCROLL_WINDOW_COUNT - 1.
    if (n != -1 && (uint32_t)n >= SCROLL_WINDOW_COUNT)
        return false;
    *first = n == -1 ? 0 : n;
    *last = n == -1 ? SCROLL_WINDOW_COUNT - 1 : n;
    return true;
}

int32_t screen_bpp()
{
    graphics_device_table* d = scroll_device();
    // Without a device or video info this gives 0, which matches no routine table, so start_scroll
    // refuses to open a window.
    return d && d->video_info ? d->video_info->bpp : 0;
}

// ---- Script functions -------------------------------------------------------------

void script_start_scroll(host_context* hc)
{
    int32_t a[6];
    // The six arguments are the window, the file, the two graph codes, the region, and a sixth
    // value that goes unchanged into scroll_start.
    script_pop_args(hc, a, 6);
    const int32_t n = a[0], file = a[1], region = a[4];
    static const char name[] = "START_SCROLL";
    // -1 (all_scroll) is rejected here, because a start always names a single window.
    if ((uint32_t)n >= SCROLL_WINDOW_COUNT)
        return script_fail(hc, ERR_BAD_SCROLL_WINDOW, name, 1, n);
    const int32_t bpp = screen_bpp();
    window_start graphs;
    // On failure this returns without pushing a result.
    if (!check_window_start(hc, name, file, a[2], a[3], region, ERR_NO_SCROLL_GRAPH, bpp, &graphs))
        return;
    // Only depths 8, 16 and 32 have routine tables, so any other depth fails, reporting the
    // resolved plane code.
    if (!routines_for_depth(bpp))
        return script_fail(hc, ERR_NO_SCROLL_GRAPH, name, 3, graphs.plane_code);
    const region_record r = graphs.region;
    graphic* front = graphs.plane;
    graphic* back = graphs.second;
    const int32_t graph = graphs.plane_code, back_graph = graphs.second_code;

    // A running window is stopped and its processes detached before the region check, so a start
    // that then fails still leaves that window stopped.
    if (scroll_windows[n].active) {
        stop_window_buffers(n);
        detach_scroll_processes();
    }
    if (!window_region_usable(scroll_device(), r))
        return script_fail(hc, ERR_EMPTY_REGION, name, 5, region);
    // bpp / 8 gives the bytes per pixel: 8 gives 1, 16 gives 2 and 32 gives 4.
    const scroll_start start = {file, graph, back_graph, a[5], r, bpp / 8};
    if (!open_window(n, &start, front, back))
        return script_fail(hc, ERR_NO_MEMORY, name, 0, 0);
    // On success the result is the window number itself.
    script_push(hc, n);
}

void script_move_scroll(host_context* hc)
{
    const int32_t n = script_pop(hc);
    int32_t first, last;
    // The range check also accepts -1 (all_scroll), so one call can move every active window.
    if (!window_range(n, &first, &last))
        return script_fail(hc, ERR_BAD_SCROLL_WINDOW, "MOVE_SCROLL", 1, n);
    int32_t moved = 0;
    for (int32_t k = first; k <= last; ++k) {
        scroll_window* w = &scroll_windows[k];
        if (!w->active)
            continue;
        // If any window's graphs fail to resolve, the call pushes 0 at once, even though windows
        // earlier in the range have already moved.
        if (!refresh_window_graphs(k))
            return script_push(hc, 0);
        // The routines called from follow_scroll_camera work on these globals, so they must name
        // window k first.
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
        // A window is counted before its graphs are checked, so an active window whose graphs
        // vanished still adds to the result.
        ++active;
        if (!refresh_window_graphs(k))
            continue;
        // Each plane is filled again at its stored position; planes is 1 or 2, and ring[plane - 1]
        // is that plane's ring.
        for (int32_t plane = 1; plane <= w->planes; ++plane)
            fill_scroll_plane(w, plane, w->ring[plane - 1].pos_x, w->ring[plane - 1].pos_y);
        // x0, y0, x1 and y1 of the element are then kept in line with the rings.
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
    // n is passed as given, including -1, and stop_windows' result becomes the script's result.
    script_push(hc, stop_windows(n));
}

// ---- Hooks --------------------------------------------------------------------------

void scroll_init(host_context* hc)
{
    scroll_host = hc;
    graphics_device_table* d = scroll_device();
    // Every window and routine slot is reset before the device check, so a host without graphics
    // still starts with all windows inactive.
    for (scroll_window& w : scroll_windows)
        w = scroll_window{};
    scroll_routines = scroll_routine_slots{};
    scroll_list_index = -1;
    // When the host cannot look up variables the offset stays -1, and scroll_element then returns
    // null for every window.
    scroll_camera_offset = hc->find_variable ? hc->find_variable(VARIABLE_GLOBAL, "scroll.camera") : -1;
    if (!d)
        return;
    d->scroll_ops = &published_scroll_ops;
    // This is the list that draw_scroll_processes fills with each window's processes.
    scroll_list_index = d->create_blit_list("SCROLL2D", 256, 256);
    select_scroll_routines();
}

// Windows go into list 0 at the z of their element; each is drawn by its
// own renderer when the graphics module renders the list.
void scroll_frame()
{
    graphics_device_table* d = scroll_device();
    // Nothing is queued when there is no device, when the host asks to skip drawing, or when list
    // 0 cannot be selected.
    if (!d || (scroll_host->services && scroll_host->services->skip_drawing) || !d->select_blit_list(0))
        return;
    for (int32_t n = SCROLL_WINDOW_COUNT - 1; n >= 0; --n) {
        const scroll_window* w = &scroll_windows[n];
        if (!w->active)
            continue;
        blit_entry* e = d->next_blit_entry();
        // Once the list is full the remaining windows, the lower-numbered ones, are not queued
        // this frame.
        if (!e)
            return;
        const int32_t* s = scroll_element(n);
        *e = blit_entry{};
        e->owner = n;
        // 512 matches the default of the z member registered below.
        e->z = s ? s[SCROLL_Z] : 512;
        e->box_x0 = w->window_x;
        // The box corners are inclusive: window_x 10 and width 100 cover x 10 to 109.
        e->box_x1 = w->window_x + w->window_width - 1;
        e->box_y0 = w->window_y;
        e->box_y1 = w->window_y + w->window_height - 1;
        e->clip_x0 = -1;
        // When list 0 is rendered this renderer finds the window again through owner.
        e->renderer = draw_scroll_window;
        d->commit_blit_entry();
    }
}

void scroll_mode_changed()
{
    graphics_device_table* d = scroll_device();
    if (!d)
        return;
    // Routines are chosen again first, so the depth and span choice follow the new mode.
    select_scroll_routines();
    if (d->video_info && d->video_info->mode_switching) {
        // The windows are stopped through the ops table on the device, which need not be this
        // module's own.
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
    // scroll_ops is cleared only while it still points at this module's table, so ops set by
    // anything else stay in place.
    free_all_windows();
    graphics_device_table* d = scroll_device();
    if (d && d->scroll_ops == &published_scroll_ops)
        d->scroll_ops = nullptr;
    scroll_host = nullptr;
}

// c_scroll is the ctype value draw_scroll_processes looks for, and all_scroll is window_range's
// value for every window.
const named_value scroll_constants[] = {
    {"c_scroll", 1},
    {"all_scroll", -1},
};

// clang-format off
const named_value scroll_members[] = {
    {"camera", 0}, {"ratio", 200}, {"region1", -1}, {"region2", -1}, {"speed", 0},
    {"x0", 0}, {"y0", 0}, {"x1", 0}, {"y1", 0}, {"z", 512},
};

// The argument counts match the number of values each function pops.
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
    // Members must be registered in scroll_member order, because scroll_element indexes each
    // element by that enum.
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
