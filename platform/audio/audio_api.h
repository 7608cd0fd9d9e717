// The audio engine interface the sound module links against: a system that
// owns the output, sounds (whole samples or streams), channels that play
// them and channel groups that scale and pause channels together, in our own
// declarations. Every call returns a result code, 0 for success; out values
// are left untouched on failure unless a call says otherwise.
//
// Objects are opaque handles. A channel handle names a voice and the play it
// started: once that play ends or the voice is taken again, every call on the
// old handle fails with AUDIO_ERR_INVALID_HANDLE and never reaches the new
// play. Released sounds, released groups and a closed system fail the same
// way.
#pragma once

#include <stdint.h>

#include "platform.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct audio_system audio_system;
typedef struct audio_sound audio_sound;
typedef struct audio_channel audio_channel;
typedef struct audio_group audio_group;

// The engine version the module is written against.
#define AUDIO_ENGINE_VERSION 0x42401u

// Result codes.
enum {
    AUDIO_OK = 0,
    AUDIO_ERR_INVALID_PARAM = 1,
    AUDIO_ERR_INVALID_HANDLE = 2,
    AUDIO_ERR_UNINITIALIZED = 3, // a call that needs init before it
    AUDIO_ERR_INITIALIZED = 4,   // a set-up call after init
    AUDIO_ERR_FILE_NOT_FOUND = 5,
    AUDIO_ERR_FORMAT = 6, // a file no decoder takes
    AUDIO_ERR_MEMORY = 7,
    AUDIO_ERR_NO_FREE_CHANNEL = 8,
    AUDIO_ERR_NO_DRIVER = 9,
    AUDIO_ERR_UNSUPPORTED = 10
};

// Sound and channel mode bits.
#define AUDIO_LOOP_OFF 0x1u
#define AUDIO_LOOP_NORMAL 0x2u
#define AUDIO_2D 0x8u
#define AUDIO_SOFTWARE 0x40u
#define AUDIO_CREATE_STREAM 0x80u
#define AUDIO_OPEN_RAW 0x1000u
#define AUDIO_ACCURATE_TIME 0x4000u

// Time units of lengths and positions.
#define AUDIO_TIMEUNIT_MS 0x1u
#define AUDIO_TIMEUNIT_PCM 0x2u
#define AUDIO_TIMEUNIT_PCMBYTES 0x4u
#define AUDIO_TIMEUNIT_RAWBYTES 0x8u
#define AUDIO_TIMEUNIT_MODORDER 0x100u
#define AUDIO_TIMEUNIT_MODROW 0x200u
#define AUDIO_TIMEUNIT_MODPATTERN 0x400u
#define AUDIO_TIMEUNIT_SENTENCE_MS 0x10000u
#define AUDIO_TIMEUNIT_SENTENCE_SUBSOUND 0x100000u
#define AUDIO_TIMEUNIT_BUFFERED 0x10000000u

// Driver capability bits.
#define AUDIO_CAPS_EMULATED 0x2u

// Sample formats (of a sound, and of the output).
enum {
    AUDIO_FORMAT_NONE = 0,
    AUDIO_FORMAT_PCM8 = 1,
    AUDIO_FORMAT_PCM16 = 2,
    AUDIO_FORMAT_PCM24 = 3,
    AUDIO_FORMAT_PCM32 = 4,
    AUDIO_FORMAT_PCMFLOAT = 5
};

// Resamplers.
enum { AUDIO_RESAMPLER_NONE = 0, AUDIO_RESAMPLER_LINEAR = 1, AUDIO_RESAMPLER_CUBIC = 2, AUDIO_RESAMPLER_SPLINE = 3 };

// Speaker modes.
enum { AUDIO_SPEAKER_MONO = 1, AUDIO_SPEAKER_STEREO = 2, AUDIO_SPEAKER_PROLOGIC = 7 };

// What a sound is, as getFormat reports it.
enum {
    AUDIO_TYPE_UNKNOWN = 0,
    AUDIO_TYPE_RAW = 1,
    AUDIO_TYPE_WAV = 2,
    AUDIO_TYPE_AIFF = 3,
    AUDIO_TYPE_OGG = 4,
    AUDIO_TYPE_FLAC = 5,
    AUDIO_TYPE_MPEG = 6,
    AUDIO_TYPE_CDDA = 7,
    AUDIO_TYPE_IT = 10,
    AUDIO_TYPE_MIDI = 11,
    AUDIO_TYPE_MOD = 12,
    AUDIO_TYPE_S3M = 17,
    AUDIO_TYPE_XM = 21
};

