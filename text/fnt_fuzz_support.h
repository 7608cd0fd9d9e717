// What the FNT reader's fuzz target needs of the text module: one read into
// a scratch slot through the graphics module the context publishes, freed
// again at once.
#pragma once

#include <stdio.h>

#include "trv/host.h"

void fuzz_read_fnt(struct host_context* hc, FILE* stream);
