// The sound module's state: the engine and its groups, the slot tables of
// every kind of audio, the five channel tables and the script variables the
// module reads. One instance, module globals, entered only from the host's
// thread.
#pragma once

#include <stdint.h>

#include "audio_api.h"
#include "script_memory.h"
#include "trv/host.h"
#include "trv/script_stack.h"
#include "trv/sound_pause.h"

enum audio_kind { KIND_SOUND, KIND_SONG, KIND_MUSIC, KIND_MIDI, KIND_CD, KIND_COUNT };

#define SOUND_SLOTS 128
#define SOUND_CHANNELS 256
#define KIND_CHANNELS 24
#define CHANNEL_MARKS 352
#define CD_DRIVES 24
#define CD_NAME_BYTES 257
#define AUDIO_PATH_BYTES 260

// One channel of any kind. CD entries use the three fields at the end too.
struct channel_slot {
    audio_channel* channel; // null when the entry is free
    audio_sound* sound;
    int32_t item;      // slot played (the drive for CD)
    int32_t frequency; // the item's default frequency in Hz
    int32_t loop;
    int32_t loopcount; // 0 = forever
    int32_t volume;    // 256 = full; also the target of a fade in
    int32_t speed;     // 256 = the item's own frequency
    int32_t pan;       // 0 left, 256 centre, 512 right
    uint8_t playing, paused, muted;
    int32_t fade_active;       // the last frame moved a fade on this entry
    int32_t fade_mode;         // 0 none, 1 in, 2 out
    double fade_time;          // ms the whole fade takes
    double fade_last;          // ms at the previous step
    double fade_now;           // ms at this step
    double fade_elapsed;       // ms between the two
    float fade_volume_step;    // engine volume change of this step
    int32_t current_frequency; // CD: the frequency at the current speed
    float pan_value;           // CD: the pan last given to the engine
    int32_t mode;              // CD: play mode of play_cd
};

struct sound_slot {
    audio_sound* sound; // null when free
    uint8_t loop;
    int32_t loopcount;
    int32_t volume, speed, pan, frequency;
    int32_t length_s, length_ms, length_bytes;
    int32_t default_frequency;
    int32_t index;
    char file_name[AUDIO_PATH_BYTES];
    int32_t format_index; // position in "PCM|WAV|MP2|MP3|OGG"
    bool needs_reload;    // released by a re-creation, to be created again
};

#define CD_TRACKS 100

// A tracker channel of a song, or a MIDI channel of a MIDI file.
struct inner_channel {
    int32_t volume; // 256 = full, as last read or set
    int32_t muted;
};

// One loaded song, music stream or MIDI file; each kind uses the fields it
// has (orders and patterns are songs', length_bytes and format_index music's).
struct media_slot {
    audio_sound* sound;     // null when free
    audio_channel* channel; // of the slot's last play
    uint8_t loop;
    int32_t loopcount; // 0 = forever
    int32_t volume, speed, pan, frequency;
    uint32_t length_s, length_ms, length_bytes;
    int32_t channels, orders, patterns;
    int32_t channel_index; // the kind's channel of the last play
    int32_t default_frequency;
    int32_t pan_separation;
    inner_channel* inner_channels; // songs and MIDI: one per channel, from the heap
    uint8_t playing;
    int32_t index;
    char file_name[AUDIO_PATH_BYTES];
    int32_t format_index; // music: position in "WAV|MP2|MP3|OGG"
    bool needs_reload;    // released by a re-creation, to be created again
};

struct cd_drive {
    audio_sound* cd_sound; // the opened CD, null when closed
    audio_sound* track_sounds[CD_TRACKS];
    audio_channel* channel;
    int32_t mode, volume, speed, pan, frequency;
    uint32_t length_ms;
    int32_t track_count;
    int32_t start_track;   // 1-based track the sentence began with
    int32_t current_track; // 1-based track playing now
    uint32_t track_length_ms[CD_TRACKS];
    int32_t channel_index;
    int32_t default_frequency;
    uint8_t playing;
    int32_t sentence[CD_TRACKS]; // entry i holds i
};

struct channel_table {
    channel_slot* entries;
    int32_t size;      // 256 for sound, 24 for the others
    int32_t mark_base; // first entry of the `channel` script array
    int32_t playing_count;
    audio_channel* selected; // the play on the only channel while the count is 1
};

// The settings last taken from the scripts and given to the engine.
struct applied_settings {
    int32_t driver, mixer, mixerbuffer, mixerlatency, streambuffer, rate, bits, speaker;
    int32_t channels[KIND_COUNT];
    int32_t master_volume, kind_volume[KIND_COUNT];
    int32_t setup_mixer, setup_rate, setup_bits, setup_master, setup_sound_fx, setup_cd_audio;
    // What the engine was given for the settings that have a `setup` twin.
    int32_t engine_mixer, engine_rate, engine_bits;
};

