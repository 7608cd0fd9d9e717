// The frame's move of a window's planes: to the positions the script wrote
// into x0, y0, x1, y1, or after a camera process with a dead zone, an outer
// region, a speed limit and plane 2's parallax ratio.
#include "scroll/camera_follow.h"

#include "scroll/plane_moves.h"
#include "script_memory.h"
#include "trv/process_locals.h"

namespace {

constexpr uint32_t REGION_NUMBER_LIMIT = 65536;

// The region record a `scroll` member names, or null when the member says
// "no region" (above 65536 read unsigned) or names a region the table does
// not hold.
const region_record* member_region(int32_t number)
{
    graphics_device_table* d = scroll_device();
    if ((uint32_t)number > REGION_NUMBER_LIMIT || !d || !d->region_table || number >= d->count_regions())
        return nullptr;
    return &d->region_table[number];
}

int64_t limit(int64_t v, int64_t speed)
{
    return v < -speed ? -speed : v > speed ? speed : v;
}

} // namespace

const int32_t* live_process_locals(int32_t id)
{
    if (!scroll_host || !scroll_host->processes)
        return nullptr;
    const process_table* t = scroll_host->processes;
    if (id < t->scan_first_id || id > t->last_id)
        return nullptr;
    const int32_t* locals = script_ints(scroll_host, id, GRAPHICS_LOCAL_END);
    return locals && locals[LOCAL_PROCESS_ID] == id ? locals : nullptr;
}

void follow_scroll_camera(scroll_window* w, int32_t n)
{
    int32_t* s = scroll_element(n);
    if (!s)
        return;
    plane_ring* p1 = &w->ring[0];
    plane_ring* p2 = &w->ring[1];
    if (s[SCROLL_CAMERA] == 0) {
        if (s[SCROLL_X0] != p1->pos_x || s[SCROLL_Y0] != p1->pos_y)
            move_scroll_plane(w, n, 1, (int64_t)s[SCROLL_X0] - p1->pos_x, (int64_t)s[SCROLL_Y0] - p1->pos_y);
        if (w->planes == 2 && (s[SCROLL_X1] != p2->pos_x || s[SCROLL_Y1] != p2->pos_y))
            move_scroll_plane(w, n, 2, (int64_t)s[SCROLL_X1] - p2->pos_x, (int64_t)s[SCROLL_Y1] - p2->pos_y);
        return;
    }
    const int32_t* camera = live_process_locals(s[SCROLL_CAMERA]);
    if (!camera)
        return;
    int64_t cx = camera[LOCAL_X], cy = camera[LOCAL_Y];
    if (camera[LOCAL_RESOLUTION] > 0) {
        cx /= camera[LOCAL_RESOLUTION];
        cy /= camera[LOCAL_RESOLUTION];
    }
    const int64_t sx = (int64_t)w->window_x + cx - p1->pos_x;
    const int64_t sy = (int64_t)w->window_y + cy - p1->pos_y;
    int64_t dx = 0, dy = 0;
    if (const region_record* r = member_region(s[SCROLL_REGION1])) {
        if (sx < r->x0)
            dx = sx - r->x0;
        else if (sx > r->x1)
            dx = sx - r->x1;
        if (sy < r->y0)
            dy = sy - r->y0;
        else if (sy > r->y1)
            dy = sy - r->y1;
    } else {
        dx = cx - ((int64_t)p1->pos_x + w->window_width / 2);
        dy = cy - ((int64_t)p1->pos_y + w->window_height / 2);
    }
    if (const region_record* r2 = member_region(s[SCROLL_REGION2])) {
        const int64_t speed = s[SCROLL_SPEED];
        if (sx < r2->x0)
            dx = sx - r2->x0;
        else if (sx > r2->x1)
            dx = sx - r2->x1;
        else if (speed > 0)
            dx = limit(dx, speed);
        if (sy < r2->y0)
            dy = sy - r2->y0;
        else if (sy > r2->y1)
            dy = sy - r2->y1;
        else if (speed > 0)
            dy = limit(dy, speed);
    }
    const int32_t before_x = p1->pos_x, before_y = p1->pos_y;
    move_scroll_plane(w, n, 1, dx, dy);
    const int64_t ratio = s[SCROLL_RATIO];
    if (w->planes == 2 && ratio != 0) {
        const int64_t mx = (int64_t)p1->pos_x - before_x, my = (int64_t)p1->pos_y - before_y;
        move_scroll_plane(w, n, 2, mx * 100 / ratio, my * 100 / ratio);
    }
}
