// Integer helpers: absolute value, powers and roots, sign copy, fixed point
// and min/mid/max. Overflow wraps in 32 bits, written in unsigned arithmetic.
#include <math.h>

#include "math_internal.h"
#include "trv/script_stack.h"

void script_abs(host_context* hc)
{
    script_push(hc, wrap_abs(script_pop(hc)));
}

// Repeated multiplication modulo 2^32, done by squaring so a huge exponent
// costs a few dozen steps instead of billions; the wrapped product is the same.
void script_pow(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t exponent = args[1];
    if (exponent < 0) {
        script_push(hc, 0);
        return;
    }
    uint32_t base = (uint32_t)args[0], result = 1;
    for (uint32_t e = (uint32_t)exponent; e != 0; e >>= 1) {
        if (e & 1)
            result *= base;
        base *= base;
    }
    script_push(hc, (int32_t)result);
}

// min_int has no positive counterpart; scripts have always received
// 999999999 for it.
void script_sqrt(host_context* hc)
{
    int32_t v = script_pop(hc);
    if (v == MIN_INT) {
        script_push(hc, 999999999);
        return;
    }
    script_push(hc, truncate_to_int(sqrt((double)wrap_abs(v))));
}

void script_copysign(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t magnitude = wrap_abs(args[0]);
    script_push(hc, args[1] >= 0 ? magnitude : wrap_negate(magnitude));
}

static bool valid_fixed_bits(int32_t bits)
{
    return bits == 8 || bits == 16 || bits == 24;
}

void script_itofix(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    script_push(hc, valid_fixed_bits(args[1]) ? (int32_t)((uint32_t)args[0] << args[1]) : MIN_INT);
}

// Shifting right keeps the sign (an arithmetic shift).
void script_fixtoi(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    script_push(hc, valid_fixed_bits(args[1]) ? args[0] >> args[1] : MIN_INT);
}

// get_min and get_max are registered with two and three parameters; the
// call's argument count says how many to take.
static int pop_two_or_three(host_context* hc, int32_t* args)
{
    int n = hc->arg_count == 3 ? 3 : 2;
    script_pop_args(hc, args, n);
    return n;
}

void script_get_min(host_context* hc)
{
    int32_t args[3];
    int n = pop_two_or_three(hc, args);
    int32_t best = args[0];
    for (int i = 1; i < n; ++i)
        if (args[i] < best)
            best = args[i];
    script_push(hc, best);
}

void script_get_max(host_context* hc)
{
    int32_t args[3];
    int n = pop_two_or_three(hc, args);
    int32_t best = args[0];
    for (int i = 1; i < n; ++i)
        if (args[i] > best)
            best = args[i];
    script_push(hc, best);
}

// The middle value of three: the largest of the pairwise minima.
void script_get_mid(host_context* hc)
{
    int32_t v[3];
    script_pop_args(hc, v, 3);
    int32_t low01 = v[0] < v[1] ? v[0] : v[1];
    int32_t high01 = v[0] < v[1] ? v[1] : v[0];
    int32_t mid = v[2] < high01 ? v[2] : high01;
    script_push(hc, mid > low01 ? mid : low01);
}
