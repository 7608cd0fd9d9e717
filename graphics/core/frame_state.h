// State of the frame that several layers read: how frames are dumped and
// restored, whether the first frame hook has run, and the collision tests'
// scratch graphics.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

// Frame types: how this frame and the previous one were dumped and restored.
struct frame_types {
    int32_t dump_type, restore_type;
    int32_t previous_dump_type, previous_restore_type;
    int32_t vsync; // this frame's vsync value, 0 or 1
};
extern struct frame_types frame_types;

// Scratch graphics of the collision tests, 1 x 1 at the mode depth.
extern struct graphic* collision_graphics[2];

// Set from start-up until the first frame hook has run.
extern uint8_t first_frame;

// Frees the scratch graphics (when there are any) and makes them again at the
// current mode's depth; a failure is reported as COLLISION's error 100.
void recreate_collision_graphics(void);
