// Steering and watching the headless audio engine. Output goes to a null
// device driven by a virtual clock: each audio_system_update mixes one step
// (one frame of 1000/60 ms by default) and can append the mix to a capture
// file. Calls are logged with platform_log_call as "audio <Object>::<method>
// <details>" (System, Sound, Channel, ChannelGroup) and each can be made to
// fail with platform_fail_call("<Object>::<method>", code, nth), e.g.
// ("System::init", AUDIO_ERR_MEMORY, 0); "System_Create" fails the creation.
#pragma once

#include <stdint.h>

#include "audio_api.h"
#include "platform.h"

// The version getVersion reports (default AUDIO_ENGINE_VERSION).
TRV_PLATFORM_API void platform_audio_set_version(uint32_t version);
// Output drivers (default 1, named "Null Audio Output"); 0 leaves none.
TRV_PLATFORM_API void platform_audio_set_driver_count(int32_t count);
// 1: the drivers report emulated output (AUDIO_CAPS_EMULATED).
TRV_PLATFORM_API void platform_audio_set_emulated(int32_t emulated);
// CD drives the system lists (at most 32 names): a drive is a folder of
// track files, one per track in name order. Without this call the folders
// in the environment variable TRV_CD_DRIVES (separated by ":") are listed;
// none by default.
TRV_PLATFORM_API void platform_audio_set_cd_drives(const char* const* names, int32_t count);
// The length of one update step in milliseconds (default 1000/60).
TRV_PLATFORM_API void platform_audio_set_update_ms(double ms);
// Mixes ms more milliseconds at once, as updates would, without a call.
TRV_PLATFORM_API void platform_audio_advance(double ms);
// Milliseconds of output mixed since the system was initialised.
TRV_PLATFORM_API double platform_audio_clock_ms(void);

// Starts writing the mix as a 16-bit stereo WAV file at the output rate
// (replacing a capture under way); 0 when the file cannot be made.
TRV_PLATFORM_API int32_t platform_audio_capture_start(const char* path);
TRV_PLATFORM_API void platform_audio_capture_stop(void);

// What the system was set up with, as the last successful calls gave it.
struct platform_audio_settings {
    int32_t live;        // a system exists
    int32_t initialised; // init succeeded and no close since
    int32_t inits;       // successful inits since the system was made
    int32_t driver;
    int32_t rate;
    int32_t format;
    int32_t resampler;
    int32_t speaker_mode;
    int32_t software_channels; // from setSoftwareChannels
    int32_t max_channels;      // from init
    uint32_t dsp_buffer_length;
    int32_t dsp_buffer_count;
    uint32_t stream_buffer_size;
    uint32_t stream_buffer_unit;
};
TRV_PLATFORM_API void platform_audio_get_settings(struct platform_audio_settings* out);

// A channel group by name ("master" for the master group): its volume and
// paused flag, the name of its parent ("" for none). 0 when no live group
// has that name.
TRV_PLATFORM_API int32_t platform_audio_group(const char* name, float* volume, int32_t* paused, char* parent,
                                              int32_t parent_bytes);

// A voice by index while it plays: its sound's name, volume, frequency, pan,
// mute, paused, loop mode, loops left (-1 forever), group name and position
// in source frames. 0 for a free voice.
struct platform_audio_voice {
    char sound_name[64];
    char group[32];
    float volume, frequency, pan;
    int32_t muted, paused, looping, loops_left;
    double position;
};
TRV_PLATFORM_API int32_t platform_audio_get_voice(int32_t index, struct platform_audio_voice* out);
// Sounds alive (created and not released).
TRV_PLATFORM_API int32_t platform_audio_live_sounds(void);

// The most samples one decoded sound may hold (0: the default, 400 M on
// 64-bit builds, 64 M on i386); a file that claims or decodes to more is
// refused. Lowered, it reaches that refusal without filling memory first.
TRV_PLATFORM_API void platform_audio_set_sample_limit(uint64_t samples);

// Back to the defaults above; a system still alive stays usable.
TRV_PLATFORM_API void platform_audio_reset(void);
