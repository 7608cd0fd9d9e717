// The mode-7 module: up to ten perspective floor windows, each a screen
// rectangle showing a graph lying flat as seen from an eye behind and above a
// camera process, with the c_m7 processes standing on it. Registration,
// script functions, hooks and the published mode7_ops.
#include "mode7/mode7_floor.h"
#include "plane_windows.h"
#include "trv/process_locals.h"
#include "trv/registration_tables.h"
#include "trv/script_errors.h"

namespace {

constexpr int32_t EXTERNAL_SIZE_LIMIT = 8192;

int32_t screen_depth_now()
{
    graphics_device_table* d = mode7_device();
    return d && d->video_info ? d->video_info->bpp : 0;
}

bool power_of_two_size(int32_t v)
{
    return v >= 1 && v <= EXTERNAL_SIZE_LIMIT && (v & (v - 1)) == 0;
}

// The window must lie inside the target, whose depth the graphs share.
bool window_fits(const mode7_window* w, const graphic* target)
{
    return target && target->pixels && w->window_x >= 0 && w->window_y >= 0 &&
           (int64_t)w->window_x + w->window_width <= target->width &&
           (int64_t)w->window_y + w->window_height <= target->height;
}

void stop_and_detach(int32_t n)
{
    if ((uint32_t)n >= MODE7_WINDOW_COUNT)
        return;
    stop_mode7_window_only(n);
    detach_mode7_processes();
}

void stop_all()
{
    for (int32_t n = MODE7_WINDOW_COUNT - 1; n >= 0; --n)
        stop_mode7_window_only(n);
    detach_mode7_processes();
}

// ---- The renderer -----------------------------------------------------------------

int32_t draw_mode7_window(graphic* target, blit_entry* entry)
{
    if (!entry || (uint32_t)entry->owner >= MODE7_WINDOW_COUNT || !mode7_device())
        return 0;
    const int32_t n = entry->owner;
    mode7_current_window = n;
    mode7_window* w = &mode7_windows[n];
    if (!w->active)
        return 0;
    const graphic* plane = mode7_resolve(w->file, w->graph);
    if (!plane)
        return 0;
    w->plane_pixels = (const uint8_t*)plane->pixels;
    const graphic* external = nullptr;
    if (w->external_pixels) {
        external = mode7_resolve(w->file, w->external_graph);
        if (!external)
            return 0;
        // A graph replaced by one that no longer repeats by masking is not read.
        if (!power_of_two_size(external->width) || !power_of_two_size(external->height))
            return 0;
        w->external_pixels = (const uint8_t*)external->pixels;
    }
    // Graphs of another depth than the screen's (after a depth change) are
    // never read with the screen's pixel size.
    if (!window_fits(w, target) || plane->depth != target->depth || (external && external->depth != target->depth))
        return 0;
    // The renderer bounds reads by the graphs as they are now, so a graph
    // replaced by a smaller one is never read past its end.
    w->plane_width = plane->width;
    w->plane_height = plane->height;
    if (external) {
        w->external_width = external->width;
        w->external_height = external->height;
    }
    place_mode7_camera(target, plane, external);
    return 1;
}

// ---- Script functions -------------------------------------------------------------

void script_start_mode7(host_context* hc)
{
    int32_t a[6];
    script_pop_args(hc, a, 6);
    const int32_t n = a[0], file = a[1], region = a[4], horizon = a[5];
    static const char name[] = "START_MODE7";
    if ((uint32_t)n >= MODE7_WINDOW_COUNT)
        return script_fail(hc, ERR_BAD_MODE7_WINDOW, name, 1, n);
    window_start graphs;
    if (!check_window_start(hc, name, file, a[2], a[3], region, ERR_NO_MODE7_GRAPH, screen_depth_now(), &graphs))
        return;
    const region_record r = graphs.region;
    const graphic* plane = graphs.plane;
    const graphic* external = graphs.second;

    mode7_window* w = &mode7_windows[n];
    if (w->active)
        stop_and_detach(n);
    w->file = file;
    w->graph = graphs.plane_code;
    w->external_graph = graphs.second_code;
    w->region_x0 = r.x0;
    w->region_x1 = r.x1;
    w->region_y0 = r.y0;
    w->region_y1 = r.y1;
    w->window_x = r.x0;
    w->window_y = r.y0;
    w->window_width = wrap_add(wrap_sub(r.x1, r.x0), 1);
    w->window_height = wrap_add(wrap_sub(r.y1, r.y0), 1);
    w->plane_pixels = w->external_pixels = nullptr;
    if (!window_region_usable(mode7_device(), r))
        return script_fail(hc, ERR_EMPTY_REGION, name, 5, region);
    w->plane_width = plane->width;
    w->plane_height = plane->height;
    w->plane_pixels = (const uint8_t*)plane->pixels;
    w->external_width = w->external_height = 0;
    if (external) {
        w->external_width = power_of_two_size(external->width) ? external->width : 0;
        w->external_height = power_of_two_size(external->height) ? external->height : 0;
        if (w->external_width && w->external_height)
            w->external_pixels = (const uint8_t*)external->pixels;
    }
    w->active = 1;
    if (int32_t* m = mode7_element(n))
        m[M7_HORIZON] = horizon;
    script_push(hc, n);
}

void script_stop_mode7(host_context* hc)
{
    const int32_t n = script_pop(hc);
    if (n != -1 && (uint32_t)n >= MODE7_WINDOW_COUNT)
        return script_fail(hc, ERR_BAD_MODE7_WINDOW, "STOP_MODE7", 1, n);
    const int32_t first = n == -1 ? 0 : n, last = n == -1 ? MODE7_WINDOW_COUNT - 1 : n;
    int32_t stopped = 0;
    for (int32_t k = first; k <= last; ++k)
        if (mode7_windows[k].active) {
            stop_mode7_window_only(k);
            detach_mode7_processes();
            ++stopped;
        }
    script_push(hc, stopped);
}

// ---- Hooks --------------------------------------------------------------------------

void mode7_init(host_context* hc)
{
    mode7_host = hc;
    for (mode7_window& w : mode7_windows)
        w = mode7_window{};
    build_mode7_tables();
    mode7_screen_depth = screen_depth_now();
    mode7_camera_offset = hc->find_variable ? hc->find_variable(VARIABLE_GLOBAL, "m7.camera") : -1;
    mode7_height_local = hc->find_variable ? hc->find_variable(VARIABLE_LOCAL, "height") : -1;
    if (graphics_device_table* d = mode7_device())
        d->mode7_ops = &published_mode7_ops;
}

// Windows go into list 0 at the z of their element; each is drawn by its own
// renderer when the graphics module renders the list.
void mode7_frame()
{
    graphics_device_table* d = mode7_device();
    if (!d || (mode7_host->services && mode7_host->services->skip_drawing) || !d->select_blit_list(0))
        return;
    for (int32_t n = MODE7_WINDOW_COUNT - 1; n >= 0; --n) {
        const mode7_window* w = &mode7_windows[n];
        if (!w->active)
            continue;
        blit_entry* e = d->next_blit_entry();
        if (!e)
            return;
        const int32_t* m = mode7_element(n);
        *e = blit_entry{};
        e->owner = n;
        e->process_id = 0;
        e->z = m ? m[M7_Z] : 256;
        e->box_x0 = w->region_x0;
        e->box_x1 = w->region_x1;
        e->box_y0 = w->region_y0;
        e->box_y1 = w->region_y1;
        e->clip_x0 = -1;
        e->renderer = draw_mode7_window;
        d->commit_blit_entry();
    }
}

// Only a video-mode switch stops the windows; set_render_mode changes nothing.
void mode7_mode_changed()
{
    graphics_device_table* d = mode7_device();
    if (!d || !d->video_info || !d->video_info->mode_switching)
        return;
    mode7_screen_depth = screen_depth_now();
    if (d->mode7_ops)
        ((mode7_ops*)d->mode7_ops)->stop_all_mode7_windows();
}

const named_value mode7_constants[] = {
    {"c_m7", 2},
    {"all_mode7", -1},
};

// clang-format off
const named_value mode7_members[] = {
    {"camera", 0}, {"height", 32}, {"distance", 64}, {"horizon", 0}, {"focus", 256}, {"z", 256}, {"color", 0},
};

const function_registration mode7_functions[] = {
    {"start_mode7", "000000", 6, 0, script_start_mode7},
    {"stop_mode7", "0", 1, 0, script_stop_mode7},
};
// clang-format on

} // namespace

mode7_ops published_mode7_ops = {draw_mode7_window, stop_and_detach, stop_all};

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_constants(row, mode7_constants, TRV_COUNT_OF(mode7_constants));
    row->local("height", 0);
    row->begin_global_struct("m7", MODE7_WINDOW_COUNT - 1);
    for (const named_value& m : mode7_members)
        row->int_member(m.name, m.value);
    row->end_struct();
    register_functions(row, mode7_functions, TRV_COUNT_OF(mode7_functions));
    row->context_hook(HOOK_INIT, mode7_init);
    row->hook(HOOK_FRAME, mode7_frame);
    row->hook(HOOK_MODE_CHANGED, mode7_mode_changed);
    return 1;
}
