// The script functions that load one graphic into file 0 (load_map,
// load_pcx) share their frame: the name, a free code, the open file and the
// error reports; each format gives only its reader.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "trv/host.h"

// A loader of one graphic from an open stream into the free code of file 0:
// 0, or the run-time error to report.
typedef int32_t (*single_graphic_loader)(FILE* stream, int32_t code, const char* filename);

// The script function around such a loader: takes the file name, a free code
// (MIN_INT without an error when file 0 cannot grow), opens the file (143)
// and pushes the code or reports the error.
void script_load_single(struct host_context* hc, const char* function, single_graphic_loader load);
