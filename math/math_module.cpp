// Registration and start-up of the maths module.
#include <time.h>

#include "math_internal.h"

namespace {

// Describes one script function: its name, a signature with one "0" per parameter, the parameter
// count and the handler.
struct math_function {
    const char* name;
    const char* signature;
    int32_t param_count;
    script_handler handler;
};

// get_min and get_max are listed twice, with two and three parameters. The shared handler reads
// the call's argument count to tell them apart.
const math_function math_functions[] = {
    {"abs", "0", 1, math_abs},
    {"pow", "00", 2, math_pow},
    {"sqrt", "0", 1, math_sqrt},
    {"rand", "00", 2, math_rand},
    {"rand_seed", "0", 1, math_rand_seed},
    {"sin", "0", 1, math_sin},
    {"asin", "0", 1, math_asin},
    {"cos", "0", 1, math_cos},
    {"acos", "0", 1, math_acos},
    {"tan", "0", 1, math_tan},
    {"atan", "0", 1, math_atan},
    {"atan2", "00", 2, math_atan2},
    {"get_distx", "00", 2, math_get_distx},
    {"get_disty", "00", 2, math_get_disty},
    {"fget_angle", "0000", 4, math_fget_angle},
    {"fget_dist", "0000", 4, math_fget_dist},
    {"near_angle", "000", 3, math_near_angle},
    {"copysign", "00", 2, math_copysign},
    {"itofix", "00", 2, math_itofix},
    {"fixtoi", "00", 2, math_fixtoi},
    {"degreetomil", "0", 1, math_degreetomil},
    {"miltodegree", "0", 1, math_miltodegree},
    {"get_min", "00", 2, math_get_min},
    {"get_min", "000", 3, math_get_min},
    {"get_mid", "000", 3, math_get_mid},
    {"get_max", "00", 2, math_get_max},
    {"get_max", "000", 3, math_get_max},
};

// Describes one named integer constant that is given to scripts.
struct math_constant {
    const char* name;
    int32_t value;
};

// pi is HALF_TURN, 180000 millidegrees. The FIX values are the shift counts that itofix and fixtoi
// accept.
const math_constant math_constants[] = {
    {"pi", HALF_TURN}, {"FIX_8", 8}, {"FIX_16", 16}, {"FIX_24", 24},
};

// Seeds rand from the wall clock and builds the tables. The module keeps no
// host context: every handler receives its own.
void math_init(host_context*)
{
    // Casting through uint64_t and uint32_t keeps the low 32 bits of the clock, so the seed wraps
    // instead of overflowing.
    seed_math_random((int32_t)(uint32_t)(uint64_t)time(nullptr));
    build_math_tables();
}

}  // namespace

// Registers each constant through the row, then each function row with a zero as the fourth
// argument, then the init hook, and returns 1.
TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    for (const math_constant& c : math_constants)
        row->constant(c.name, c.value);
    for (const math_function& f : math_functions)
        row->function(f.name, f.signature, f.param_count, 0, f.handler);
    row->context_hook(HOOK_INIT, math_init);
    return 1;
}
