// The module's three hooks: start-up with the host's context, one call per
// frame and the release of everything at the end.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"
#include "trv/host.h"
#include "kernels/screen/screen_kernels.h"   // force_full_present

void graphics_init(struct host_context* hc);
void graphics_frame(void);
void graphics_exit(void);

// The default mode and settings, the render mode, the module's lists and the
// video device; 1 when the device started.
int32_t device_init(void);

// Frame types: how this frame and the previous one were dumped and restored.
struct frame_types {
    int32_t dump_type, restore_type;
    int32_t previous_dump_type, previous_restore_type;
    int32_t vsync;               // this frame's vsync value, 0 or 1
};
extern struct frame_types frame_types;

// Scratch graphics of the collision tests, 1 x 1 at the mode depth.
extern struct graphic* collision_graphics[2];

// Set from start-up until the first frame hook has run.
extern uint8_t first_frame;
