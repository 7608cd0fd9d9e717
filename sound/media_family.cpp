// The family core of songs, music streams and MIDI files. Channel numbers
// are compared unsigned, so a negative one is refused rather than used as an
// index.
#include "media_family.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "audio_paths.h"
#include "channel_tables.h"
#include "file_layer.h"
#include "platform.h"
#include "play_attributes.h"
#include "script_memory.h"
#include "trv/script_errors.h"

// clang-format off
const media_kind song_kind = {KIND_SONG, "LOAD_SONG", "MOD|S3M|XM|IT", ERR_SONG_FILE_TYPE, ERR_SONG_FILE,
                              ERR_AUDIO_OPEN, false, true, true, true, false, MIN_INT};
// Music has its own type, file and open error codes, while song and MIDI share theirs.
const media_kind music_kind = {KIND_MUSIC, "LOAD_MUSIC", "WAV|MP2|MP3|OGG", ERR_MUSIC_FILE_TYPE, ERR_MUSIC_FILE,
                               ERR_MUSIC_OPEN, true, false, false, false, true, MIN_INT};
// MIDI reports with the same three error codes as songs.
const media_kind midi_kind = {KIND_MIDI, "LOAD_MIDI", "MID", ERR_SONG_FILE_TYPE, ERR_SONG_FILE, ERR_AUDIO_OPEN,
                              false, true, false, false, false, -1};
// clang-format on

namespace {

// Zeroes every field first, so sound and inner_channels start null; a slot whose sound is null is
// the one media_load's search takes as free. Then -1 marks each figure that no load has set yet.
void empty_media_slot(media_slot* slot, audio_kind kind)
{
    memset(slot, 0, sizeof *slot);
    slot->volume = slot->speed = slot->pan = slot->frequency = -1;
    slot->channels = -1;
    // MIDI slots start naming channel entry 0, while song and music slots start at -1.
    slot->channel_index = kind == KIND_MIDI ? 0 : -1;
    slot->default_frequency = -1;
    slot->pan_separation = -1;
    slot->index = -1;
    slot->format_index = -1;
}

// Opens a slot's file into slot->sound; the engine's result.
int32_t open_media(const media_kind* k, media_slot* slot, const char* path, int32_t loop)
{
    // loop_mode(loop) adds the looping flag to the fixed flags that every kind opens with.
    const uint32_t mode = AUDIO_ACCURATE_TIME | AUDIO_SOFTWARE | AUDIO_2D | loop_mode(loop);
    // Stream kinds go through create_stream. The others go through create_sound with
    // AUDIO_CREATE_STREAM added, so both kinds read from the file as they play rather than loading
    // it whole.
    snd.last_result =
        k->stream ? audio_system_create_stream(snd.system, path, mode, nullptr, &slot->sound)
                  : audio_system_create_sound(snd.system, path, mode | AUDIO_CREATE_STREAM, nullptr, &slot->sound);
    // On failure sound is left null, so the slot still counts as free.
    if (snd.last_result != AUDIO_OK)
        slot->sound = nullptr;
    return snd.last_result;
}

// What the engine tells of a newly opened file, and a fresh table of the
// channels inside it. False when the table cannot be had.
bool read_media_figures(const media_kind* k, media_slot* slot, float* frequency, float* volume)
{
    uint32_t value = 0;
    audio_sound_get_defaults(slot->sound, frequency, volume, nullptr, nullptr);
    audio_sound_get_length(slot->sound, &value, AUDIO_TIMEUNIT_MS);
    slot->length_ms = value;
    // Whole seconds are cut down by integer division, so 90500 ms gives 90 s. media_set's SET_TIME
    // uses this figure as its upper bound.
    slot->length_s = value / 1000u;
    // The engine's float default is truncated, so 22050.0 becomes 22050. Speed scaling later
    // starts from this value.
    slot->default_frequency = (int32_t)*frequency;
    if (k->reads_bytes) {
        value = 0;
        audio_sound_get_length(slot->sound, &value, AUDIO_TIMEUNIT_PCMBYTES);
        slot->length_bytes = value;
    }
    if (k->has_orders) {
        uint32_t orders = 0, patterns = 0;
        audio_sound_get_length(slot->sound, &orders, AUDIO_TIMEUNIT_MODORDER);
        audio_sound_get_length(slot->sound, &patterns, AUDIO_TIMEUNIT_MODPATTERN);
        slot->orders = (int32_t)orders;
        slot->patterns = (int32_t)patterns;
    }
    // Kinds with no inner channel table are done at this point, leaving channels at -1 and
    // inner_channels null.
    if (!k->has_inner)
        return true;
    int32_t channels = 0;
    audio_sound_get_music_num_channels(slot->sound, &channels);
    // A negative count from the engine is treated as 0.
    slot->channels = channels < 0 ? 0 : channels;
    slot->inner_channels =
        static_cast<inner_channel*>(platform_heap_alloc((size_t)slot->channels * sizeof(inner_channel)));
    if (slot->inner_channels == nullptr)
        return false;
    for (int32_t t = 0; t < slot->channels; ++t) {
        float v = 1.0f;
        audio_sound_get_music_channel_volume(slot->sound, t, &v);
        // The engine gives volume on a 0..1 scale, and this stores it on the module's 0..256
        // scale, so 0.5 becomes 128.
        slot->inner_channels[t].volume = (int32_t)(v * 256.0f);
        slot->inner_channels[t].muted = 0;
    }
    return true;
}

// A slot whose channel table could not be had goes back to free, so the
// loaded count never counts a sound that is about to be dropped.
void drop_opened(media_slot* slot)
{
    // Only the sound is released here, because the failure paths that call this have no inner
    // table to free.
    audio_sound_release(slot->sound);
    slot->sound = nullptr;
}

// The song, music or MIDI channel entry k.
channel_slot* entry_of(const media_kind* k, int32_t channel)
{
    return channel_entry(k->kind, channel);
}

// The number of entries in this kind's channel table that are in use.
int32_t active(const media_kind* k)
{
    return active_channels(k->kind);
}

// Clears an entry whose play the module stopped, as the kind's stop does.
void clear_stopped_entry(const media_kind* k, channel_slot* entry)
{
    // The unsigned compare skips an item of -1, so an entry with no slot behind it only gets
    // released.
    if ((uint32_t)entry->item < SOUND_SLOTS)
        snd.media[k->kind][entry->item].playing = 0;
    release_channel_entry(k->kind, entry);
    // Setting item to -1 after the release makes media_played_slot and media_get_id see the entry
    // as holding no slot.
    entry->item = -1;
}

// Pops an argument only when the call passed one. media_stop and media_is_playing use this so that
// a missing channel means channel 0.
int32_t arg_or(host_context* hc, int32_t fallback)
{
    return hc->arg_count >= 1 ? script_pop(hc) : fallback;
}

} // namespace

