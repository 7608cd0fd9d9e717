// The audio engine's records, shared by its files: systems, sounds, groups
// and voices, and the helpers that log a call and apply fault injection.
#pragma once

#include <stdint.h>

#include <mutex>
#include <string>
#include <vector>

#include "audio_api.h"

// Voice indexes fit below this many bits of a channel handle; the play's
// generation stands above them.
#define AUDIO_VOICE_BITS 12
#define AUDIO_MAX_VOICES 4093

struct audio_sound {
    audio_system* system;
    std::string path; // as given to create
    std::string name; // the file's name without its folders
    std::vector<float> samples; // interleaved, -1.0 .. 1.0
    int32_t channels;
    uint32_t frames;
    float frequency; // the file's own rate
    int32_t type; // AUDIO_TYPE_*
    int32_t format; // AUDIO_FORMAT_* of the source
    int32_t bits;
    uint32_t mode;
    int32_t loop_count; // -1 forever
    bool stream;
};

struct audio_group {
    audio_system* system;
    std::string name;
    float volume;
    bool paused;
    audio_group* parent;
};

struct audio_voice {
    bool active;
    uint32_t generation; // bumped when a play ends, so old handles go stale
    audio_sound* sound;
    audio_group* group;
    double position; // source frames
    float frequency, volume, pan;
    bool muted, paused, looping;
    int32_t loops_left; // -1 forever
};

struct audio_system {
    bool initialised;
    int32_t inits;
    int32_t driver;
    int32_t rate, format, resampler, speaker_mode;
    int32_t software_channels, max_channels;
    uint32_t dsp_length;
    int32_t dsp_count;
    uint32_t stream_size, stream_unit;
    std::vector<audio_voice> voices;
    std::vector<audio_group*> groups; // the master group first
    double clock_ms;
    double frame_carry; // output frames owed to the next mix
};

// Engine-wide state the control functions steer.
struct audio_engine_state {
    audio_system* system; // the one live system, or null
    std::vector<audio_sound*> sounds; // live sounds
    uint32_t version;
    int32_t driver_count;
    bool emulated;
    std::vector<std::string> cd_drives;
    double update_ms;
};
extern audio_engine_state audio_engine;

// One lock over the engine's records: the SDL backend's output thread mixes
// while the program calls in. Every entry point holds it for its whole call.
std::recursive_mutex& audio_mutex(void);
#define AUDIO_LOCKED std::lock_guard<std::recursive_mutex> audio_guard(audio_mutex())

// Logs "audio <call> <details>" and answers an injected failure: true with
// *result set when this call is to fail.
bool audio_enter(const char* call, const std::string& details, int32_t* result);
std::string audio_format_args(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool audio_sound_live(const audio_sound* s);
bool audio_group_live(const audio_group* g);
// The voice a channel handle names while its play lasts, else null.
audio_voice* audio_voice_of(audio_channel* c);
audio_channel* audio_channel_handle(uint32_t voice, uint32_t generation);
// Ends a play: the voice is free and its handles go stale.
void audio_end_voice(audio_voice* v);

// Decodes a whole file (or raw data per info) into s. AUDIO_OK or an error.
int32_t audio_decode_file(audio_sound* s, const char* path, uint32_t mode, const audio_create_info* info);

// Mixes ms of output: voices advance, ended plays free their voices and the
// mix goes to the capture file when one is open.
void audio_mix(audio_system* sys, double ms);
// Mixes frames output frames of the live system into stereo (zeroed by the
// caller), for an output device that pulls them; silence without a live,
// initialised system. Takes the engine's lock.
void audio_pull(float* stereo, uint32_t frames);
void audio_capture_write(const float* stereo, uint32_t frames, int32_t rate);
void audio_capture_close(void);
