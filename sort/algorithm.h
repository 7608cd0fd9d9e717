// The sorting module's one script function.
#pragma once

#include "trv/host.h"

void script_qsort(struct host_context* hc);
