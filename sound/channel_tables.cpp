// Channel tables, their updaters and fades, and the three functions that
// work on a channel of any kind.
#include "channel_tables.h"

#include <string.h>

#include <algorithm>

#include "platform.h"
#include "script_memory.h"
#include "trv/script_stack.h"

// item -1 marks an entry that plays nothing. CD entries start with loop 0 and mark
// current_frequency and mode unset with -1; other kinds start loop at -1 and leave those two at 0.
void empty_channel_entry(channel_slot* entry, bool cd)
{
    memset(entry, 0, sizeof *entry);
    entry->item = -1;
    entry->frequency = -1;
    entry->loop = cd ? 0 : -1;
    entry->volume = -1;
    entry->speed = -1;
    entry->pan = -1;
    if (cd) {
        entry->current_frequency = -1;
        entry->mode = -1;
    }
}

void reset_channel_tables(void)
{
    // Sound channels come from their own array; every later kind has a row in kind_channels.
    for (channel_slot& entry : snd.sound_channels)
        empty_channel_entry(&entry, false);
    for (int kind = KIND_SONG; kind < KIND_COUNT; ++kind)
        for (channel_slot& entry : snd.kind_channels[kind])
            empty_channel_entry(&entry, kind == KIND_CD);
    static const int32_t mark_base[KIND_COUNT] = {0, 256, 280, 304, 328};
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        channel_table& table = snd.tables[kind];
        // Only the sound kind uses SOUND_CHANNELS entries; the rest use KIND_CHANNELS.
        table.entries = kind == KIND_SOUND ? snd.sound_channels : snd.kind_channels[kind];
        table.size = kind == KIND_SOUND ? SOUND_CHANNELS : KIND_CHANNELS;
        table.mark_base = mark_base[kind];
        table.playing_count = 0;
        table.selected = nullptr;
    }
}

int32_t active_channels(audio_kind kind)
{
    // The applied setup's count is clamped: a negative value gives 0 and one above the table's
    // size gives that size.
    int32_t count = snd.applied.channels[kind];
    return std::clamp(count, 0, snd.tables[kind].size);
}

channel_slot* channel_entry(audio_kind kind, int32_t k)
{
    const channel_table& table = snd.tables[kind];
    // The unsigned compare also rejects a negative index; the bound is the table size, not the
    // active count, so callers that care about active channels check that themselves.
    return (uint32_t)k < (uint32_t)table.size ? &table.entries[k] : nullptr;
}

// The tick count wraps every 49 days; differences taken in 32 bits and
// summed in 64 keep the clock going forward across the wrap.
double fade_clock_ms(void)
{
    static bool started;
    static uint32_t last_tick;
    static int64_t total;
    uint32_t tick = platform_tick_count();
    // The first call only takes the tick as a base and returns 0. Across the wrap, a last tick of
    // 0xFFFFFFF0 and a new tick of 0x10 differ by 0x20, so the clock moves 32 ms forward.
    if (started)
        total += (int64_t)(uint32_t)(tick - last_tick);
    started = true;
    last_tick = tick;
    return (double)total;
}

void release_channel_entry(audio_kind kind, channel_slot* entry)
{
    // Only the engine handles, the playing and paused flags and the play count change; item and
    // the figures stay for the caller to clear or keep.
    entry->channel = nullptr;
    entry->sound = nullptr;
    entry->playing = 0;
    entry->paused = 0;
    snd.tables[kind].playing_count -= 1;
}

// Songs, music and MIDI forget what they played when the play ends.
static void forget_media_play(audio_kind kind, channel_slot* entry)
{
    if (kind == KIND_SOUND || kind == KIND_CD)
        return;
    // item has to be read before it goes to -1 so the media record can be told its play ended.
    if ((uint32_t)entry->item < SOUND_SLOTS)
        snd.media[kind][entry->item].playing = 0;
    entry->item = -1;
    if (active_channels(kind) == 1)
        snd.tables[kind].selected = nullptr;
}

