// Pop and push on the host's script stack. Arguments come off last first.
#pragma once

#include "trv/host.h"

static inline int32_t script_pop(struct host_context* hc)
{
    int32_t index = *hc->stack_index;
    *hc->stack_index = index - 1;
    return hc->stack[index];
}

static inline void script_push(struct host_context* hc, int32_t value)
{
    int32_t index = *hc->stack_index + 1;
    *hc->stack_index = index;
    hc->stack[index] = value;
}

// Pops n arguments into args[0..n-1] in parameter order.
static inline void script_pop_args(struct host_context* hc, int32_t* args, int n)
{
    for (int i = n - 1; i >= 0; --i)
        args[i] = script_pop(hc);
}
