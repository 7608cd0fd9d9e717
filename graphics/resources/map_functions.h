// The map functions that make, copy and free single graphics in file 0
// without file input or output.
#pragma once

#include "trv/host.h"

void script_new_map(struct host_context* hc);
void script_clone_map(struct host_context* hc);
void script_unload_map(struct host_context* hc);