// Maps the 0..512 pan onto the engine's -1..1 range: 0 gives -1, 256 gives 0 and 512 gives 1.
float media_pan_level(int32_t pan)
{
    return (float)(pan - 256) / 256.0f;
}

// The unsigned compare also rejects -1, so callers that use this check, unlike
// kind_channel_arg_ok, accept a single channel only.
bool media_channel_ok(const media_kind* k, int32_t channel)
{
    return (uint32_t)channel < KIND_CHANNELS && active(k) != 0;
}

// Null when the entry holds no slot, for example after clear_stopped_entry has set item to -1.
media_slot* media_played_slot(const media_kind* k, const channel_slot* entry)
{
    return (uint32_t)entry->item < SOUND_SLOTS ? &snd.media[k->kind][entry->item] : nullptr;
}

void reset_media_slots(void)
{
    // Visits every kind in enum order from song through MIDI, emptying each slot and zeroing the
    // loaded count.
    for (int kind = KIND_SONG; kind <= KIND_MIDI; ++kind) {
        for (media_slot& slot : snd.media[kind])
            empty_media_slot(&slot, (audio_kind)kind);
        snd.loaded[kind] = 0;
    }
}

// Reopens a slot's file under its stored path and loop flag. Speed, volume and pan stay as they
// were, and only the length figures and the inner table are read again.
void reload_media_slot(audio_kind kind, int32_t index)
{
    // Any kind other than song or music is handled as MIDI.
    const media_kind* k = kind == KIND_SONG ? &song_kind : kind == KIND_MUSIC ? &music_kind : &midi_kind;
    media_slot* slot = &snd.media[kind][index];
    // Cleared before the open, so it stays cleared whether the reopen works or not.
    slot->needs_reload = false;
    host_context* hc = sound_host();
    float frequency = 0.f, volume = 1.f;
    if (open_media(k, slot, slot->file_name, slot->loop) != AUDIO_OK) {
        // The slot is free again; its path stays for the record.
        snd.loaded[kind] -= 1;
        if (hc != nullptr)
            script_report_file(hc, k->error_open, k->loader, 1, slot->file_name);
        return;
    }
    if (!read_media_figures(k, slot, &frequency, &volume)) {
        drop_opened(slot);
        snd.loaded[kind] -= 1;
        if (hc != nullptr)
            script_report(hc, ERR_NO_MEMORY, k->loader, 0, 0);
        return;
    }
    // The frequency is worked out again from the newly read default, using the speed the slot
    // already had.
    slot->frequency = scaled_frequency(slot->default_frequency, slot->speed);
}

