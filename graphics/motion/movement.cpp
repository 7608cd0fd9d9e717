#include "graphics/motion/movement.h"

#include <math.h>

#include "graphics/motion/process_blocks.h"
#include "trv/process_locals.h"
#include "trv/script_stack.h"

namespace {

// Thousandths of a degree per radian, to the digits scripts have always
// been measured with.
constexpr double milli_degrees_per_radian = 57295.77951;

int32_t wrap32(int64_t v)
{
    return (int32_t)(uint32_t)(uint64_t)v;
}

void move_caller(struct host_context* hc, int32_t angle, int32_t distance)
{
    int32_t* me = caller_locals(hc);
    if (!me)
        return script_push(hc, MIN_INT);
    const double theta = angle / milli_degrees_per_radian;
    const float ct = (float)cos(theta), st = (float)sin(theta), d = (float)distance;
    me[LOCAL_X] = wrap32((int64_t)me[LOCAL_X] + (int64_t)truncl((long double)ct * d));
    me[LOCAL_Y] = wrap32((int64_t)me[LOCAL_Y] - (int64_t)truncl((long double)st * d));
    script_push(hc, 1);
}

// The other process's offset from the caller, y turned upwards; false when
// either block is missing.
bool offset_to(struct host_context* hc, int32_t id, int64_t* dx, int64_t* dy)
{
    const int32_t* me = caller_locals(hc);
    const int32_t* other = process_locals(hc, id);
    if (!me || !other)
        return false;
    *dx = (int64_t)other[LOCAL_X] - me[LOCAL_X];
    *dy = (int64_t)me[LOCAL_Y] - other[LOCAL_Y];
    return true;
}

} // namespace

void script_advance(struct host_context* hc)
{
    const int32_t distance = script_pop(hc);
    const int32_t* me = caller_locals(hc);
    move_caller(hc, me ? me[LOCAL_ANGLE] : 0, distance);
}

void script_xadvance(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    move_caller(hc, a[0], a[1]);
}

void script_get_angle(struct host_context* hc)
{
    int64_t dx, dy;
    if (!offset_to(hc, script_pop(hc), &dx, &dy))
        return script_push(hc, MIN_INT);
    if (dx == 0 && dy == 0)
        return script_push(hc, 0);
    const float f = (float)atan2((double)dy, (double)dx);
    script_push(hc, (int32_t)trunc(f * milli_degrees_per_radian));
}

void script_get_dist(struct host_context* hc)
{
    int64_t dx, dy;
    if (!offset_to(hc, script_pop(hc), &dx, &dy))
        return script_push(hc, MIN_INT);
    int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy, m = 1;
    // Halving keeps the squares small; distances this large are exact only
    // to within m.
    while (ax + ay >= 46000) {
        m *= 2;
        ax >>= 1;
        ay >>= 1;
    }
    const long double root = sqrtl((long double)ay * ay + (long double)ax * ax);
    script_push(hc, wrap32((int64_t)truncl(root * m)));
}
