// Playing samples and the channel functions of the sound family. Channel
// numbers are compared unsigned, so a negative one is refused rather than
// used as an index.
#include <algorithm>

#include "channel_tables.h"
#include "play_attributes.h"
#include "sound_effects.h"
#include "sound_state.h"
#include "trv/script_stack.h"

namespace {

bool sound_channel_ok(int32_t channel)
{
    return (uint32_t)channel < SOUND_CHANNELS;
}

bool sound_active(void)
{
    // Most channel functions refuse with min_int while this is false; the is_playing, is_paused
    // and is_fading tests do not check it.
    return active_channels(KIND_SOUND) != 0;
}

// A free entry from first to the active count, or -1.
int32_t free_sound_channel(int32_t first)
{
    // Only entries below the active count are searched, and a negative first is raised to 0; with
    // first 4 and 32 active, entries 4 to 31 are tried in order and the lowest free one wins.
    const int32_t count = active_channels(KIND_SOUND);
    for (int32_t k = first < 0 ? 0 : first; k < count; ++k)
        if (channel_entry(KIND_SOUND, k)->channel == nullptr)
            return k;
    return -1;
}

struct play_args {
    int32_t id, channel, volume, speed, loop, loopcount;
};

play_args take_play_args(host_context* hc)
{
    int32_t a[6] = {0, 0, 0, 0, 0, 0};
    const int32_t count = hc->arg_count;
    script_pop_args(hc, a, count);
    // Defaults are no channel (-1), volume and speed 256, loop and loop count 0. The count fixes
    // the layout: 2 is (id, channel); 3 is (id, volume, speed); 4 and 5 add loop and loop count; 6
    // adds a channel last. So (7, 128, 512, 1, 3, 2) plays slot 7 on channel 2 at volume 128,
    // speed 512, loop flag 1, loop count 3.
    play_args p = {a[0], -1, 256, 256, 0, 0};
    if (count == 2)
        p.channel = a[1];
    if (count >= 3) {
        p.volume = a[1];
        p.speed = a[2];
    }
    if (count >= 4)
        p.loop = a[3];
    if (count >= 5)
        p.loopcount = a[4];
    if (count == 6)
        p.channel = a[5];
    return p;
}

// The entry a channel function names, or null with min_int pushed.
channel_slot* entry_arg(host_context* hc, int32_t channel)
{
    // A bad channel and no active sound channels both push min_int, so callers just return on
    // null.
    if (!sound_channel_ok(channel) || !sound_active()) {
        script_push(hc, MIN_INT);
        return nullptr;
    }
    return channel_entry(KIND_SOUND, channel);
}

} // namespace