// Arguments are a name, an optional loop flag (0 or 1) and an optional loop count of at least 0.
// The result is the new slot index, or MIN_INT.
void media_load(host_context* hc, const media_kind* k)
{
    int32_t a[3] = {0, 0, 0};
    const int32_t count = hc->arg_count;
    script_pop_args(hc, a, count);
    const int32_t loop = count >= 2 ? a[1] : 0;
    const int32_t loopcount = count >= 3 ? a[2] : 0;
    char code_buf[2];
    const char* name = script_string(hc, a[0], 0, code_buf);
    if (name == nullptr) {
        script_fail(hc, ERR_NOT_A_STRING, k->loader, 1, a[0]);
        return;
    }
    // A bad loop flag or a negative loop count gives MIN_INT without raising a script error.
    if ((loop != 0 && loop != 1) || loopcount < 0) {
        script_push(hc, MIN_INT);
        return;
    }
    // The position of the name's extension in the kind's list, for example 2 for an .mp3 music
    // file. It is kept as format_index.
    const int32_t format_index = match_extension(name, k->extensions);
    if (format_index < 0) {
        script_fail_file(hc, k->error_type, k->loader, 1, name);
        return;
    }
    int32_t slot_index = 0;
    // Finds the first slot whose sound is null.
    while (slot_index < SOUND_SLOTS && snd.media[k->kind][slot_index].sound != nullptr)
        ++slot_index;
    // The call is refused if either the loaded count or the slot search says every slot is in use.
    if (snd.loaded[k->kind] >= SOUND_SLOTS || slot_index == SOUND_SLOTS) {
        script_push(hc, MIN_INT);
        return;
    }
    const char* path = name;
    // The resolved path may differ from the name. Errors report the name as given, while the slot
    // stores the resolved path.
    if (!resolve_audio_path(&path)) {
        script_fail_file(hc, k->error_missing, k->loader, 1, name);
        return;
    }
    media_slot* slot = &snd.media[k->kind][slot_index];
    if (open_media(k, slot, path, loop) != AUDIO_OK) {
        script_fail_file(hc, k->error_open, k->loader, 1, name);
        return;
    }
    float frequency = 0.f, volume = 1.f;
    if (!read_media_figures(k, slot, &frequency, &volume)) {
        drop_opened(slot);
        script_fail(hc, ERR_NO_MEMORY, k->loader, 0, 0);
        return;
    }
    // A loop count is set on the sound only when a third argument was given. Otherwise the engine
    // default stays.
    if (count >= 3)
        audio_sound_set_loop_count(slot->sound, engine_loop_count(loopcount));
    slot->loop = (uint8_t)loop;
    slot->loopcount = loopcount;
    // The engine's default volume is converted to the 0..256 scale, so 1.0 becomes 256.
    slot->volume = (int32_t)(volume * 256.0f);
    slot->speed = 256;
    slot->pan = 256;
    slot->pan_separation = 256;
    // Speed 256 is the baseline that the frequency is scaled from.
    slot->frequency = scaled_frequency(slot->default_frequency, 256);
    slot->index = slot_index;
    // A path longer than file_name is cut short, but the buffer stays terminated.
    snprintf(slot->file_name, sizeof slot->file_name, "%s", path);
    slot->format_index = format_index;
    slot->needs_reload = false;
    snd.loaded[k->kind] += 1;
    script_push(hc, slot_index);
}