// Runs on each update while a fade is set. The timing fields move even on a paused or stopped
// channel, so elapsed time never piles up and a resumed fade does not jump.
static void step_fade(channel_slot* entry, bool playing, bool paused)
{
    if (entry->fade_mode == 0)
        return;
    const double now = fade_clock_ms();
    entry->fade_now = now;
    entry->fade_elapsed = now - entry->fade_last;
    entry->fade_last = now;
    // An entry whose volume is 0 still fades at the rate of 1.
    const int32_t rate = entry->volume > 1 ? entry->volume : 1;
    // Example: volume 256, fade_time 4000 ms and 16 ms since the last step give 256 x 16 / 4000 /
    // 256 = 0.004 per step, so a full fade takes about 4000 ms. A fade_time of 0 gives a step of
    // 1.0, a jump.
    entry->fade_volume_step =
        entry->fade_time > 0.0 ? (float)((double)rate * entry->fade_elapsed / entry->fade_time / 256.0) : 1.0f;
    if (!playing || paused || entry->channel == nullptr)
        return;
    entry->fade_active = 1;
    float v = 0.f;
    audio_channel_get_volume(entry->channel, &v);
    // level is the volume on the 0 to 256 scale, truncated, so a volume under 1/256 counts as 0.
    const int32_t level = (int32_t)(256.0f * v);
    // fade_mode 2 fades out until the level reaches 0, then ends the fade with the channel at
    // exactly 0.
    if (entry->fade_mode != 1) {
        if (level > 0) {
            audio_channel_set_volume(entry->channel, v - entry->fade_volume_step);
        } else {
            audio_channel_set_volume(entry->channel, 0.0f);
            entry->fade_mode = 0;
            entry->fade_active = 0;
        }
    } else if (level < entry->volume) {
        // A fade in stops at the entry's volume rather than past it.
        float target = (float)entry->volume / 256.0f;
        float next = v + entry->fade_volume_step;
        audio_channel_set_volume(entry->channel, next < target ? next : target);
    } else {
        entry->fade_mode = 0;
        entry->fade_active = 0;
    }
}

// Called per kind to catch channels that ended and to step fades; every entry's fade_active is
// cleared each pass and set again only by step_fade while a fade moves.
void update_channels(audio_kind kind)
{
    const int32_t count = active_channels(kind);
    for (int32_t k = 0; k < count; ++k) {
        channel_slot* entry = channel_entry(kind, k);
        entry->fade_active = 0;
        if (entry->channel == nullptr)
            continue;
        int32_t playing = 0, paused = 0;
        audio_channel_is_playing(entry->channel, &playing);
        audio_channel_get_paused(entry->channel, &paused);
        // A finished sound, song, music or MIDI channel is stopped and released at once; CD
        // channels are kept until their sentence ends below.
        if (kind != KIND_CD && !playing) {
            audio_channel_stop(entry->channel);
            release_channel_entry(kind, entry);
            forget_media_play(kind, entry);
        }
        // After a release above the entry has no channel, so step_fade only advances its fade
        // timing.
        step_fade(entry, playing != 0, paused != 0);
        if (kind != KIND_CD || entry->channel == nullptr)
            continue;
        cd_drive* drive = (uint32_t)entry->item < CD_DRIVES ? &snd.drives[entry->item] : nullptr;
        uint32_t index = 0;
        // The position in the sentence gives the index of the sub-sound playing: start_track 4 and
        // index 2 give current_track 6.
        if (drive != nullptr &&
            audio_channel_get_position(entry->channel, &index,
                                       AUDIO_TIMEUNIT_BUFFERED | AUDIO_TIMEUNIT_SENTENCE_SUBSOUND) == AUDIO_OK)
            drive->current_track = drive->start_track + (int32_t)index;
        if (!playing && !paused) {
            // The drive played its sentence to the end: it closes, and no
            // longer counts as playing.
            audio_sound_release(entry->sound);
            if (drive != nullptr) {
                drive->cd_sound = nullptr;
                drive->channel = nullptr;
                drive->playing = 0;
            }
            release_channel_entry(kind, entry);
            // count is the active count, so 1 means single-channel mode.
            if (count == 1)
                snd.tables[kind].selected = nullptr;
            // The CD sound was released above, so the open drive count drops by one.
            recount_open_drives();
        }
    }
}

