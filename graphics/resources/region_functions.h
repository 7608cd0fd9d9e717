// Script functions that define, query and undefine regions.
#pragma once

#include "trv/host.h"

void script_define_region(struct host_context* hc);
void script_region_info(struct host_context* hc);
void script_undefine_region(struct host_context* hc);
