/*
 * Script functions that put a graphic on the screen for one frame without a process, plus
 * map_apply_fx, which runs blit_block on a graphic at once. Each pops its trailing arguments into
 * an array whose initial values act as defaults, checks the file and graph pair (and the region
 * where used) before touching any entry, and pushes MIN_INT on a failed check. The draw functions
 * fill the entry next_blit_entry hands out and call commit_blit_entry before pushing 1;
 * map_apply_fx fills the shared draw_scratch_entry instead and queues nothing.
 */
#include "graphics/draw/one_frame_draws.h"

#include "graphics/core/blit_lists.h"
#include "graphics/core/graphics_state.h"
#include "graphics/draw/script_checks.h"
#include "graphics/resources/regions.h"
#include "trv/script_errors.h"

namespace {

// Passed as region_pos, this makes lookup skip the region check.
enum { NO_CHECK = -1 };

// The lookup every function here shares, with its own check between the
// ranges and the slots: a region at region_pos, or nothing.
struct graphic* lookup(struct host_context* hc, const char* function, int32_t file, int32_t graph, int32_t region_pos,
                       int32_t region)
{
    // Positions 1 and 2 are the file and graph arguments as the checks report them; pair_graphic
    // gets the same positions.
    if (!check_pair_range(hc, function, file, graph, 1, 2))
        return nullptr;
    if (region_pos != NO_CHECK && !check_region_number(hc, function, region_pos, region))
        return nullptr;
    return pair_graphic(hc, function, file, graph, 1, 2, ERR_NO_GRAPH);
}

// flags, region, alpha, fxmode, fxcolor, fxintensity.
void set_effects(blit_entry* e, const int32_t* a)
{
    e->flags = a[0];
    e->region = a[1];
    e->alpha = a[2];
    e->fxmode = a[3];
    e->fxcolor = a[4];
    e->fxintensity = a[5];
}

bool is_blend_mode(int32_t fxmode)
{
    // Two bands are accepted, 0 to 14 and 1001 to 1015, so 15 or 1000 is refused.
    return (fxmode >= 0 && fxmode <= 14) || (fxmode >= 1001 && fxmode <= 1015);
}

} // namespace

