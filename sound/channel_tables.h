// The channel tables every kind of audio plays on: empty entries, the
// per-frame updaters that notice ended plays and move fades, starting a
// fade, and the rules the per-kind channel functions share (a channel
// number or -1 for every active channel, counts as results).
#pragma once

#include <stdint.h>

#include "sound_state.h"

void empty_channel_entry(channel_slot* entry, bool cd);
void reset_channel_tables(void);

// The entries a kind's every-channel form and its updater visit.
int32_t active_channels(audio_kind kind);
channel_slot* channel_entry(audio_kind kind, int32_t k);

// Milliseconds on a monotonic clock for fades.
double fade_clock_ms(void);
// Runs a kind's updater over its active entries.
void update_channels(audio_kind kind);
// Starts a fade on an entry: on 1 in, 0 out; speed 64 or more at once,
// 1..63 over (64 - speed) x 500 ms. 1 when the entry has a channel and no
// fade moved on it in the last frame, else 0.
int32_t start_fade(channel_slot* entry, int32_t on, int32_t speed);

// Frees an entry whose play the module ended or found ended.
void release_channel_entry(audio_kind kind, channel_slot* entry);

// Shared per-kind channel functions; channel is a number within the table
// or -1 for every active channel. Callers have checked the arguments.
// What a per-kind channel function does to one entry that has a channel;
// true when the entry counts in its result.
typedef bool (*entry_action)(audio_kind kind, channel_slot* entry, int32_t arg);
// Runs an action over the entries a channel argument names that have a
// channel; the count of those it counted.
int32_t act_on_named_entries(audio_kind kind, int32_t channel, entry_action act, int32_t arg);
int32_t pause_kind_channels(audio_kind kind, int32_t channel);
int32_t resume_kind_channels(audio_kind kind, int32_t channel);
int32_t stop_kind_channels(audio_kind kind, int32_t channel);
int32_t mute_kind_channels(audio_kind kind, int32_t channel, int32_t mute);
int32_t kind_channels_muted(audio_kind kind, int32_t channel);
// -1 <= channel < table size and an active count above 0.
bool kind_channel_arg_ok(audio_kind kind, int32_t channel);

// Engine pan of the sound family: 0 to 512, 256 the centre.
float sound_pan_level(int32_t pan);

void script_change_channel(host_context* hc);
void script_channels_playing(host_context* hc);
void script_channel_info(host_context* hc);
