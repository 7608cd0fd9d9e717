// The family core shared by songs, music streams and MIDI files: slots that
// load a file, plays on the kind's channels, the channel functions, setters,
// fades, the channels inside a file, defaults and unloading. A kind differs
// only by the facts in its media_kind record.
#pragma once

#include <stdint.h>

#include "sound_state.h"
#include "trv/host.h"

struct media_kind {
    audio_kind kind;
    const char* loader;     // function name of the loader's errors
    const char* extensions; // "MOD|S3M|XM|IT"
    int32_t error_type, error_missing, error_open;
    bool stream;            // opened with createStream
    bool has_inner;         // tracker or MIDI channels inside the file
    bool has_orders;        // orders and patterns
    bool restarts_position; // a play sets the position to 0
    bool reads_bytes;       // the length in bytes
    int32_t empty_play;     // what a play of an empty slot gives
};

extern const media_kind song_kind, music_kind, midi_kind;

void reset_media_slots(void);
// Loads slot k of a kind again from its kept path after a re-creation.
void reload_media_slot(audio_kind kind, int32_t k);

// The engine's pan of songs, music, MIDI and CD: 0 to 512, 256 the centre.
float media_pan_level(int32_t pan);

// Handlers' bodies; each pops its arguments and pushes its result.
void media_load(host_context* hc, const media_kind* k);
void media_play(host_context* hc, const media_kind* k);
void media_pause(host_context* hc, const media_kind* k);
void media_resume(host_context* hc, const media_kind* k);
void media_stop(host_context* hc, const media_kind* k);
void media_playing(host_context* hc, const media_kind* k);
void media_is_playing(host_context* hc, const media_kind* k);
void media_is_paused(host_context* hc, const media_kind* k);
void media_is_fading(host_context* hc, const media_kind* k);
void media_is_muted(host_context* hc, const media_kind* k);
void media_get_id(host_context* hc, const media_kind* k);
void media_mute(host_context* hc, const media_kind* k, int32_t mute);

enum media_setter { SET_LOOP, SET_LOOPCOUNT, SET_VOLUME, SET_SPEED, SET_PAN, SET_TIME };
void media_set(host_context* hc, const media_kind* k, media_setter which);

void media_inner_volume(host_context* hc, const media_kind* k);
void media_set_inner_volume(host_context* hc, const media_kind* k);
void media_inner_muted(host_context* hc, const media_kind* k);
void media_mute_inner(host_context* hc, const media_kind* k, int32_t mute);

void media_fade(host_context* hc, const media_kind* k);
void media_fade_fixed(host_context* hc, const media_kind* k, int32_t on);

void media_set_attrib(host_context* hc, const media_kind* k);
void media_unload(host_context* hc, const media_kind* k);

// For the kinds' own functions: a channel argument 0..23 with the kind's
// channels present.
bool media_channel_ok(const media_kind* k, int32_t channel);
// The slot an entry plays, or null.
media_slot* media_played_slot(const media_kind* k, const channel_slot* entry);

// The handlers every kind has, each the family core run for the kind K; a
// kind's file expands these with its name (song, music, midi).
// clang-format off
#define MEDIA_HANDLERS(k, K) \
    void script_load_##k(host_context* hc) { media_load(hc, &K); } \
    void script_##k(host_context* hc) { media_play(hc, &K); } \
    void script_pause_##k(host_context* hc) { media_pause(hc, &K); } \
    void script_resume_##k(host_context* hc) { media_resume(hc, &K); } \
    void script_stop_##k(host_context* hc) { media_stop(hc, &K); } \
    void script_##k##s_playing(host_context* hc) { media_playing(hc, &K); } \
    void script_is_playing_##k(host_context* hc) { media_is_playing(hc, &K); } \
    void script_is_paused_##k(host_context* hc) { media_is_paused(hc, &K); } \
    void script_is_fading_##k(host_context* hc) { media_is_fading(hc, &K); } \
    void script_is_muted_##k(host_context* hc) { media_is_muted(hc, &K); } \
    void script_get_##k##_id(host_context* hc) { media_get_id(hc, &K); } \
    void script_set_##k##_loop(host_context* hc) { media_set(hc, &K, SET_LOOP); } \
    void script_set_##k##_loopcount(host_context* hc) { media_set(hc, &K, SET_LOOPCOUNT); } \
    void script_set_##k##_volume(host_context* hc) { media_set(hc, &K, SET_VOLUME); } \
    void script_set_##k##_speed(host_context* hc) { media_set(hc, &K, SET_SPEED); } \
    void script_set_##k##_pan(host_context* hc) { media_set(hc, &K, SET_PAN); } \
    void script_mute_##k(host_context* hc) { media_mute(hc, &K, 1); } \
    void script_unmute_##k(host_context* hc) { media_mute(hc, &K, 0); } \
    void script_fade_##k(host_context* hc) { media_fade(hc, &K); } \
    void script_fade_##k##_off(host_context* hc) { media_fade_fixed(hc, &K, 0); } \
    void script_fade_##k##_on(host_context* hc) { media_fade_fixed(hc, &K, 1); } \
    void script_##k##_set_attrib(host_context* hc) { media_set_attrib(hc, &K); } \
    void script_unload_##k(host_context* hc) { media_unload(hc, &K); }

// Songs and MIDI: the channels inside a file, and a time to go to.
#define MEDIA_INNER_HANDLERS(k, K) \
    void script_get_##k##_channelvolume(host_context* hc) { media_inner_volume(hc, &K); } \
    void script_set_##k##_channelvolume(host_context* hc) { media_set_inner_volume(hc, &K); } \
    void script_is_muted_##k##channel(host_context* hc) { media_inner_muted(hc, &K); } \
    void script_mute_##k##channel(host_context* hc) { media_mute_inner(hc, &K, 1); } \
    void script_unmute_##k##channel(host_context* hc) { media_mute_inner(hc, &K, 0); } \
    void script_set_##k##_time(host_context* hc) { media_set(hc, &K, SET_TIME); }
// clang-format on
