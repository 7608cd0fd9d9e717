#include "graphics/core/placed_args.h"

#include "trv/script_stack.h"

int32_t pop_placed_args(struct host_context* hc, const int8_t* places, int32_t min_count, int32_t full_count,
                        int32_t* args)
{
    int32_t count = hc->arg_count;
    if (count < min_count || count > full_count)
        count = min_count;
    int32_t given[PLACED_ARGS_MAX];
    script_pop_args(hc, given, count);
    for (int32_t i = 0; i < full_count; ++i)
        args[i] = 0;
    const int8_t* row = places + (count - min_count) * full_count;
    for (int32_t i = 0; i < count; ++i)
        args[row[i]] = given[i];
    return count;
}
