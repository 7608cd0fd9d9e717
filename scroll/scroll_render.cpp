// A window's renderer: brings the planes up to date, composes them onto the
// target and draws the window's processes through the list "SCROLL2D", so
// they share the window's place in the z order of list 0.
#include <stdlib.h>

#include "scroll/camera_follow.h"
#include "scroll/plane_moves.h"
#include "scroll/scroll_windows.h"
#include "process_sprite.h"
#include "script_memory.h"
#include "trv/process_locals.h"

namespace {

// Where a sprite shows in the window: clipped to the window's rectangle
// whatever the process's region says, so it never draws outside the window,
// and moved from plane-1 coordinates to the screen.
void place_in_window(blit_entry* e, const scroll_window* w)
{
    e->region = 0;
    e->clip_x0 = w->window_x;
    e->clip_x1 = w->window_x + w->window_width - 1;
    e->clip_y0 = w->window_y;
    e->clip_y1 = w->window_y + w->window_height - 1;
    e->x = add_wrapping(e->x, (int64_t)w->window_x - w->ring[0].pos_x);
    e->y = add_wrapping(e->y, (int64_t)w->window_y - w->ring[0].pos_y);
}

void draw_scroll_processes(const scroll_window* w, uint32_t n)
{
    graphics_device_table* d = scroll_device();
    host_context* hc = scroll_host;
    if (!d->select_blit_list(scroll_list_index))
        return;
    const sprite_collections collections = published_collections(d);
    if (hc->processes && hc->processes->id_step > 0) {
        const process_table* t = hc->processes;
        const uint32_t last = (uint32_t)t->last_id, step = (uint32_t)t->id_step;
        for (uint32_t id = (uint32_t)t->scan_first_id; id <= last; id += step) {
            int32_t* locals = script_ints(hc, (int32_t)id, GRAPHICS_LOCAL_END);
            if (locals && (locals[LOCAL_STATUS] == STATUS_ALIVE || locals[LOCAL_STATUS] == STATUS_FROZEN) &&
                locals[LOCAL_CTYPE] == CTYPE_SCROLL && cnumber_selects(locals[LOCAL_CNUMBER], n)) {
                blit_entry* e = d->next_blit_entry();
                // The table is read before the file is checked; a refused
                // table leaves the process unpainted, a missing graphic not.
                if (e && locals[LOCAL_VISIBLE] > 0 &&
                    (locals[LOCAL_XGRAPH] <= 0 || choose_process_xgraph(hc, locals))) {
                    graphic* source;
                    if (find_sprite_graphic(&collections, locals[LOCAL_FILE], locals[LOCAL_GRAPH], &source) ==
                        SPRITE_FOUND) {
                        fill_sprite_entry(e, (int32_t)id, locals, source);
                        place_in_window(e, w);
                        e->renderer = process_renderer(d, e);
                        d->commit_blit_entry();
                    }
                    locals[LOCAL_IS_PAINTED] = 1;
                }
            }
            if (id > UINT32_MAX - step)
                break;
        }
    }
    if (d->count_blit_entries() != 0) {
        d->zsort_blit_list();
        blit_list* list = d->get_blit_list();
        graphic* screen = d->screen_graphic;
        for (int32_t i = 0; screen && i < list->count; ++i) {
            blit_entry* e = &list->entries[list->zorder[i].index];
            if (e->renderer)
                e->renderer(screen, e);
        }
    }
    d->clear_blit_list();
    d->select_blit_list(0);
}

// The window must lie inside the target at the depth it was started at.
bool window_fits(const scroll_window* w, const graphic* target)
{
    return target && target->pixels && target->depth == w->pixel_bytes * 8 && w->window_x >= 0 && w->window_y >= 0 &&
           (int64_t)w->window_x + w->window_width <= target->width &&
           (int64_t)w->window_y + w->window_height <= target->height;
}

} // namespace

int32_t draw_scroll_window(graphic* target, blit_entry* entry)
{
    if (!entry || (uint32_t)entry->owner >= SCROLL_WINDOW_COUNT || !scroll_device())
        return 0;
    const int32_t n = entry->owner;
    scroll_window* w = &scroll_windows[n];
    current_window = w;
    current_window_number = n;
    if (!w->active || !window_fits(w, target) || !refresh_window_graphs(n))
        return 0;
    const depth_routines* r = window_routines(w);
    if (!r)
        return 0;
    follow_scroll_camera(w, n);
    if (w->planes == 1)
        r->copy_plane(w, target);
    else if (scroll_routines.span_upkeep)
        r->compose_by_spans(w, target);
    else
        r->compose_by_select(w, target);
    draw_scroll_processes(w, (uint32_t)n);
    return 1;
}