int32_t start_fade(channel_slot* entry, int32_t on, int32_t speed)
{
    // The result is 1 when no fade was running and 0 when one was, or when the entry has no
    // channel.
    if (entry->channel == nullptr)
        return 0;
    const int32_t result = entry->fade_active ? 0 : 1;
    // Speed 64 and up sets full or zero volume at once and leaves any running fade as it was.
    if (speed >= 64) {
        audio_channel_set_volume(entry->channel, on ? 1.0f : 0.0f);
        return result;
    }
    const double now = fade_clock_ms();
    entry->fade_mode = on ? 1 : 2;
    // fade_time = (64 - speed) x 500 ms: speed 1 gives 31500 ms, speed 63 gives 500 ms.
    entry->fade_time = (double)(64 - speed) * 500.0;
    entry->fade_last = now;
    entry->fade_now = now;
    entry->fade_elapsed = 0.0;
    return result;
}

// ---- Shared per-kind channel functions --------------------------------------------

bool kind_channel_arg_ok(audio_kind kind, int32_t channel)
{
    // -1 names every active channel; any other channel only has to lie within the table, and the
    // call fails when the kind has no active channels.
    return channel >= -1 && channel < snd.tables[kind].size && active_channels(kind) != 0;
}

int32_t act_on_named_entries(audio_kind kind, int32_t channel, entry_action act, int32_t arg)
{
    // -1 covers active channels 0 to active - 1; one index covers only itself. Entries without an
    // engine channel are skipped, and the count is of actions that succeeded.
    const int32_t first = channel == -1 ? 0 : channel, end = channel == -1 ? active_channels(kind) : channel + 1;
    int32_t count = 0;
    for (int32_t k = first; k < end; ++k) {
        channel_slot* entry = channel_entry(kind, k);
        if (entry->channel != nullptr && act(kind, entry, arg))
            ++count;
    }
    return count;
}

// Pauses (pause 1) a playing entry or resumes (pause 0) a paused one.
static bool pause_entry(audio_kind, channel_slot* entry, int32_t pause)
{
    // The state check means pausing a paused entry, or resuming a playing one, changes nothing and
    // is not counted.
    const bool ready = pause ? entry->playing : entry->paused;
    if (!ready || audio_channel_set_paused(entry->channel, pause) != AUDIO_OK)
        return false;
    entry->playing = pause ? 0 : 1;
    entry->paused = pause ? 1 : 0;
    return true;
}

static bool stop_entry(audio_kind kind, channel_slot* entry, int32_t)
{
    // An engine failure leaves the entry as it was and is not counted.
    if (audio_channel_stop(entry->channel) != AUDIO_OK)
        return false;
    release_channel_entry(kind, entry);
    return true;
}

static bool mute_entry(audio_kind, channel_slot* entry, int32_t mute)
{
    // The flag is set and the entry counted whatever the engine returns.
    audio_channel_set_mute(entry->channel, mute);
    entry->muted = mute ? 1 : 0;
    return true;
}

int32_t pause_kind_channels(audio_kind kind, int32_t channel)
{
    return act_on_named_entries(kind, channel, pause_entry, 1);
}

int32_t resume_kind_channels(audio_kind kind, int32_t channel)
{
    return act_on_named_entries(kind, channel, pause_entry, 0);
}

int32_t stop_kind_channels(audio_kind kind, int32_t channel)
{
    return act_on_named_entries(kind, channel, stop_entry, 0);
}

// One channel counts its entry; -1 gives 1 only when every active entry
// has a channel.
int32_t mute_kind_channels(audio_kind kind, int32_t channel, int32_t mute)
{
    const int32_t count = act_on_named_entries(kind, channel, mute_entry, mute);
    if (channel != -1)
        return count;
    const int32_t active = active_channels(kind);
    // Example: 4 active channels with 3 holding a channel give a count of 3, so the result is 0.
    return count == active && active > 0 ? 1 : 0;
}

