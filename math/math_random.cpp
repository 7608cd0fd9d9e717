// rand and rand_seed on the module's own byte generator.
#include "byte_generator.h"
#include "math_internal.h"
#include "trv/script_stack.h"

static byte_generator math_generator;

void seed_math_random(int32_t seed)
{
    seed_byte_generator(&math_generator, seed, nullptr);
}

// 31 random bits from four generator bytes, most significant first.
static int32_t random_bits31()
{
    uint32_t h = byte_generator_step(&math_generator) & 127u;
    for (int i = 0; i < 3; ++i)
        h = (h << 8) | byte_generator_step(&math_generator);
    return (int32_t)h;
}

// Ranges wider than 2^31 - 1 make the width wrap negative; the remainder is
// then taken by its magnitude, as signed 32-bit division does.
void script_rand(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t low = args[0], high = args[1];
    int32_t h = random_bits31();
    if (high < low) {
        int32_t t = low;
        low = high;
        high = t;
    }
    if (low < -2147483640 && high > 2147483640) {
        script_push(hc, h);
        return;
    }
    int32_t width = (int32_t)((uint32_t)high - (uint32_t)low + 1u);
    int32_t remainder = (int32_t)((int64_t)h % (int64_t)width);
    script_push(hc, (int32_t)((uint32_t)low + (uint32_t)remainder));
}

void script_rand_seed(host_context* hc)
{
    seed_math_random(script_pop(hc));
    script_push(hc, 1);
}
