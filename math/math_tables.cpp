// Lookup tables for sine, cosine, arc sine and arc cosine, built once at init.
#include <math.h>

#include "math_internal.h"

int32_t sin_table[QUARTER_TURN + 1];
int32_t cos_table[QUARTER_TURN + 1];
int32_t asin_table[2001];
int32_t acos_table[2001];

void build_math_tables()
{
    for (int32_t i = 0; i < QUARTER_TURN; ++i) {
        double radians = i / MILLIDEGREES_PER_RADIAN;
        sin_table[i] = truncate_to_int(sin(radians) * 1000.0);
        cos_table[i] = truncate_to_int(cos(radians) * 1000.0);
    }
    // The right angle keeps 999 for the sine, as scripts have always seen it.
    sin_table[QUARTER_TURN] = 999;
    cos_table[QUARTER_TURN] = 0;

    // The arc is rounded to float before scaling, so asin(1000) is exactly
    // 90000 and acos(-1000) exactly 180000.
    for (int32_t v = -1000; v <= 1000; ++v) {
        double ratio = v / 1000.0;
        asin_table[v + 1000] = truncate_to_int(single(asin(ratio)) * MILLIDEGREES_PER_RADIAN);
        acos_table[v + 1000] = truncate_to_int(single(acos(ratio)) * MILLIDEGREES_PER_RADIAN);
    }
}
