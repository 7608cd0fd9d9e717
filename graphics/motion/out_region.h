// out_region: whether a process's graphic lies outside a region.
#pragma once

#include "trv/host.h"

void script_out_region(struct host_context* hc);