int32_t kind_channels_muted(audio_kind kind, int32_t channel)
{
    if (channel != -1)
        return channel_entry(kind, channel)->muted;
    // For -1 every active entry must be muted, with or without a channel; no active channels gives
    // 0.
    const int32_t count = active_channels(kind);
    for (int32_t k = 0; k < count; ++k)
        if (!channel_entry(kind, k)->muted)
            return 0;
    return count > 0 ? 1 : 0;
}

// Maps pan 0 to 512 with 256 the centre onto -1.0 to 1.0: 128 gives -0.5, 384 gives 0.5, 512 gives
// 1.0, and values above 512 go past 1.0.
float sound_pan_level(int32_t pan)
{
    if (pan <= 0)
        return -1.0f;
    if (pan < 256)
        return -(float)(256 - pan) / 256.0f;
    if (pan == 256)
        return 0.0f;
    return (float)pan / 256.0f - 1.0f;
}

// ---- change_channel, channels_playing, channel_info ------------------------------

void script_change_channel(host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    const int32_t channel = a[0];
    // Only active sound channels are accepted; a negative index fails the unsigned compare.
    if ((uint32_t)channel >= (uint32_t)active_channels(KIND_SOUND)) {
        script_push(hc, MIN_INT);
        return;
    }
    // Volume runs 0 to 512, so up to twice full level (512 / 256 = 2.0).
    const int32_t volume = std::clamp(a[1], 0, 512);
    const int32_t pan = std::clamp(a[2], 0, 256);
    channel_slot* entry = channel_entry(KIND_SOUND, channel);
    if (entry->channel == nullptr) {
        script_push(hc, 0);
        return;
    }
    audio_channel_set_volume(entry->channel, (float)volume / 256.0f);
    // This function's own pan scale: 0 to 256 with 128 the centre.
    float level;
    // Examples: 64 gives -0.25, 128 the centre, 192 gives 0.75, 256 gives 1.0.
    if (pan == 0)
        level = -1.0f;
    else if (pan < 128)
        level = -(float)(128 - pan) / 256.0f;
    else if (pan == 128)
        level = 0.0f;
    else
        level = (float)pan / 256.0f;
    audio_channel_set_pan(entry->channel, level);
    entry->volume = volume;
    entry->pan = pan;
    script_push(hc, 1);
}

void script_channels_playing(host_context* hc)
{
    int32_t count = 0;
    // The count is of every engine channel playing, not only those in these tables; the engine's
    // result goes to snd.last_result.
    snd.last_result = audio_system_get_channels_playing(snd.system, &count);
    script_push(hc, count);
}

static int32_t position_figure(channel_slot* entry, uint32_t unit, uint32_t divisor)
{
    uint32_t position = 0;
    // -1 when the engine cannot report a position; a divisor of 1000 turns milliseconds into whole
    // seconds.
    if (audio_channel_get_position(entry->channel, &position, unit) != AUDIO_OK)
        return -1;
    return (int32_t)(position / divisor);
}

// Figures 1 to 8 shared by sounds, songs, music and MIDI.
static int32_t common_figure(channel_slot* entry, int32_t selector)
{
    switch (selector) {
    case 1: return entry->loop;
    case 2: return entry->loopcount;
    case 3: return entry->volume;
    case 4: return entry->speed;
    case 5: return entry->pan;
    case 6: return position_figure(entry, AUDIO_TIMEUNIT_MS, 1000);
    case 7: {
        float frequency = 0.f;
        if (audio_channel_get_frequency(entry->channel, &frequency) != AUDIO_OK)
            return -1;
        return (int32_t)frequency;
    }
    case 8: return position_figure(entry, AUDIO_TIMEUNIT_PCMBYTES, 1);
    default: return -1;
    }
}

static int32_t song_figure(channel_slot* entry, int32_t selector)
{
    switch (selector) {
    // Songs use selector 8 for the order position instead of the PCM byte position, and add
    // pattern, row count and row; the rest come from common_figure.
    case 8: return position_figure(entry, AUDIO_TIMEUNIT_MODORDER, 1);
    case 9: return position_figure(entry, AUDIO_TIMEUNIT_MODPATTERN, 1);
    case 10: {
        uint32_t rows = 0;
        return audio_sound_get_length(entry->sound, &rows, AUDIO_TIMEUNIT_MODROW) == AUDIO_OK ? (int32_t)rows : -1;
    }
    case 11: return position_figure(entry, AUDIO_TIMEUNIT_MODROW, 1);
    default: return common_figure(entry, selector);
    }
}

