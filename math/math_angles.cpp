// Angle functions: table sine and cosine, their inverses, the library-based
// tangent and arc tangents, and the distance and direction helpers. Angles
// are millidegrees; sines and cosines are scaled by 1000.
#include <math.h>

#include "math_internal.h"
#include "trv/script_errors.h"

// Brings an angle into 0..359999 (C's remainder keeps the dividend's sign).
static int32_t turn_position(int32_t angle)
{
    int32_t a = angle % FULL_TURN;
    return a < 0 ? a + FULL_TURN : a;
}

static int32_t table_sine(int32_t angle)
{
    int32_t a = turn_position(angle);
    if (a <= QUARTER_TURN)
        return sin_table[a];
    if (a <= HALF_TURN)
        return sin_table[HALF_TURN - a];
    if (a <= HALF_TURN + QUARTER_TURN)
        return -sin_table[a - HALF_TURN];
    return -sin_table[FULL_TURN - a];
}

static int32_t table_cosine(int32_t angle)
{
    int32_t a = turn_position(angle);
    if (a <= QUARTER_TURN)
        return cos_table[a];
    if (a <= HALF_TURN)
        return -cos_table[HALF_TURN - a];
    if (a <= HALF_TURN + QUARTER_TURN)
        return -cos_table[a - HALF_TURN];
    return cos_table[FULL_TURN - a];
}

void script_sin(host_context* hc)
{
    script_push(hc, table_sine(script_pop(hc)));
}

void script_cos(host_context* hc)
{
    script_push(hc, table_cosine(script_pop(hc)));
}

// asin and acos accept -1000..1000 only; anything else is ERR_BAD_ANGLE (171).
static void arc_lookup(host_context* hc, const int32_t* table, const char* function)
{
    int32_t v = script_pop(hc);
    if (v < -1000 || v > 1000) {
        script_fail(hc, ERR_BAD_ANGLE, function, 1, v);
        return;
    }
    script_push(hc, table[v + 1000]);
}

void script_asin(host_context* hc)
{
    arc_lookup(hc, asin_table, "ASIN");
}

void script_acos(host_context* hc)
{
    arc_lookup(hc, acos_table, "ACOS");
}

// Brings an angle into -179999..180000 for the tangent. Written in unsigned
// arithmetic so that angles near the int limits do not overflow.
static int32_t tangent_angle(int32_t angle)
{
    int32_t a = angle;
    if (a >= HALF_TURN)
        a = (int32_t)(((uint32_t)a + (uint32_t)HALF_TURN) % (uint32_t)FULL_TURN) - HALF_TURN;
    if (a <= -HALF_TURN)
        a = HALF_TURN - (int32_t)(((uint32_t)-HALF_TURN - (uint32_t)a) % (uint32_t)FULL_TURN);
    return a;
}

void script_tan(host_context* hc)
{
    int32_t a = tangent_angle(script_pop(hc));
    if (a == QUARTER_TURN) {
        script_push(hc, MAX_INT);
        return;
    }
    if (a == -QUARTER_TURN) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, truncate_to_int(single(tan(a / MILLIDEGREES_PER_RADIAN)) * 1000.0));
}

// An arc in radians, rounded to float, as millidegrees.
static int32_t radians_to_angle(double radians)
{
    return truncate_to_int(single(radians) * MILLIDEGREES_PER_RADIAN);
}

void script_atan(host_context* hc)
{
    int32_t v = script_pop(hc);
    script_push(hc, radians_to_angle(atan(single(v) / 1000.0)));
}

void script_atan2(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    script_push(hc, radians_to_angle(atan2(single(args[0]), single(args[1]))));
}

void script_get_distx(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    double c = single(cos(args[0] / MILLIDEGREES_PER_RADIAN));
    script_push(hc, truncate_to_int(c * args[1]));
}

// Screen y grows downward, so the vertical component is the negated sine.
void script_get_disty(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    double s = single(sin(args[0] / MILLIDEGREES_PER_RADIAN));
    script_push(hc, wrap_negate(truncate_to_int(s * args[1])));
}

static int32_t wrap_difference(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a - (uint32_t)b);
}

// The direction from point 1 to point 2, counter-clockwise on a screen whose
// y grows downward.
void script_fget_angle(host_context* hc)
{
    int32_t p[4];
    script_pop_args(hc, p, 4);
    int32_t dx = wrap_difference(p[2], p[0]);
    int32_t dy = wrap_difference(p[1], p[3]);
    if (dx == 0 && dy == 0) {
        script_push(hc, 0);
        return;
    }
    script_push(hc, radians_to_angle(atan2((double)dy, (double)dx)));
}

// Long distances are halved until the deltas are small, then scaled back:
// the squares stay well within double's exact integers. The deltas are
// magnitudes, so a difference of 2^31 is not taken as negative.
void script_fget_dist(host_context* hc)
{
    int32_t p[4];
    script_pop_args(hc, p, 4);
    uint32_t dx = (uint32_t)wrap_abs(wrap_difference(p[2], p[0]));
    uint32_t dy = (uint32_t)wrap_abs(wrap_difference(p[3], p[1]));
    double scale = 1.0;
    while ((uint64_t)dx + dy >= 46000) {
        dx >>= 1;
        dy >>= 1;
        scale *= 2.0;
    }
    double dxd = dx, dyd = dy;
    script_push(hc, truncate_to_int(sqrt(dxd * dxd + dyd * dyd) * scale));
}

// Moves angle by |step| towards target, first taking the angle by whole
// turns into target - 180000..target + 180000 so it turns the short way.
// Worked in 64 bits; the result is not brought back into one turn.
void script_near_angle(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int64_t angle = args[0], target = args[1];
    int64_t step = args[2] < 0 ? -(int64_t)args[2] : (int64_t)args[2];

    if (angle < target - HALF_TURN)
        angle += (int64_t)FULL_TURN * ((target - HALF_TURN - angle - 1) / FULL_TURN + 1);
    if (angle > target + HALF_TURN)
        angle -= (int64_t)FULL_TURN * ((angle - target - HALF_TURN - 1) / FULL_TURN + 1);

    if (angle < target) {
        angle += step;
        if (angle > target)
            angle = target;
    } else {
        angle -= step;
        if (angle < target)
            angle = target;
    }
    script_push(hc, (int32_t)(uint32_t)(uint64_t)angle);
}

void script_degreetomil(host_context* hc)
{
    int32_t d = script_pop(hc);
    script_push(hc, d >= -360 && d <= 360 ? d * 1000 : 0);
}

void script_miltodegree(host_context* hc)
{
    int32_t m = script_pop(hc);
    script_push(hc, m >= -FULL_TURN && m <= FULL_TURN ? m / 1000 : 0);
}
