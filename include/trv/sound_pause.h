// The record the sound module publishes in host_context so that the graphics
// module can pause every sound around a video-mode change.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct host_context;

struct sound_pause_hook {
    int32_t (*pause_all_audio)(int32_t paused); // 1 pauses, 0 resumes
    struct host_context* hc;
};

#ifdef __cplusplus
}
#endif
