// Functions registered with several parameter counts read every form as the
// longest one: each form's arguments go to their places in the full form,
// whose positions the errors report, and the others stay 0.
#pragma once

#include <stdint.h>

#include "trv/host.h"

#define PLACED_ARGS_MAX 16

// places holds one row of full_count entries per form, for the forms of
// min_count, min_count + 1, ... parameters; row k lists, for each argument of
// that form, its index in the full form. A call with a count outside the
// forms is read as the shortest form. Returns the count read.
int32_t pop_placed_args(struct host_context* hc, const int8_t* places, int32_t min_count, int32_t full_count,
                        int32_t* args);
