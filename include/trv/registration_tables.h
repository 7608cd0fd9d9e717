// Tables a module registers from in MainLibraryExports: constants (and
// integer members or locals with their defaults) and functions, each
// registered in table order.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "trv/host.h"
#include "trv/script_stack.h"

#define TRV_COUNT_OF(a) (sizeof(a) / sizeof((a)[0]))

struct named_value {
    const char* name;
    int32_t value;
};

// One row per registration: a name registered with several parameter counts
// takes one row per count, all naming the same handler, which reads the
// count of the call from host_context.
struct function_registration {
    const char* name;
    const char* signature; // null: one "0" per integer parameter
    int32_t param_count;
    int32_t flag; // 1 on loaders, savers, mode changes, file handles, system and qsort
    script_handler handler;
};

// The signature of a function of count integer parameters (0..32).
static inline const char* integer_signature(int32_t count)
{
    static const char zeros[] = "00000000000000000000000000000000";
    if (count < 0)
        count = 0;
    if (count > 32)
        count = 32;
    return zeros + (32 - count);
}

static inline void register_constants(const struct registration_row* row, const struct named_value* table, size_t count)
{
    for (size_t k = 0; k < count; ++k)
        row->constant(table[k].name, table[k].value);
}

static inline void register_functions(const struct registration_row* row, const struct function_registration* table,
                                      size_t count)
{
    for (size_t k = 0; k < count; ++k)
        row->function(table[k].name, table[k].signature ? table[k].signature : integer_signature(table[k].param_count),
                      table[k].param_count, table[k].flag, table[k].handler);
}

// The handler of every registered function not built yet: it takes its
// arguments and gives min_int without an error. `git grep script_not_built`
// lists what is left to build.
static inline void script_not_built(struct host_context* hc)
{
    for (int32_t i = 0; i < hc->arg_count; ++i)
        script_pop(hc);
    script_push(hc, MIN_INT);
}