// Arguments are a slot, an optional loop flag (-1..1) and an optional loop count (at least -1).
// For both optional arguments, -1 keeps what the slot already has. The result is the channel the
// slot plays on, or MIN_INT.
void media_play(host_context* hc, const media_kind* k)
{
    int32_t a[3] = {0, -1, -1};
    const int32_t count = hc->arg_count;
    script_pop_args(hc, a, count);
    const int32_t slot_index = a[0], loop = a[1], loopcount = a[2];
    if ((uint32_t)slot_index >= SOUND_SLOTS || loop < -1 || loop > 1 || loopcount < -1 || active(k) == 0) {
        script_push(hc, MIN_INT);
        return;
    }
    media_slot* slot = &snd.media[k->kind][slot_index];
    // An empty slot answers with the kind's own empty_play value, not with the range-error result.
    if (slot->sound == nullptr) {
        script_push(hc, k->empty_play);
        return;
    }
    channel_table& table = snd.tables[k->kind];
    int32_t channel = -1;
    // A table with one channel always uses channel 0: whatever is selected there is stopped and
    // the playing count starts again from 0.
    if (active(k) == 1) {
        if (table.selected != nullptr)
            audio_channel_stop(table.selected);
        table.selected = nullptr;
        table.playing_count = 0;
        channel = 0;
    } else if (slot->playing) {
        audio_channel_stop(slot->channel);
        table.playing_count -= 1;
        channel = slot->channel_index;
    } else {
        // Otherwise the first entry with no channel is taken. If there is none, the call gives
        // MIN_INT.
        for (int32_t c = 0; c < active(k) && channel < 0; ++c)
            if (entry_of(k, c)->channel == nullptr)
                channel = c;
        if (channel < 0) {
            script_push(hc, MIN_INT);
            return;
        }
    }
    snd.last_result = audio_system_play_sound(snd.system, -1, slot->sound, 0, &slot->channel);
    if (snd.last_result != AUDIO_OK) {
        script_push(hc, MIN_INT);
        return;
    }
    audio_channel* handle = slot->channel;
    audio_channel_set_channel_group(handle, snd.groups[k->kind]);
    // Loop settings from the call override the sound's settings only on this play, and only when
    // they were given and are not -1.
    if (count >= 2 && loop != -1)
        audio_channel_set_mode(handle, loop_mode(loop));
    if (count >= 3 && loopcount != -1)
        audio_channel_set_loop_count(handle, engine_loop_count(loopcount));
    audio_channel_set_volume(handle, (float)slot->volume / 256.0f);
    audio_channel_set_frequency(handle, (float)slot->frequency);
    audio_channel_set_pan(handle, media_pan_level(slot->pan));
    if (k->restarts_position)
        audio_channel_set_position(handle, 0, AUDIO_TIMEUNIT_PCM);
    slot->playing = 1;
    slot->channel_index = channel;
    // The entry mirrors the slot's current settings. It stores the default frequency rather than
    // the scaled one, so media_set's SET_SPEED scales from the base each time.
    channel_slot* entry = entry_of(k, channel);
    entry->item = slot_index;
    entry->sound = slot->sound;
    entry->channel = handle;
    entry->frequency = slot->default_frequency;
    entry->loop = count >= 2 && loop != -1 ? loop : slot->loop;
    entry->loopcount = count >= 3 && loopcount != -1 ? loopcount : slot->loopcount;
    entry->volume = slot->volume;
    entry->speed = slot->speed;
    entry->pan = slot->pan;
    entry->fade_mode = 0;
    entry->fade_active = 0;
    entry->paused = 0;
    entry->muted = 0;
    entry->playing = 1;
    // For a one-channel table, the handle is kept so the next play or stop can find it.
    if (active(k) == 1)
        table.selected = handle;
    table.playing_count += 1;
    mark_channel(k->kind, channel);
    script_push(hc, channel);
}

