// The audio engine's records, shared by its files: systems, sounds, groups
// and voices, and the helpers that log a call and apply fault injection.
#pragma once

#include <stdint.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_api.h"

// Voice indexes fit below this many bits of a channel handle; the play's
// generation stands above them.
#define AUDIO_VOICE_BITS 12
#define AUDIO_MAX_VOICES 4093

struct audio_generator_ops;

struct audio_sound {
    audio_system* system;
    std::string path;           // as given to create
    std::string name;           // the file's name without its folders
    std::vector<float> samples; // interleaved, -1.0 .. 1.0
    int32_t channels;
    uint32_t frames;
    float frequency; // the file's own rate
    int32_t type;    // AUDIO_TYPE_*
    int32_t format;  // AUDIO_FORMAT_* of the source
    int32_t bits;
    uint32_t mode;
    int32_t loop_count; // -1 forever
    bool stream;
    // Sounds made while they play (tracker songs, MIDI files, CD sentences)
    // have a generator: it renders stereo blocks at `frequency` on demand,
    // and the mixer reads them through a window of the last block.
    const audio_generator_ops* generator;
    void* generator_state;
    uint32_t generated_next;   // frame the next block starts with
    uint32_t window_start;     // frame of window[0]
    std::vector<float> window; // stereo frames window_start .. generated_next - 1
    // After a seek that landed past the frame asked for: frames gap_from ..
    // gap_to - 1 stay silent while the window still starts at gap_to.
    uint32_t gap_from, gap_to;
    std::vector<float> channel_volumes;   // tracker or MIDI channels, 0.0 .. 1.0
    std::vector<audio_sound*> sub_sounds; // CD tracks, owned by this sound
    audio_sound* parent;                  // a sub-sound's CD sound, else null
};

// What a generator does for its sound. Positions in frames are the mixer's.
struct audio_generator_ops {
    // Appends the next block from generated_next to out (stereo) and
    // advances generated_next; 0 frames at the end.
    uint32_t (*render)(audio_sound* s, std::vector<float>* out);
    // Moves so that generated_next is at most frame (and as close as the
    // source allows); the mixer renders on from there.
    void (*seek)(audio_sound* s, uint32_t frame);
    // Positions and lengths in the units beyond ms, samples and bytes.
    int32_t (*get_position)(audio_sound* s, uint32_t frame, uint32_t unit, uint32_t* out);
    int32_t (*set_position)(audio_sound* s, uint32_t value, uint32_t unit, uint32_t* frame);
    int32_t (*get_length)(audio_sound* s, uint32_t unit, uint32_t* out);
    // Applies channel_volumes[channel] to what is rendered from now on.
    int32_t (*apply_channel_volume)(audio_sound* s, int32_t channel);
    void (*close)(audio_sound* s);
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
    audio_system* system;             // the one live system, or null
    std::vector<audio_sound*> sounds; // live sounds
    uint32_t version;
    int32_t driver_count;
    bool emulated;
    std::vector<std::string> cd_drives;
    bool cd_drives_set; // by platform_audio_set_cd_drives, over the environment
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

// The prologue of every entry point: holds the lock, logs the call, answers
// an injected failure, then refuses a handle that `live` (tested under the
// lock, after the log) finds dead.
#define AUDIO_ENTER(live, call, ...)                                  \
    AUDIO_LOCKED;                                                     \
    int32_t injected = 0;                                             \
    if (audio_enter(call, audio_format_args(__VA_ARGS__), &injected)) \
        return injected;                                              \
    if (!(live))                                                      \
    return AUDIO_ERR_INVALID_HANDLE

// The entry points of a sound s and of a channel group g.
#define SOUND_ENTER(call, ...) AUDIO_ENTER(audio_sound_live(s), call, __VA_ARGS__)
#define GROUP_ENTER(call, ...) AUDIO_ENTER(audio_group_live(g), call, __VA_ARGS__)

// The voice a channel handle names while its play lasts, else null.
audio_voice* audio_voice_of(audio_channel* c);
audio_channel* audio_channel_handle(uint32_t voice, uint32_t generation);
// Ends a play: the voice is free and its handles go stale.
void audio_end_voice(audio_voice* v);

// Decodes a whole file (or raw data per info) into s, or opens a tracker
// module, a MIDI file or a CD drive's folder as a generated sound. AUDIO_OK
// or an error.
int32_t audio_decode_file(audio_sound* s, const char* path, uint32_t mode, const audio_create_info* info);
// False for a file libsndfile would hand to libFLAC that the decoder cannot
// be trusted with (see audio_flac_check.cpp).
bool audio_flac_input_safe(const uint8_t* file, size_t size);
// The length of the Ogg page at file when it is whole and its checksum
// right, else 0.
size_t audio_ogg_page_length(const uint8_t* file, size_t size);
// The pages of an Ogg file's first stream (that of its first page, when the
// page is sound) up to the stream's last page, without any other stream's.
std::vector<uint8_t> audio_ogg_first_stream(const std::vector<uint8_t>& bytes);
// The generated sources, tried by audio_decode_file. A tracker module is
// read from the file's bytes, and from its path only where libxmp needs it.
bool audio_tracker_probe(const std::vector<uint8_t>& bytes, const char* path);
int32_t audio_tracker_open(audio_sound* s, const std::vector<uint8_t>& bytes, const char* path);
bool audio_midi_probe(const char* path);
int32_t audio_midi_open(audio_sound* s, const char* path);
// A CD drive's folder: its tracks are the files decode makes decoded audio
// of (the decoder comes from the caller, which tries the CD among others).
typedef int32_t (*audio_decode_fn)(audio_sound* s, const char* path, uint32_t mode, const audio_create_info* info);
int32_t audio_cd_open(audio_sound* s, const char* folder, audio_decode_fn decode);
// The frame i of a generated sound (stereo), rendering or seeking as needed;
// null past its end.
const float* audio_generated_frame(audio_sound* s, uint32_t i);
// Forgets the window so the next frame asked for is rendered afresh.
void audio_generator_moved(audio_sound* s);
// Frees a sound and what it owns (generator state, sub-sounds).
void audio_sound_destroy(audio_sound* s);
// The CD drive folders the system lists: the names a test set, else the
// folders in TRV_CD_DRIVES (separated by ':').
const std::vector<std::string>& audio_cd_drive_list(void);