void script_draw_block(struct host_context* hc)
{
    // Defaults for arguments the script leaves out: a[10] is the region at argument position 11
    // and a[11] the alpha, 255.
    int32_t a[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    pop_trailing_args(hc, a, 9, 15);
    struct graphic* g = lookup(hc, "DRAW_BLOCK", a[0], a[1], 11, a[10]);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = next_blit_entry();
    e->process_id = 0;
    e->file = a[0];
    e->graph = a[1];
    e->x = a[2];
    e->y = a[3];
    e->block_x = a[4];
    e->block_y = a[5];
    e->block_w = a[6];
    e->block_h = a[7];
    e->z = a[8];
    set_effects(e, a + 9);
    e->box_x0 = e->box_x1 = e->box_y0 = e->box_y1 = -1;
    e->clip_x0 = -1;
    e->source = g;
    e->renderer = device_table.blit_block;
    commit_blit_entry();
    script_push(hc, 1);
}

void script_draw_graphic(struct host_context* hc)
{
    // Here a[7] and a[8], size_x and size_y, default to 100, and the alpha at a[11] defaults to
    // 255.
    int32_t a[15] = {0, 0, 0, 0, 0, 0, 0, 100, 100, 0, 0, 255, 0, 0, 0};
    pop_trailing_args(hc, a, 6, 15);
    struct graphic* g = lookup(hc, "DRAW_GRAPHIC", a[0], a[1], 11, a[10]);
    if (!g)
        return script_push(hc, MIN_INT);
    const int32_t resolution = a[5];
    blit_entry* e = next_blit_entry();
    e->process_id = 0;
    e->file = a[0];
    e->graph = a[1];
    e->xgraph = 0;
    // A positive resolution divides the position with truncation, so x 3205 at resolution 10 gives
    // 320; zero or a negative value leaves it as given.
    e->x = resolution > 0 ? a[2] / resolution : a[2];
    e->y = resolution > 0 ? a[3] / resolution : a[3];
    e->z = a[4];
    e->angle = a[6];
    e->size = 100;
    e->size_x = a[7];
    e->size_y = a[8];
    set_effects(e, a + 9);
    e->box_x0 = e->box_x1 = e->box_y0 = e->box_y1 = -1;
    e->clip_x0 = -1;
    e->source = g;
    // The renderer is picked from the angle and from whether both scales are exactly 100.
    e->renderer = sprite_renderer(&device_table, e->angle, e->size_x == 100 && e->size_y == 100);
    commit_blit_entry();
    script_push(hc, 1);
}

void script_draw_tile(struct host_context* hc)
{
    int32_t a[10] = {0, 0, 0, 0, 0, 0, 255, 0, 0, 0};
    pop_trailing_args(hc, a, 4, 10);
    if (!check_pair_range(hc, "DRAW_TILE", a[0], a[1], 1, 2) || !check_region_number(hc, "DRAW_TILE", 6, a[5]))
        return script_push(hc, MIN_INT);
    // a[4] is the flags; any value but 0 or 8 is refused.
    if (a[4] != 0 && a[4] != 8)
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, "DRAW_TILE", a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    blit_entry* e = next_blit_entry();
    e->process_id = 0;
    e->x = a[2];
    e->y = a[3];
    set_effects(e, a + 4);
    // A tile entry sorts at z 0 and covers its region on the screen.
    e->z = 0;
    e->box_x0 = -1;
    // The region is clamped to the screen, so a region from x -10 to 700 on a 640-wide screen
    // covers columns 0 to 639. A missing table, an index at or past region_capacity, or a region
    // wholly off screen leaves box_x0 at -1.
    if (region_table && a[5] < region_capacity) {
        const region_record r = region_table[a[5]];
        const int32_t x0 = r.x0 > 0 ? r.x0 : 0, y0 = r.y0 > 0 ? r.y0 : 0;
        const int32_t x1 = r.x1 < current_video.width - 1 ? r.x1 : current_video.width - 1;
        const int32_t y1 = r.y1 < current_video.height - 1 ? r.y1 : current_video.height - 1;
        if (x0 <= x1 && y0 <= y1) {
            e->box_x0 = x0;
            e->box_x1 = x1;
            e->box_y0 = y0;
            e->box_y1 = y1;
        }
    }
    e->clip_x0 = -1;
    e->source = g;
    e->renderer = device_table.blit_tiled;
    commit_blit_entry();
    script_push(hc, 1);
}

void script_map_apply_fx(struct host_context* hc)
{
    int32_t a[7] = {0};
    pop_trailing_args(hc, a, 5, 7);
    // At 8-bit screen depth nothing is checked and 0 is pushed.
    if (screen_depth() == 8)
        return script_push(hc, 0);
    const char* name = "MAP_APPLY_FXMODE";
    if (!check_pair_range(hc, name, a[0], a[1], 1, 2))
        return script_push(hc, MIN_INT);
    if (!is_blend_mode(a[4]))
        return script_push(hc, MIN_INT);
    struct graphic* g = pair_graphic(hc, name, a[0], a[1], 1, 2, ERR_NO_GRAPH);
    if (!g)
        return script_push(hc, MIN_INT);
    // The scratch entry is rewritten on every call and never committed, so nothing reaches the
    // blit list.
    blit_entry* e = &draw_scratch_entry;
    e->process_id = 0;
    e->x = e->y = 0;
    e->flags = a[2];
    e->region = -1;
    e->alpha = a[3];
    e->fxmode = a[4];
    e->fxcolor = a[5];
    e->fxintensity = a[6];
    e->block_x = e->block_y = 0;
    e->block_w = g->width;
    e->block_h = g->height;
    e->clip_x0 = -1;
    e->source = g;
    script_push(hc, device_table.blit_block(g, e));
}