// Called with each block of raw data read from the file before the engine
// takes it; the callback may rewrite the block in place. Non-zero fails the
// creation.
typedef int32_t (*audio_read_callback)(audio_sound* sound, void* data, uint32_t length);

// Extra information for createSound: required for AUDIO_OPEN_RAW, which
// takes the whole file as headerless samples of this shape.
struct audio_create_info {
    int32_t size;                      // sizeof(struct audio_create_info)
    uint32_t length;                   // bytes of raw data to read
    int32_t channels;                  // 1 or 2
    int32_t default_frequency;         // Hz
    int32_t format;                    // AUDIO_FORMAT_PCM8 or AUDIO_FORMAT_PCM16
    audio_read_callback read_callback; // may be null
};

// ---- System ------------------------------------------------------------------

TRV_PLATFORM_API int32_t audio_system_create(audio_system** out);
TRV_PLATFORM_API int32_t audio_system_get_version(audio_system* sys, uint32_t* version);
TRV_PLATFORM_API int32_t audio_system_get_num_drivers(audio_system* sys, int32_t* count);
TRV_PLATFORM_API int32_t audio_system_get_driver_info(audio_system* sys, int32_t driver, char* name,
                                                      int32_t name_bytes);
TRV_PLATFORM_API int32_t audio_system_set_driver(audio_system* sys, int32_t driver);
TRV_PLATFORM_API int32_t audio_system_get_driver(audio_system* sys, int32_t* driver);
// Any out pointer may be null.
TRV_PLATFORM_API int32_t audio_system_get_driver_caps(audio_system* sys, int32_t driver, uint32_t* caps,
                                                      int32_t* min_frequency, int32_t* max_frequency,
                                                      int32_t* speaker_mode);
TRV_PLATFORM_API int32_t audio_system_set_software_format(audio_system* sys, int32_t rate, int32_t format,
                                                          int32_t output_channels, int32_t input_channels,
                                                          int32_t resampler);
TRV_PLATFORM_API int32_t audio_system_set_speaker_mode(audio_system* sys, int32_t mode);
TRV_PLATFORM_API int32_t audio_system_set_software_channels(audio_system* sys, int32_t count);
TRV_PLATFORM_API int32_t audio_system_set_dsp_buffer_size(audio_system* sys, uint32_t length, int32_t count);
TRV_PLATFORM_API int32_t audio_system_set_stream_buffer_size(audio_system* sys, uint32_t size, uint32_t unit);
TRV_PLATFORM_API int32_t audio_system_init(audio_system* sys, int32_t max_channels, uint32_t flags, void* extra);
TRV_PLATFORM_API int32_t audio_system_get_software_channels(audio_system* sys, int32_t* count);
TRV_PLATFORM_API int32_t audio_system_get_hardware_channels(audio_system* sys, int32_t* count_2d, int32_t* count_3d,
                                                            int32_t* total);
TRV_PLATFORM_API int32_t audio_system_create_channel_group(audio_system* sys, const char* name, audio_group** out);
TRV_PLATFORM_API int32_t audio_system_get_master_channel_group(audio_system* sys, audio_group** out);
TRV_PLATFORM_API int32_t audio_system_get_num_cdrom_drives(audio_system* sys, int32_t* count);
TRV_PLATFORM_API int32_t audio_system_get_cdrom_drive_name(audio_system* sys, int32_t drive, char* name,
                                                           int32_t name_bytes, char* scsi_name, int32_t scsi_bytes,
                                                           char* device_name, int32_t device_bytes);
TRV_PLATFORM_API int32_t audio_system_get_channels_playing(audio_system* sys, int32_t* count);
// Advances the virtual clock by one update step and mixes that much output.
TRV_PLATFORM_API int32_t audio_system_update(audio_system* sys);
// Stops every channel and frees the groups; the system can be set up and
// initialised again.
TRV_PLATFORM_API int32_t audio_system_close(audio_system* sys);
TRV_PLATFORM_API int32_t audio_system_release(audio_system* sys);
TRV_PLATFORM_API int32_t audio_system_create_sound(audio_system* sys, const char* name, uint32_t mode,
                                                   struct audio_create_info* info, audio_sound** out);
TRV_PLATFORM_API int32_t audio_system_create_stream(audio_system* sys, const char* name, uint32_t mode,
                                                    struct audio_create_info* info, audio_sound** out);
// channel_index -1: any free channel. On success *out names the new play.
TRV_PLATFORM_API int32_t audio_system_play_sound(audio_system* sys, int32_t channel_index, audio_sound* sound,
                                                 int32_t paused, audio_channel** out);