void media_pause(host_context* hc, const media_kind* k)
{
    const int32_t channel = script_pop(hc);
    // Channel -1 pauses every active channel. The result is the count the shared function returns,
    // or MIN_INT when the argument fails the check.
    script_push(hc, kind_channel_arg_ok(k->kind, channel) ? pause_kind_channels(k->kind, channel) : MIN_INT);
}

void media_resume(host_context* hc, const media_kind* k)
{
    const int32_t channel = script_pop(hc);
    script_push(hc, kind_channel_arg_ok(k->kind, channel) ? resume_kind_channels(k->kind, channel) : MIN_INT);
}

void media_stop(host_context* hc, const media_kind* k)
{
    // Channel -1 stops every active channel. A missing argument stops channel 0.
    const int32_t channel = arg_or(hc, 0);
    if (!kind_channel_arg_ok(k->kind, channel)) {
        script_push(hc, MIN_INT);
        return;
    }
    const int32_t first = channel == -1 ? 0 : channel, end = channel == -1 ? active(k) : channel + 1;
    int32_t stopped = 0;
    for (int32_t c = first; c < end; ++c) {
        channel_slot* entry = entry_of(k, c);
        // An entry with no channel, or one the engine fails to stop, is left as it is and not
        // counted.
        if (entry->channel == nullptr || audio_channel_stop(entry->channel) != AUDIO_OK)
            continue;
        clear_stopped_entry(k, entry);
        ++stopped;
    }
    // With one channel, the selected handle is cleared so the next play does not stop it again.
    if (active(k) == 1)
        snd.tables[k->kind].selected = nullptr;
    script_push(hc, stopped);
}

void media_playing(host_context* hc, const media_kind* k)
{
    script_push(hc, snd.tables[k->kind].playing_count);
}

void media_is_playing(host_context* hc, const media_kind* k)
{
    // channel_entry may return null for a channel outside the table, and that counts as not
    // playing.
    const channel_slot* entry = channel_entry(k->kind, arg_or(hc, 0));
    script_push(hc, entry != nullptr && entry->channel != nullptr && entry->playing ? 1 : 0);
}

void media_is_paused(host_context* hc, const media_kind* k)
{
    const channel_slot* entry = channel_entry(k->kind, script_pop(hc));
    script_push(hc, entry != nullptr && entry->channel != nullptr && entry->paused ? 1 : 0);
}

void media_is_fading(host_context* hc, const media_kind* k)
{
    const channel_slot* entry = channel_entry(k->kind, script_pop(hc));
    script_push(hc, entry != nullptr && entry->channel != nullptr && entry->fade_active != 0 ? 1 : 0);
}

void media_is_muted(host_context* hc, const media_kind* k)
{
    const int32_t channel = script_pop(hc);
    // Unlike the other channel functions, a bad argument answers 0 here rather than MIN_INT.
    script_push(hc, kind_channel_arg_ok(k->kind, channel) ? kind_channels_muted(k->kind, channel) : 0);
}

// Gives the slot index playing on the channel, -1 for an idle channel, or MIN_INT for a channel
// that is out of range.
void media_get_id(host_context* hc, const media_kind* k)
{
    const int32_t channel = script_pop(hc);
    if (!media_channel_ok(k, channel)) {
        script_push(hc, MIN_INT);
        return;
    }
    const channel_slot* entry = entry_of(k, channel);
    script_push(hc, entry->channel != nullptr ? entry->item : -1);
}

void media_mute(host_context* hc, const media_kind* k, int32_t mute)
{
    const int32_t channel = script_pop(hc);
    script_push(hc, kind_channel_arg_ok(k->kind, channel) ? mute_kind_channels(k->kind, channel, mute) : MIN_INT);
}

