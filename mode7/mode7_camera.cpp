// The camera: the eye stands `distance` plane pixels behind the camera
// process, looking along its angle; the floor and the sprites are drawn from
// there.
#include <math.h>

#include "mode7/mode7_floor.h"
#include "mode7/mode7_sprites.h"
#include "script_memory.h"
#include "trv/process_locals.h"

namespace {

constexpr double MILLIDEGREES_PER_RADIAN = 57295.78125;

// The camera's locals when its id names a live block: the id lies among the
// process blocks and the block's first local is that id.
int32_t* camera_locals(int32_t camera)
{
    const process_table* t = mode7_host->processes;
    if (camera == 0 || !t || camera < t->scan_first_id || camera > t->last_id)
        return nullptr;
    int32_t* locals = script_ints(mode7_host, camera, GRAPHICS_LOCAL_END);
    return locals && locals[LOCAL_PROCESS_ID] == camera ? locals : nullptr;
}

// Into 0..360000: a full turn itself stays.
int32_t normalise_angle(int32_t angle)
{
    if (angle > FULL_TURN)
        return (int32_t)(((int64_t)angle - 1) % FULL_TURN) + 1;
    if (angle < 0) {
        const int32_t r = angle % FULL_TURN;
        return r < 0 ? r + FULL_TURN : r;
    }
    return angle;
}

} // namespace

void place_mode7_camera(graphic* target, const graphic* plane, const graphic* external)
{
    const int32_t n = mode7_current_window;
    const int32_t* m = mode7_element(n);
    if (!m)
        return;
    int32_t* cam = camera_locals(m[M7_CAMERA]);
    if (!cam)
        return;
    const int32_t angle = normalise_angle(cam[LOCAL_ANGLE]);
    cam[LOCAL_ANGLE] = angle;
    const float a = (float)((double)angle / MILLIDEGREES_PER_RADIAN);
    const float D = (float)wrap_mul(m[M7_DISTANCE], 65536);
    const float cos_a = (float)cos((double)a), sin_a = (float)sin((double)a);
    const int32_t dcos = truncate_to_int32((double)(cos_a * D)), dsin = truncate_to_int32((double)(sin_a * D));
    const int32_t x = cam[LOCAL_X], y = cam[LOCAL_Y], resolution = cam[LOCAL_RESOLUTION];
    const int32_t minus_y = wrap_sub(0, y);
    int32_t eye_x, eye_y;
    if (resolution > 0) {
        eye_x = wrap_sub(wrap_mul(wrap_mul(x, 256) / resolution, 256), dcos);
        eye_y = wrap_sub(wrap_mul(wrap_mul(minus_y, 256) / resolution, 256), dsin);
    } else {
        eye_x = wrap_sub(wrap_mul(x, 65536), dcos);
        eye_y = wrap_sub(wrap_mul(minus_y, 65536), dsin);
    }
    const int32_t hh = wrap_mul(m[M7_HEIGHT], 16384);
    if (hh != 0) {
        const mode7_floor_view view = {&mode7_windows[n],       m, plane, external, eye_x, eye_y, hh,
                                       angle * 4096 / FULL_TURN};
        draw_mode7_floor(target, &view);
    }
    draw_mode7_sprites(target, eye_x, wrap_sub(0, eye_y), a);
}
