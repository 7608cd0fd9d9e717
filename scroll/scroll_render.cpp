// A window's renderer: brings the planes up to date, composes them onto the
// target and draws the window's processes through the list "SCROLL2D", so
// they share the window's place in the z order of list 0.
#include <stdlib.h>

#include "scroll/camera_follow.h"
#include "scroll/plane_moves.h"
#include "scroll/scroll_windows.h"
#include "script_memory.h"
#include "trv/process_locals.h"

namespace {

constexpr int32_t FULL_TURN = 360000;
constexpr int32_t XGRAPH_MAX = 256;

// Picks the graph of an xgraph table from the angle; false when the table is
// not wholly in script memory or its count is not 1 to 256.
bool choose_xgraph(int32_t* locals)
{
    const int32_t table = locals[LOCAL_XGRAPH];
    const int32_t* count = script_ints(scroll_host, table, 1);
    if (!count || *count < 1 || *count > XGRAPH_MAX)
        return false;
    const int32_t m = *count;
    const int32_t* codes = script_ints(scroll_host, table, 1 + (int64_t)m);
    if (!codes)
        return false;
    int64_t angle = locals[LOCAL_ANGLE] % FULL_TURN;
    if (angle < 0)
        angle += FULL_TURN;
    locals[LOCAL_ANGLE] = (int32_t)angle;
    locals[LOCAL_FLAGS] &= ~1;
    int64_t k = ((int64_t)(FULL_TURN / (2 * m)) + angle) * m / FULL_TURN;
    if (k >= m)
        k = 0;
    const int32_t g = codes[1 + k];
    locals[LOCAL_GRAPH] = g < 0 ? (int32_t)(0u - (uint32_t)g) : g;
    if (g < 0)
        locals[LOCAL_FLAGS] |= 1;
    return true;
}

graphic* process_graphic(graphics_device_table* d, int32_t file, int32_t graph, int32_t fpg_count)
{
    const int32_t graph_limit = file != 0 ? 1000 : d->fpg0_capacity();
    if (file < 0 || file >= fpg_count || graph <= 0 || graph >= graph_limit)
        return nullptr;
    fpg_record* fpg = d->get_fpg(file);
    graphic_slot* slot = d->get_graphic_slot(file, graph);
    if (!fpg || fpg->map_count < 1 || !slot || slot->code == 0)
        return nullptr;
    return slot->graphic;
}

void fill_process_entry(blit_entry* e, int32_t id, const int32_t* locals, const scroll_window* w, graphic* source)
{
    e->process_id = id;
    e->box_x0 = -1;
    e->x = locals[LOCAL_X];
    e->y = locals[LOCAL_Y];
    e->z = locals[LOCAL_Z];
    e->angle = locals[LOCAL_ANGLE];
    e->size = locals[LOCAL_SIZE];
    e->size_x = locals[LOCAL_SIZE_X];
    e->size_y = locals[LOCAL_SIZE_Y];
    e->flags = locals[LOCAL_FLAGS];
    // The window is the clip whatever the process's region says, so a sprite
    // never draws outside its scroll window.
    e->region = 0;
    e->resolution = locals[LOCAL_RESOLUTION];
    e->fxmode = locals[LOCAL_FXMODE];
    e->fxcolor = locals[LOCAL_FXCOLOR];
    e->fxintensity = locals[LOCAL_FXINTENSITY];
    e->alpha = locals[LOCAL_ALPHA];
    e->clip_x0 = w->window_x;
    e->clip_x1 = w->window_x + w->window_width - 1;
    e->clip_y0 = w->window_y;
    e->clip_y1 = w->window_y + w->window_height - 1;
    e->source = source;
    if (e->resolution > 0) {
        e->x /= e->resolution;
        e->y /= e->resolution;
    }
    e->x = add_wrapping(e->x, (int64_t)w->window_x - w->ring[0].pos_x);
    e->y = add_wrapping(e->y, (int64_t)w->window_y - w->ring[0].pos_y);
}

blit_renderer renderer_for(graphics_device_table* d, const blit_entry* e)
{
    const bool unscaled = e->size == 100 && e->size_x == 100 && e->size_y == 100;
    if (e->angle == 0 || e->xgraph > 0)
        return unscaled ? d->blit_put : d->blit_scaled;
    return unscaled ? d->blit_rotated : d->blit_rotated_scaled;
}

void draw_scroll_processes(const scroll_window* w, uint32_t n)
{
    graphics_device_table* d = scroll_device();
    host_context* hc = scroll_host;
    if (!d->select_blit_list(scroll_list_index))
        return;
    const int32_t fpg_count = d->count_fpgs();
    if (hc->processes && hc->processes->id_step > 0) {
        const process_table* t = hc->processes;
        const uint32_t last = (uint32_t)t->last_id, step = (uint32_t)t->id_step;
        for (uint32_t id = (uint32_t)t->scan_first_id; id <= last; id += step) {
            int32_t* locals = script_ints(hc, (int32_t)id, GRAPHICS_LOCAL_END);
            if (locals && (locals[LOCAL_STATUS] == STATUS_ALIVE || locals[LOCAL_STATUS] == STATUS_FROZEN) &&
                locals[LOCAL_CTYPE] == CTYPE_SCROLL && cnumber_selects(locals[LOCAL_CNUMBER], n)) {
                blit_entry* e = d->next_blit_entry();
                const bool shown = e && locals[LOCAL_VISIBLE] > 0;
                bool skipped = false;
                if (shown) {
                    e->visible = locals[LOCAL_VISIBLE];
                    e->file = locals[LOCAL_FILE];
                    e->xgraph = locals[LOCAL_XGRAPH];
                    skipped = e->xgraph > 0 && !choose_xgraph(locals);
                }
                if (shown && !skipped) {
                    e->graph = locals[LOCAL_GRAPH];
                    if (graphic* source = process_graphic(d, e->file, e->graph, fpg_count)) {
                        fill_process_entry(e, (int32_t)id, locals, w, source);
                        e->renderer = renderer_for(d, e);
                        d->commit_blit_entry();
                    }
                }
                if (shown && !skipped)
                    locals[LOCAL_IS_PAINTED] = 1;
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