// Checks or clamps the value by setter first: loop must be 0 or 1, loop count and time must be at
// least 0, volume is clamped to 0..256, speed to 0..1024 and pan to 0..512. The engine call comes
// next, and the entry records the value only if that call works. The result is 1, or 0 for an idle
// channel or an engine failure.
void media_set(host_context* hc, const media_kind* k, media_setter which)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t channel = a[0];
    int32_t value = a[1];
    if ((uint32_t)channel >= KIND_CHANNELS) {
        script_push(hc, MIN_INT);
        return;
    }
    switch (which) {
    case SET_LOOP:
        if (value != 0 && value != 1) {
            script_push(hc, MIN_INT);
            return;
        }
        break;
    case SET_LOOPCOUNT:
    case SET_TIME:
        if (value < 0) {
            script_push(hc, MIN_INT);
            return;
        }
        break;
    case SET_VOLUME: value = std::clamp(value, 0, 256); break;
    case SET_SPEED: value = std::clamp(value, 0, 1024); break;
    case SET_PAN: value = std::clamp(value, 0, 512); break;
    }
    if (active(k) == 0) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = entry_of(k, channel);
    if (entry->channel == nullptr) {
        script_push(hc, 0);
        return;
    }
    int32_t result = AUDIO_OK;
    switch (which) {
    case SET_LOOP: result = audio_channel_set_mode(entry->channel, loop_mode(value)); break;
    case SET_LOOPCOUNT: result = audio_channel_set_loop_count(entry->channel, engine_loop_count(value)); break;
    case SET_VOLUME: result = audio_channel_set_volume(entry->channel, (float)value / 256.0f); break;
    case SET_SPEED:
        result = audio_channel_set_frequency(entry->channel, (float)scaled_frequency(entry->frequency, value));
        break;
    case SET_PAN: result = audio_channel_set_pan(entry->channel, media_pan_level(value)); break;
    case SET_TIME: {
        const media_slot* slot = media_played_slot(k, entry);
        // The time is in seconds and is checked against the slot's whole-second length. With a
        // length of 90 s, values 0..90 are accepted, and 90 becomes position 90000 ms.
        if (slot == nullptr || (uint32_t)value > slot->length_s) {
            script_push(hc, 0);
            return;
        }
        result = audio_channel_set_position(entry->channel, (uint32_t)value * 1000u, AUDIO_TIMEUNIT_MS);
        break;
    }
    }
    if (result != AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    switch (which) {
    case SET_LOOP: entry->loop = value; break;
    case SET_LOOPCOUNT: entry->loopcount = value; break;
    case SET_VOLUME: entry->volume = value; break;
    case SET_SPEED: entry->speed = value; break;
    case SET_PAN: entry->pan = value; break;
    // A position is not kept on the entry.
    case SET_TIME: break;
    }
    script_push(hc, 1);
}

namespace {

// The channel inside a slot's file that a call names, or null with the
// refusal pushed: min_int (refused) or the empty-slot answer.
inner_channel* inner_arg(host_context* hc, const media_kind* k, int32_t slot_index, int32_t t, int32_t refused,
                         int32_t empty)
{
    // A slot or channel out of range, or no active channels, gives the refused answer. A valid
    // request that meets an unloaded slot or a missing table gives the empty answer instead.
    if ((uint32_t)slot_index >= SOUND_SLOTS) {
        script_push(hc, refused);
        return nullptr;
    }
    media_slot* slot = &snd.media[k->kind][slot_index];
    if (t < 0 || t >= slot->channels || active(k) == 0) {
        script_push(hc, refused);
        return nullptr;
    }
    if (slot->sound == nullptr || slot->inner_channels == nullptr) {
        script_push(hc, empty);
        return nullptr;
    }
    return &slot->inner_channels[t];
}

} // namespace

// Answers MIN_INT when refused and -1 for an empty slot.
void media_inner_volume(host_context* hc, const media_kind* k)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    if (inner_channel* inner = inner_arg(hc, k, a[0], a[1], MIN_INT, -1))
        script_push(hc, inner->volume);
}

// The volume is clamped to 0..256 and sent to the engine first. The stored figure changes only if
// the engine accepts it.
void media_set_inner_volume(host_context* hc, const media_kind* k)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    inner_channel* inner = inner_arg(hc, k, a[0], a[1], MIN_INT, 0);
    if (inner == nullptr)
        return;
    const int32_t volume = std::clamp(a[2], 0, 256);
    if (audio_sound_set_music_channel_volume(snd.media[k->kind][a[0]].sound, a[1], (float)volume / 256.0f) !=
        AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    inner->volume = volume;
    script_push(hc, 1);
}

