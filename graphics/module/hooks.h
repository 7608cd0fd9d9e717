// The module's three hooks: start-up with the host's context, one call per
// frame and the release of everything at the end.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"
#include "trv/host.h"

void graphics_init(struct host_context* hc);
void graphics_frame(void);
void graphics_exit(void);

// The default mode and settings, the render mode, the module's lists and the
// video device; 1 when the device started.
int32_t device_init(void);