// ---- Sound -------------------------------------------------------------------

// Any out pointer may be null.
TRV_PLATFORM_API int32_t audio_sound_get_defaults(audio_sound* s, float* frequency, float* volume, float* pan,
                                                  int32_t* priority);
TRV_PLATFORM_API int32_t audio_sound_get_length(audio_sound* s, uint32_t* length, uint32_t unit);
TRV_PLATFORM_API int32_t audio_sound_get_name(audio_sound* s, char* name, int32_t name_bytes);
TRV_PLATFORM_API int32_t audio_sound_get_format(audio_sound* s, int32_t* type, int32_t* format, int32_t* channels,
                                                int32_t* bits);
TRV_PLATFORM_API int32_t audio_sound_set_mode(audio_sound* s, uint32_t mode);
TRV_PLATFORM_API int32_t audio_sound_set_loop_count(audio_sound* s, int32_t count);
TRV_PLATFORM_API int32_t audio_sound_get_num_sub_sounds(audio_sound* s, int32_t* count);
// Sub-sounds are owned by their sound and released with it.
TRV_PLATFORM_API int32_t audio_sound_get_sub_sound(audio_sound* s, int32_t index, audio_sound** out);
// The sub-sounds a play of s goes through, in order: indexes into them.
TRV_PLATFORM_API int32_t audio_sound_set_sub_sound_sentence(audio_sound* s, const int32_t* list, int32_t count);
// Channels of a tracker module or MIDI file, and their volumes 0.0 .. 1.0.
TRV_PLATFORM_API int32_t audio_sound_get_music_num_channels(audio_sound* s, int32_t* count);
TRV_PLATFORM_API int32_t audio_sound_get_music_channel_volume(audio_sound* s, int32_t channel, float* volume);
TRV_PLATFORM_API int32_t audio_sound_set_music_channel_volume(audio_sound* s, int32_t channel, float volume);
TRV_PLATFORM_API int32_t audio_sound_release(audio_sound* s);

// ---- Channel -----------------------------------------------------------------

TRV_PLATFORM_API int32_t audio_channel_set_channel_group(audio_channel* c, audio_group* g);
TRV_PLATFORM_API int32_t audio_channel_set_volume(audio_channel* c, float volume);
TRV_PLATFORM_API int32_t audio_channel_get_volume(audio_channel* c, float* volume);
TRV_PLATFORM_API int32_t audio_channel_set_frequency(audio_channel* c, float frequency);
TRV_PLATFORM_API int32_t audio_channel_get_frequency(audio_channel* c, float* frequency);
TRV_PLATFORM_API int32_t audio_channel_set_pan(audio_channel* c, float pan);
TRV_PLATFORM_API int32_t audio_channel_set_mode(audio_channel* c, uint32_t mode);
TRV_PLATFORM_API int32_t audio_channel_set_loop_count(audio_channel* c, int32_t count);
// An ended or stale channel answers false (and AUDIO_ERR_INVALID_HANDLE).
TRV_PLATFORM_API int32_t audio_channel_is_playing(audio_channel* c, int32_t* playing);
TRV_PLATFORM_API int32_t audio_channel_get_paused(audio_channel* c, int32_t* paused);
TRV_PLATFORM_API int32_t audio_channel_set_paused(audio_channel* c, int32_t paused);
TRV_PLATFORM_API int32_t audio_channel_set_mute(audio_channel* c, int32_t mute);
TRV_PLATFORM_API int32_t audio_channel_get_position(audio_channel* c, uint32_t* position, uint32_t unit);
TRV_PLATFORM_API int32_t audio_channel_set_position(audio_channel* c, uint32_t position, uint32_t unit);
TRV_PLATFORM_API int32_t audio_channel_stop(audio_channel* c);

// ---- Channel group -------------------------------------------------------------

TRV_PLATFORM_API int32_t audio_group_set_volume(audio_group* g, float volume);
TRV_PLATFORM_API int32_t audio_group_get_volume(audio_group* g, float* volume);
TRV_PLATFORM_API int32_t audio_group_set_paused(audio_group* g, int32_t paused);
TRV_PLATFORM_API int32_t audio_group_get_paused(audio_group* g, int32_t* paused);
TRV_PLATFORM_API int32_t audio_group_add_group(audio_group* parent, audio_group* child);
// Stops every channel in the group and in the groups under it.
TRV_PLATFORM_API int32_t audio_group_stop(audio_group* g);
// Channels and child groups move to the master group.
TRV_PLATFORM_API int32_t audio_group_release(audio_group* g);

#ifdef __cplusplus
}
#endif