static int32_t cd_track_name(host_context* hc, channel_slot* entry)
{
    // "(null)" stays unless the entry has a sound, its drive's current track is within range and
    // that track's sub-sound exists; name holds 257 bytes while 256 are offered to the engine.
    char name[257] = "(null)";
    const cd_drive* drive = entry != nullptr && (uint32_t)entry->item < CD_DRIVES ? &snd.drives[entry->item] : nullptr;
    if (entry != nullptr && entry->sound != nullptr && drive != nullptr && drive->current_track >= 1 &&
        drive->current_track <= drive->track_count && drive->track_sounds[drive->current_track - 1] != nullptr)
        audio_sound_get_name(drive->track_sounds[drive->current_track - 1], name, 256);
    return write_temp_cstring(hc, name);
}

static int32_t cd_figure(host_context* hc, channel_slot* entry, int32_t selector)
{
    // Mode, volume, speed, pan and current frequency come from the entry; 6 is the track name, 7
    // the current track, 8 and 9 its length in seconds and milliseconds, 10 the sentence position
    // in seconds.
    const cd_drive* drive = (uint32_t)entry->item < CD_DRIVES ? &snd.drives[entry->item] : nullptr;
    switch (selector) {
    case 1: return entry->mode;
    case 2: return entry->volume;
    case 3: return entry->speed;
    case 4: return entry->pan;
    case 5: return entry->current_frequency;
    case 6: return cd_track_name(hc, entry);
    case 7: return drive ? drive->current_track : -1;
    case 8:
    case 9: {
        // The track playing, looked up only within the drive's tracks.
        if (drive == nullptr || drive->current_track < 1 || drive->current_track > drive->track_count)
            return -1;
        const uint32_t ms = drive->track_length_ms[drive->current_track - 1];
        return (int32_t)(selector == 8 ? ms / 1000u : ms);
    }
    case 10: return position_figure(entry, AUDIO_TIMEUNIT_SENTENCE_MS, 1000);
    default: return -1;
    }
}

void script_channel_info(host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    const int32_t kind_arg = a[0], channel = a[1], selector = a[2];
    // Kind arguments 1 to 5 map to audio_kind 0 to 4.
    if (kind_arg < 1 || kind_arg > 5) {
        script_push(hc, MIN_INT);
        return;
    }
    const audio_kind kind = (audio_kind)(kind_arg - 1);
    // The highest valid selector per kind, in audio_kind order.
    static const int32_t selectors[KIND_COUNT] = {8, 11, 8, 7, 10};
    // The slot is checked against the table size, so a slot past the active count is still read;
    // only a kind with no active channels gives -1 below.
    const bool channel_ok = (uint32_t)channel < (uint32_t)snd.tables[kind].size;
    const bool selector_ok = selector >= 1 && selector <= selectors[kind];
    if (kind == KIND_CD) {
        if (!channel_ok) {
            // An out-of-table CD slot still gives "(null)" for selector 6, the track name.
            script_push(hc, selector == 6 ? cd_track_name(hc, nullptr) : MIN_INT);
            return;
        }
        if (!selector_ok) {
            script_push(hc, -1);
            return;
        }
        channel_slot* entry = channel_entry(kind, channel);
        if (selector == 6) {
            script_push(hc, cd_track_name(hc, entry));
            return;
        }
        script_push(hc, entry->channel == nullptr || active_channels(kind) == 0 ? -1 : cd_figure(hc, entry, selector));
        return;
    }
    if (!channel_ok || !selector_ok) {
        // Bad arguments give -1024 for sounds and MIN_INT for the other kinds; a free slot or no
        // active channels give -1.
        script_push(hc, kind == KIND_SOUND ? -1024 : MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(kind, channel);
    if (entry->channel == nullptr || active_channels(kind) == 0) {
        script_push(hc, -1);
        return;
    }
    script_push(hc, kind == KIND_SONG ? song_figure(entry, selector) : common_figure(entry, selector));
}
