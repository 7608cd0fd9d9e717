// Shared declarations of the maths module: the lookup tables, the float
// helpers every angle function uses, and the script handlers.
#pragma once

#include <stdint.h>

#include "trv/host.h"

// Millidegrees per radian. Every angle conversion of the module uses this
// constant (not 180000/pi) so results stay the same as the tables.
constexpr double MILLIDEGREES_PER_RADIAN = 57295.77951;

constexpr int32_t QUARTER_TURN = 90000;
constexpr int32_t HALF_TURN = 180000;
constexpr int32_t FULL_TURN = 360000;
constexpr int32_t MAX_INT = 2147483647;

// Sine and cosine x 1000 for 0..90000 millidegrees; asin and acos in
// millidegrees for v + 1000, v = -1000..1000.
extern int32_t sin_table[QUARTER_TURN + 1];
extern int32_t cos_table[QUARTER_TURN + 1];
extern int32_t asin_table[2001];
extern int32_t acos_table[2001];

void build_math_tables();

// Rounds to single precision for real: with SSE maths the cast is a genuine
// float store, and what follows is done in double again.
static inline double single(double x)
{
    return (double)(float)x;
}

// Truncation toward zero into a script value. Out of range and NaN give
// min_int, the value the processor's conversion produces, without leaving
// the result to undefined behaviour.
static inline int32_t truncate_to_int(double x)
{
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return MIN_INT;
    return (int32_t)x;
}

// Negation with wrap-around: min_int stays min_int.
static inline int32_t wrap_negate(int32_t v)
{
    return (int32_t)(0u - (uint32_t)v);
}

static inline int32_t wrap_abs(int32_t v)
{
    return v < 0 ? wrap_negate(v) : v;
}

void seed_math_random(int32_t seed);

void script_abs(host_context* hc);
void script_pow(host_context* hc);
void script_sqrt(host_context* hc);
void script_rand(host_context* hc);
void script_rand_seed(host_context* hc);
void script_sin(host_context* hc);
void script_asin(host_context* hc);
void script_cos(host_context* hc);
void script_acos(host_context* hc);
void script_tan(host_context* hc);
void script_atan(host_context* hc);
void script_atan2(host_context* hc);
void script_get_distx(host_context* hc);
void script_get_disty(host_context* hc);
void script_fget_angle(host_context* hc);
void script_fget_dist(host_context* hc);
void script_near_angle(host_context* hc);
void script_copysign(host_context* hc);
void script_itofix(host_context* hc);
void script_fixtoi(host_context* hc);
void script_degreetomil(host_context* hc);
void script_miltodegree(host_context* hc);
void script_get_min(host_context* hc);
void script_get_mid(host_context* hc);
void script_get_max(host_context* hc);
