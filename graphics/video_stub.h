// Stand-ins for the video device, the video-mode tables, the frame pipeline,
// fades and persistent-drawing collection, so that the module's hooks run in
// the headless host before those parts exist. Each is replaced by the real
// routine of the same name.
#pragma once

#include <stdint.h>

// Video device, video-mode lists and the frame pipeline.
#include "frame_pipeline.h"
#include "video_device.h"
#include "video_modes.h"

// Frame pipeline and persistent drawings.
void collect_draws(void);
