// The locals of a process named by a script value, found through the
// process table: a block at a walk position of the table that lies whole in
// script memory. Movement, collision and out_region read other processes'
// locals only through here.
#pragma once

#include <stdint.h>

#include "trv/host.h"

// The caller's locals, or null.
int32_t* caller_locals(struct host_context* hc);
// The locals of process id, or null when id is no block of the table.
int32_t* process_locals(struct host_context* hc, int32_t id);
