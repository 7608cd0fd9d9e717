// The sorting module's one script function.
#pragma once

#include "trv/host.h"

void handle_qsort(struct host_context* hc);