void media_inner_muted(host_context* hc, const media_kind* k)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    // Both refusals answer 0 here, so a bad argument looks the same as an unmuted channel.
    if (inner_channel* inner = inner_arg(hc, k, a[0], a[1], 0, 0))
        script_push(hc, inner->muted);
}

void media_mute_inner(host_context* hc, const media_kind* k, int32_t mute)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    inner_channel* inner = inner_arg(hc, k, a[0], a[1], MIN_INT, 0);
    if (inner == nullptr)
        return;
    // Asking for the state the channel already has answers 0 and does nothing.
    if (inner->muted == mute) {
        script_push(hc, 0);
        return;
    }
    // Unmuting puts back the stored volume. Because muting never overwrites that figure, it
    // survives any number of mutes.
    const float level = mute ? 0.0f : (float)inner->volume / 256.0f;
    if (audio_sound_set_music_channel_volume(snd.media[k->kind][a[0]].sound, a[1], level) != AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    inner->muted = mute;
    script_push(hc, 1);
}

void media_fade(host_context* hc, const media_kind* k)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    const int32_t channel = a[0], on = a[1], speed = a[2];
    // The channel must be in range, on must be 0 or 1, and speed must be at least 1. Speeds of 64
    // and above fade at once.
    if ((uint32_t)channel >= KIND_CHANNELS || (on != 0 && on != 1) || speed < 1 || active(k) == 0) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, start_fade(channel_entry(k->kind, channel), on, speed));
}

void media_fade_fixed(host_context* hc, const media_kind* k, int32_t on)
{
    const int32_t channel = script_pop(hc);
    if (!media_channel_ok(k, channel)) {
        script_push(hc, MIN_INT);
        return;
    }
    // Speed 56 is the fade of (64 - 56) x 500 = 4000 ms.
    script_push(hc, start_fade(channel_entry(k->kind, channel), on, 56));
}

// With apply 1 only the channel of the slot's last play follows, while it
// plays; the slot's frequency follows its speed.
void media_set_attrib(host_context* hc, const media_kind* k)
{
    attrib_change change;
    media_slot* slot = set_slot_attrib(hc, snd.media[k->kind], &change);
    // When no slot comes back, the call ends without pushing anything here.
    if (slot == nullptr)
        return;
    if (change.attribute == ATTRIB_SPEED)
        slot->frequency = scaled_frequency(slot->default_frequency, change.value);
    // Looks up the entry through the slot's channel_index, which can still name an entry from an
    // earlier play. The playing and channel checks below decide whether that entry is changed.
    channel_slot* entry = channel_entry(k->kind, slot->channel_index);
    if (change.apply && slot->playing && entry != nullptr && entry->channel != nullptr)
        set_channel_attrib(entry, change, slot->frequency, media_pan_level(change.value));
    script_push(hc, 1);
}

void media_unload(host_context* hc, const media_kind* k)
{
    // An id of -1 unloads every slot. Any other id outside the slot range gives MIN_INT.
    const int32_t id = script_pop(hc);
    if (id != -1 && (uint32_t)id >= SOUND_SLOTS) {
        script_push(hc, MIN_INT);
        return;
    }
    const int32_t first = id == -1 ? 0 : id, end = id == -1 ? SOUND_SLOTS : id + 1;
    int32_t released = 0;
    for (int32_t s = first; s < end; ++s) {
        media_slot* slot = &snd.media[k->kind][s];
        if (slot->sound == nullptr)
            continue;
        // Every entry still playing this slot's sound is stopped and cleared before the sound
        // goes.
        for (int32_t c = 0; c < active(k); ++c) {
            channel_slot* entry = entry_of(k, c);
            if (entry->channel != nullptr && entry->sound == slot->sound) {
                audio_channel_stop(entry->channel);
                clear_stopped_entry(k, entry);
            }
        }
        slot->playing = 0;
        platform_heap_free(slot->inner_channels);
        slot->inner_channels = nullptr;
        // Only successful releases count toward the result, but the slot is freed and the loaded
        // count drops either way.
        if (audio_sound_release(slot->sound) == AUDIO_OK)
            ++released;
        slot->sound = nullptr;
        snd.loaded[k->kind] -= 1;
    }
    script_push(hc, released);
}