// Members of `audio_setup` and `setup` by their position after the first.
enum audio_setup_member {
    AS_DRIVER,
    AS_MIXER,
    AS_MIXERBUFFER,
    AS_MIXERLATENCY,
    AS_STREAMBUFFER,
    AS_RATE,
    AS_BITS,
    AS_SPEAKER,
    AS_SOUND_CHANNELS,
    AS_SONG_CHANNELS,
    AS_MUSIC_CHANNELS,
    AS_MIDI_CHANNELS,
    AS_CD_CHANNELS,
    AS_MASTER_VOLUME,
    AS_SOUND_VOLUME,
    AS_SONG_VOLUME,
    AS_MUSIC_VOLUME,
    AS_MIDI_VOLUME,
    AS_CDAUDIO_VOLUME,
    AS_MEMBER_COUNT
};
enum setup_member {
    SU_CARD,
    SU_PORT,
    SU_IRQ,
    SU_DMA,
    SU_DMA2,
    SU_MIXER,
    SU_RATE,
    SU_BITS,
    SU_MASTER,
    SU_SOUND_FX,
    SU_CD_AUDIO,
    SU_MEMBER_COUNT
};

struct sound_state {
    audio_system* system;
    audio_group* master_group;
    audio_group* groups[KIND_COUNT];
    sound_pause_hook pause_hook;

    sound_slot sounds[SOUND_SLOTS];
    media_slot media[KIND_COUNT][SOUND_SLOTS]; // songs, music, MIDI (sound and CD rows unused)
    cd_drive drives[CD_DRIVES];
    char cd_drive_names[CD_DRIVES][CD_NAME_BYTES];
    int32_t cd_drive_count;

    channel_slot sound_channels[SOUND_CHANNELS];
    channel_slot kind_channels[KIND_COUNT][KIND_CHANNELS]; // row KIND_SOUND unused
    channel_table tables[KIND_COUNT];

    int32_t loaded[KIND_COUNT]; // sounds, songs, musics, midis loaded; cds_loaded for CD
    applied_settings applied;
    int32_t reserved_sound_channels;
    bool reloading;
    int32_t reload_slot;
    bool first_configuration;
    int32_t sample_loader_kind; // -1, 0 load_pcm, 1 load_wav
    int32_t last_result;
    int32_t driver_count, driver_in_use, software_channels, hardware_channels;
    bool audio_muted; // mute_audio .. unmute_audio

    // Data offsets of the script variables, 0 when the host did not lay them out.
    int32_t channel_marks, audio_setup, setup;
};

extern sound_state snd;

// The host context kept in the pause hook record: every handler receives its
// own, but the reload runs loaders outside a script call.
inline host_context* sound_host(void)
{
    return snd.pause_hook.hc;
}

// A member of `audio_setup` or `setup`, or null when the structure is missing.
int32_t* audio_setup_member(int32_t member);
int32_t* setup_member(int32_t member);
// Sets every entry of the `channel` array to 0.
void clear_channel_marks(void);
// Marks entry k of a kind's channels in the `channel` array.
void mark_channel(audio_kind kind, int32_t k);

// cds_loaded: the drives that hold an opened CD.
void recount_open_drives(void);

// The frequency a speed gives (256 = the item's own frequency).
inline int32_t scaled_frequency(int32_t frequency, int32_t speed)
{
    return (int32_t)(((int64_t)frequency * speed) >> 8);
}

// What an info query answers for a slot it cannot read: out of range
// (MIN_INT) or empty (-1), and "(null)" for a text selector.
inline void push_info_absence(host_context* hc, bool text, int32_t value)
{
    script_push(hc, text ? write_temp_cstring(hc, "(null)") : value);
}

// The info selectors sounds and music streams answer alike: 6 name, 7 type
// and 8 format (from the slot's format index, "(null)" beyond the names),
// 9 frequency, 10 length in seconds, 11 in milliseconds. False for any other
// selector.
template <typename Slot, int32_t Names>
inline bool push_file_attribute(host_context* hc, const Slot* slot, int32_t selector,
                                const char* const (&type_names)[Names], const char* const (&format_names)[Names])
{
    const bool known = (uint32_t)slot->format_index < (uint32_t)Names;
    char name[257] = "";
    switch (selector) {
    case 6:
        audio_sound_get_name(slot->sound, name, 256);
        script_push(hc, write_temp_cstring(hc, name));
        return true;
    case 7: script_push(hc, write_temp_cstring(hc, known ? type_names[slot->format_index] : "(null)")); return true;
    case 8: script_push(hc, write_temp_cstring(hc, known ? format_names[slot->format_index] : "(null)")); return true;
    case 9: script_push(hc, slot->frequency); return true;
    case 10: script_push(hc, (int32_t)slot->length_s); return true;
    case 11: script_push(hc, (int32_t)slot->length_ms); return true;
    default: return false;
    }
}
