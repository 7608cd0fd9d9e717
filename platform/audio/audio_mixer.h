// The software mixer and the outputs it feeds.
#pragma once

#include <stdint.h>

#include "platform/audio/audio_internal.h"

// An output the mix goes to as it is made, besides a device that pulls it:
// write gets each block of stereo frames at the output rate. An output may
// detach itself from within write.
struct audio_mix_output {
    void (*write)(const float* stereo, uint32_t frames, int32_t rate);
};
void audio_attach_output(const audio_mix_output* output);
void audio_detach_output(const audio_mix_output* output);

// Mixes ms of output: voices advance, ended plays free their voices and the
// mix goes to the attached outputs.
void audio_mix(audio_system* sys, double ms);
// Mixes frames output frames of the live system into stereo (zeroed by the
// caller), for an output device that pulls them; silence without a live,
// initialised system. Takes the engine's lock.
void audio_pull(float* stereo, uint32_t frames);
