// Registration and start-up of the maths module.
#include <time.h>

#include "math_internal.h"
#include "trv/registration_tables.h"

namespace {

// Each row holds the script name, a signature with one "0" per parameter, the parameter count, a
// zero and the handler. get_min and get_max appear twice, with two and three parameters, and their
// handler reads the call's argument count.
const function_registration math_functions[] = {
    {"abs", "0", 1, 0, script_abs},
    {"pow", "00", 2, 0, script_pow},
    {"sqrt", "0", 1, 0, script_sqrt},
    {"rand", "00", 2, 0, script_rand},
    {"rand_seed", "0", 1, 0, script_rand_seed},
    {"sin", "0", 1, 0, script_sin},
    {"asin", "0", 1, 0, script_asin},
    {"cos", "0", 1, 0, script_cos},
    {"acos", "0", 1, 0, script_acos},
    {"tan", "0", 1, 0, script_tan},
    {"atan", "0", 1, 0, script_atan},
    {"atan2", "00", 2, 0, script_atan2},
    {"get_distx", "00", 2, 0, script_get_distx},
    {"get_disty", "00", 2, 0, script_get_disty},
    {"fget_angle", "0000", 4, 0, script_fget_angle},
    {"fget_dist", "0000", 4, 0, script_fget_dist},
    {"near_angle", "000", 3, 0, script_near_angle},
    {"copysign", "00", 2, 0, script_copysign},
    {"itofix", "00", 2, 0, script_itofix},
    {"fixtoi", "00", 2, 0, script_fixtoi},
    {"degreetomil", "0", 1, 0, script_degreetomil},
    {"miltodegree", "0", 1, 0, script_miltodegree},
    {"get_min", "00", 2, 0, script_get_min},
    {"get_min", "000", 3, 0, script_get_min},
    {"get_mid", "000", 3, 0, script_get_mid},
    {"get_max", "00", 2, 0, script_get_max},
    {"get_max", "000", 3, 0, script_get_max},
};

// pi is HALF_TURN, 180000 millidegrees. FIX_8, FIX_16 and FIX_24 are the only shift counts that
// itofix and fixtoi accept.
const named_value math_constants[] = {
    {"pi", HALF_TURN},
    {"FIX_8", 8},
    {"FIX_16", 16},
    {"FIX_24", 24},
};

// Seeds rand from the wall clock and builds the tables. The module keeps no
// host context: every handler receives its own.
void math_init(host_context*)
{
    // Casting through uint64_t and uint32_t keeps the low 32 bits of the clock, so a large time
    // wraps instead of overflowing the seed.
    seed_math_random((int32_t)(uint32_t)(uint64_t)time(nullptr));
    build_math_tables();
}

} // namespace

// Registers the constants, then the functions, then the init hook, and returns 1.
TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_constants(row, math_constants, TRV_COUNT_OF(math_constants));
    register_functions(row, math_functions, TRV_COUNT_OF(math_functions));
    row->context_hook(HOOK_INIT, math_init);
    return 1;
}
