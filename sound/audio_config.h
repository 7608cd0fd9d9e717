// Turning `audio_setup` and `setup` into engine state: the output, channel
// counts and groups (re-creating the engine and reloading every loaded item
// when a setting changed), and the group volumes.
#pragma once

#include <stdint.h>

// 1 when the engine was set up (and, on a re-creation, everything
// reloaded); 0 when nothing had changed or a step failed.
int32_t configure_audio_engine(void);
// 1 when at least one group volume was set, 0 when nothing had changed.
int32_t apply_audio_volumes(void);