void script_sound(host_context* hc)
{
    const int32_t count = hc->arg_count;
    play_args p = take_play_args(hc);
    // Only the 2- and 6-argument forms name a channel, and it must lie below the reserved count;
    // loop and loop count may be -1, which keeps the sample's own setting.
    const bool chosen = count == 2 || count == 6;
    if ((uint32_t)p.id >= SOUND_SLOTS || p.loop < -1 || p.loop > 1 || p.loopcount < -1 ||
        (chosen && (p.channel < 0 || p.channel >= snd.reserved_sound_channels)) || !sound_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    if (count > 2) {
        // Given volumes are clamped to 0..256 and speeds raised to at least 8; with one or two
        // arguments the slot's stored volume and speed are used instead.
        p.volume = std::clamp(p.volume, 0, 256);
        if (p.speed < 8)
            p.speed = 8;
    }
    int32_t k = p.channel;
    if (chosen) {
        // A named entry that already holds a channel is refused rather than cut off.
        if (channel_entry(KIND_SOUND, k)->channel != nullptr) {
            script_push(hc, MIN_INT);
            return;
        }
    } else {
        // The search starts at the reserved count, so an automatic play never lands on a reserved
        // entry.
        k = free_sound_channel(snd.reserved_sound_channels);
        if (k < 0) {
            script_push(hc, MIN_INT);
            return;
        }
    }
    const sound_slot* slot = &snd.sounds[p.id];
    channel_slot* entry = channel_entry(KIND_SOUND, k);
    audio_channel* channel = nullptr;
    // The engine's result is kept in snd.last_result; a failed play or a null channel leaves the
    // entry untouched and pushes min_int.
    snd.last_result = audio_system_play_sound(snd.system, -1, slot->sound, 0, &channel);
    if (snd.last_result != AUDIO_OK || channel == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // The entry takes the engine channel only after the play succeeds, and the channel joins the
    // sound kind's group.
    entry->channel = channel;
    audio_channel_set_channel_group(channel, snd.groups[KIND_SOUND]);
    if (count <= 2) {
        p.volume = slot->volume;
        p.speed = slot->speed;
    }
    // A loop or loop count of -1, or one not passed, leaves the channel's mode alone and the entry
    // records the slot's value instead.
    const bool loop_given = count >= 4 && p.loop != -1;
    const bool count_given = count >= 5 && p.loopcount != -1;
    if (loop_given)
        audio_channel_set_mode(channel, loop_mode(p.loop));
    if (count_given)
        audio_channel_set_loop_count(channel, engine_loop_count(p.loopcount));
    // Volume 256 gives the engine 1.0 and 128 gives 0.5; the frequency is the sample's default
    // frequency scaled by the speed through scaled_frequency.
    audio_channel_set_volume(channel, (float)p.volume / 256.0f);
    audio_channel_set_frequency(channel, (float)scaled_frequency(slot->default_frequency, p.speed));
    audio_channel_set_pan(channel, sound_pan_level(slot->pan));
    entry->sound = slot->sound;
    entry->item = p.id;
    // The default frequency is recorded so later speed changes scale from it rather than from the
    // current rate.
    entry->frequency = slot->default_frequency;
    entry->loop = loop_given ? p.loop : slot->loop;
    entry->loopcount = count_given ? p.loopcount : slot->loopcount;
    entry->volume = p.volume;
    entry->speed = p.speed;
    // The entry records the pan the play was given.
    entry->pan = slot->pan;
    entry->playing = 1;
    entry->paused = 0;
    // This count is what sounds_playing reports.
    snd.tables[KIND_SOUND].playing_count += 1;
    mark_channel(KIND_SOUND, k);
    // The entry index is the result scripts pass to the channel functions.
    script_push(hc, k);
}

void script_change_sound(host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    channel_slot* entry = entry_arg(hc, a[0]);
    if (entry == nullptr)
        return;
    // Here volume runs 0..512 and is divided by 512, so 512 is full and 256 half; speed is clamped
    // to 0..1024.
    const int32_t volume = std::clamp(a[1], 0, 512), speed = std::clamp(a[2], 0, 1024);
    if (entry->channel == nullptr) {
        script_push(hc, -1);
        return;
    }
    // Frequency and volume are tried independently; each field is updated only if its own engine
    // call succeeds, and 1 is pushed only when both did.
    bool ok = audio_channel_set_frequency(entry->channel, (float)scaled_frequency(entry->frequency, speed)) == AUDIO_OK;
    if (ok)
        entry->speed = speed;
    const bool volume_ok = audio_channel_set_volume(entry->channel, (float)volume / 512.0f) == AUDIO_OK;
    if (volume_ok)
        entry->volume = volume;
    script_push(hc, ok && volume_ok ? 1 : -1);
}

namespace {

// pause, resume, stop, mute and unmute: a channel or -1.
bool family_arg(host_context* hc, int32_t channel)
{
    // -1 passes through to the kind helpers alongside 0 to SOUND_CHANNELS-1; anything else, or no
    // active sound channels, gives min_int.
    if (channel < -1 || channel > SOUND_CHANNELS - 1 || !sound_active()) {
        script_push(hc, MIN_INT);
        return false;
    }
    return true;
}

} // namespace

void script_pause_sound(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    if (family_arg(hc, channel))
        script_push(hc, pause_kind_channels(KIND_SOUND, channel));
}

void script_resume_sound(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    if (family_arg(hc, channel))
        script_push(hc, resume_kind_channels(KIND_SOUND, channel));
}

void script_stop_sound(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    if (family_arg(hc, channel))
        script_push(hc, stop_kind_channels(KIND_SOUND, channel));
}

void script_mute_sound(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    if (family_arg(hc, channel))
        script_push(hc, mute_kind_channels(KIND_SOUND, channel, 1));
}

void script_unmute_sound(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    if (family_arg(hc, channel))
        script_push(hc, mute_kind_channels(KIND_SOUND, channel, 0));
}

void script_sounds_playing(host_context* hc)
{
    script_push(hc, snd.tables[KIND_SOUND].playing_count);
}

namespace {

// is_playing_sound and its kin: 0 for a bad channel.
const channel_slot* tested_entry(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    // A bad channel gives null so the tests below push 0; active channels are not checked here.
    return sound_channel_ok(channel) ? channel_entry(KIND_SOUND, channel) : nullptr;
}

} // namespace

void script_is_playing_sound(host_context* hc)
{
    const channel_slot* e = tested_entry(hc);
    script_push(hc, e && e->channel && e->playing ? 1 : 0);
}

void script_is_paused_sound(host_context* hc)
{
    const channel_slot* e = tested_entry(hc);
    script_push(hc, e && e->channel && e->paused ? 1 : 0);
}

void script_is_fading_sound(host_context* hc)
{
    const channel_slot* e = tested_entry(hc);
    script_push(hc, e && e->channel && e->fade_active ? 1 : 0);
}

void script_is_muted_sound(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    // This test accepts -1 as family_arg does, but refuses with 0 rather than min_int.
    if (channel < -1 || channel > SOUND_CHANNELS - 1 || !sound_active()) {
        script_push(hc, 0);
        return;
    }
    script_push(hc, kind_channels_muted(KIND_SOUND, channel));
}

void script_get_sound_id(host_context* hc)
{
    channel_slot* entry = entry_arg(hc, script_pop(hc));
    // -1 when the entry holds no channel, otherwise the slot index it was played from.
    if (entry != nullptr)
        script_push(hc, entry->channel ? entry->item : -1);
}

namespace {

// The set_sound_ functions: (channel, value) with the value checked by ok,
// the engine call made by apply; the entry's field takes the value on
// success.
void set_channel_value(host_context* hc, bool value_ok, int32_t (*apply)(channel_slot*, int32_t),
                       int32_t channel_slot::*field, int32_t value, int32_t channel)
{
    // The value is checked first, so a bad value gives min_int even on an empty channel; 0 means
    // an empty channel or an engine refusal, and the entry's field is written through the member
    // pointer only after success.
    if (!value_ok || !sound_channel_ok(channel) || !sound_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_SOUND, channel);
    if (entry->channel == nullptr || apply(entry, value) != AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    entry->*field = value;
    script_push(hc, 1);
}

int32_t apply_loop(channel_slot* e, int32_t v)
{
    return audio_channel_set_mode(e->channel, loop_mode(v));
}
int32_t apply_loopcount(channel_slot* e, int32_t v)
{
    return audio_channel_set_loop_count(e->channel, engine_loop_count(v));
}
int32_t apply_speed(channel_slot* e, int32_t v)
{
    // Speed scales the frequency recorded when the sample was played.
    return audio_channel_set_frequency(e->channel, (float)scaled_frequency(e->frequency, v));
}
int32_t apply_volume(channel_slot* e, int32_t v)
{
    // Volume 256 maps to the engine's 1.0.
    return audio_channel_set_volume(e->channel, (float)v / 256.0f);
}
int32_t apply_pan(channel_slot* e, int32_t v)
{
    return audio_channel_set_pan(e->channel, sound_pan_level(v));
}

} // namespace

void script_set_sound_loop(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    // The loop flag must be 0 or 1; anything else gives min_int.
    set_channel_value(hc, a[1] == 0 || a[1] == 1, apply_loop, &channel_slot::loop, a[1], a[0]);
}

void script_set_sound_loopcount(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    // A loop count of 0 reaches the engine as -1 through engine_loop_count.
    set_channel_value(hc, a[1] >= 0, apply_loopcount, &channel_slot::loopcount, a[1], a[0]);
}

void script_set_sound_speed(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    // Speed, volume and pan are clamped rather than refused, so a volume of 300 is set and
    // recorded as 256.
    set_channel_value(hc, true, apply_speed, &channel_slot::speed, std::clamp(a[1], 0, 1024), a[0]);
}

void script_set_sound_volume(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    set_channel_value(hc, true, apply_volume, &channel_slot::volume, std::clamp(a[1], 0, 256), a[0]);
}

void script_set_sound_pan(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    set_channel_value(hc, true, apply_pan, &channel_slot::pan, std::clamp(a[1], 0, 512), a[0]);
}

namespace {

// set_sound_pos and set_sound_time: a position within the played sample.
void set_position(host_context* hc, bool in_seconds)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t value = a[1];
    // A negative value, a bad channel or no active channels give min_int; an empty channel or an
    // item index outside the slots gives 0.
    if (value < 0 || !sound_channel_ok(a[0]) || !sound_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    const channel_slot* entry = channel_entry(KIND_SOUND, a[0]);
    if (entry->channel == nullptr || (uint32_t)entry->item >= SOUND_SLOTS) {
        script_push(hc, 0);
        return;
    }
    const sound_slot* slot = &snd.sounds[entry->item];
    // The limit is in seconds or bytes to match the unit, and a value equal to it is accepted;
    // seconds are then sent as milliseconds, so 3 becomes 3000.
    const int32_t limit = in_seconds ? slot->length_s : slot->length_bytes;
    if (value > limit) {
        script_push(hc, 0);
        return;
    }
    const uint32_t position = in_seconds ? (uint32_t)value * 1000u : (uint32_t)value;
    const uint32_t unit = in_seconds ? AUDIO_TIMEUNIT_MS : AUDIO_TIMEUNIT_PCMBYTES;
    script_push(hc, audio_channel_set_position(entry->channel, position, unit) == AUDIO_OK ? 1 : 0);
}

} // namespace

void script_set_sound_pos(host_context* hc)
{
    set_position(hc, false);
}

void script_set_sound_time(host_context* hc)
{
    set_position(hc, true);
}

void script_fade_sound(host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    // The direction must be 0 or 1 and the speed at least 1; these are checked before the channel,
    // so bad fade values give min_int whatever the channel.
    if ((a[1] != 0 && a[1] != 1) || a[2] < 1) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = entry_arg(hc, a[0]);
    if (entry != nullptr)
        script_push(hc, start_fade(entry, a[1], a[2]));
}

// The on and off forms fade over 4000 ms, as speed 56 does.
static const int32_t GRADUAL_FADE_SPEED = 56;

void script_fade_sound_off(host_context* hc)
{
    channel_slot* entry = entry_arg(hc, script_pop(hc));
    if (entry != nullptr)
        script_push(hc, start_fade(entry, 0, GRADUAL_FADE_SPEED));
}

void script_fade_sound_on(host_context* hc)
{
    channel_slot* entry = entry_arg(hc, script_pop(hc));
    if (entry != nullptr)
        script_push(hc, start_fade(entry, 1, GRADUAL_FADE_SPEED));
}

void script_reserve_sound_channels(host_context* hc)
{
    const int32_t n = script_pop(hc);
    const int32_t active = active_channels(KIND_SOUND);
    // n may equal the active count; then free_sound_channel searches nothing and every automatic
    // play gives min_int while that holds.
    if (active == 0 || n < 0 || n > active) {
        script_push(hc, MIN_INT);
        return;
    }
    snd.reserved_sound_channels = n;
    script_push(hc, 1);
}
