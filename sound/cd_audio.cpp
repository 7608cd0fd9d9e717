// CD audio. A drive is opened anew by each play: the engine gives the CD as
// one sound whose sub-sounds are its tracks, and the play goes through a
// sentence of them, one track or a track and all that follow.
#include "cd_audio.h"

#include <string.h>

#include <algorithm>

#include "channel_tables.h"
#include "media_family.h"
#include "script_memory.h"
#include "sound_state.h"
#include "trv/script_stack.h"

namespace {

// Puts a drive record back to its closed state: everything is zeroed, then the figures that mean
// "not set yet" become -1, so script_cd_info and record_cd_play can tell an unset figure from a
// real 0.
void empty_drive(cd_drive* drive)
{
    memset(drive, 0, sizeof *drive);
    // record_cd_play turns a speed or pan of -1 into 256 on the first play and keeps any other
    // value, so both carry over from one play to the next until the drive is reset.
    drive->mode = drive->volume = drive->speed = drive->pan = drive->frequency = -1;
    drive->channel_index = -1;
    drive->default_frequency = -1;
    // The sentence holds the identity order 0, 1, 2 and so on, so a slice starting at
    // sentence[track - 1] names the zero-based sub-sounds from that track on; set_sentence only
    // reads it.
    for (int32_t k = 0; k < CD_TRACKS; ++k)
        drive->sentence[k] = k;
}

bool cd_active(void)
{
    // Every CD script function that checks this refuses to work while the applied setup gives the
    // CD kind no channels.
    return active_channels(KIND_CD) != 0;
}

// The sentence of a play: one track, or the track and every later one.
int32_t set_sentence(cd_drive* drive, int32_t track, int32_t mode)
{
    // Bit 0 of the mode picks the run length, while open_drive picks looping from mode 2 and up.
    // Example: 12 tracks, track 5, mode 1 or 3 gives count 12 - 4 = 8, sub-sounds 4 to 11; mode 0
    // or 2 gives count 1. Callers keep track between 1 and track_count so the slice stays inside
    // the sentence.
    const int32_t count = (mode & 1) ? drive->track_count - (track - 1) : 1;
    return audio_sound_set_sub_sound_sentence(drive->cd_sound, &drive->sentence[track - 1], count);
}

void close_drive_sound(cd_drive* drive)
{
    // The track sub-sounds come from the CD sound, so their pointers are cleared along with it
    // rather than released one by one.
    if (drive->cd_sound != nullptr)
        audio_sound_release(drive->cd_sound);
    drive->cd_sound = nullptr;
    memset(drive->track_sounds, 0, sizeof drive->track_sounds);
}

} // namespace

void recount_open_drives(void)
{
    // snd.loaded[KIND_CD] is the number of drives whose CD sound is open; it is recomputed from
    // the records after each open, close or finished play instead of being counted up and down.
    int32_t open = 0;
    for (const cd_drive& drive : snd.drives)
        open += drive.cd_sound != nullptr ? 1 : 0;
    snd.loaded[KIND_CD] = open;
}

void reset_cd_drives(void)
{
    // Drives, drive names and the drive count are forgotten together; the loaded count is 0
    // because every cd_sound was just cleared.
    for (cd_drive& drive : snd.drives)
        empty_drive(&drive);
    memset(snd.cd_drive_names, 0, sizeof snd.cd_drive_names);
    snd.cd_drive_count = 0;
    snd.loaded[KIND_CD] = 0;
}

namespace {

// The CD channel a play of this drive takes, freed for it: the only channel
// when there is one, the drive's own while it plays, else the first free
// one. -1 when every channel is busy.
int32_t claim_cd_channel(cd_drive* drive)
{
    channel_table& table = snd.tables[KIND_CD];
    // In single-channel mode whatever plays on channel 0 is stopped, whichever drive started it,
    // and the play count drops straight to 0.
    if (active_channels(KIND_CD) == 1) {
        if (table.selected != nullptr)
            audio_channel_stop(table.selected);
        table.selected = nullptr;
        table.playing_count = 0;
        return 0;
    }
    // A drive that is already playing gets its own slot back; the play count falls by one here
    // because record_cd_play adds one again.
    if (drive->playing) {
        audio_channel_stop(drive->channel);
        table.playing_count -= 1;
        drive->channel = nullptr;
        return drive->channel_index;
    }
    // Only active slots are searched; a slot is free when its entry holds no engine channel.
    for (int32_t c = 0; c < active_channels(KIND_CD); ++c)
        if (channel_entry(KIND_CD, c)->channel == nullptr)
            return c;
    return -1;
}

// Opens the drive's CD anew (looping for modes 2 and 3) and counts its
// tracks, as many as the drive record holds. False when it cannot be opened
// or holds no track.
bool open_drive(cd_drive* drive, int32_t drive_index, int32_t mode)
{
    // Any CD sound from an earlier play is released first, so each play starts from a freshly
    // opened CD with empty track pointers.
    close_drive_sound(drive);
    // Modes 2 and 3 open the CD looping; with mode 3 the whole run from the track to the end
    // repeats.
    const uint32_t open_mode = AUDIO_CREATE_STREAM | AUDIO_SOFTWARE | AUDIO_2D | (mode >= 2 ? AUDIO_LOOP_NORMAL : 0u);
    snd.last_result =
        audio_system_create_sound(snd.system, snd.cd_drive_names[drive_index], open_mode, nullptr, &drive->cd_sound);
    // The engine's result stays in snd.last_result; the drive is recounted in both outcomes
    // because close_drive_sound may just have closed it.
    if (snd.last_result != AUDIO_OK) {
        drive->cd_sound = nullptr;
        recount_open_drives();
        return false;
    }
    recount_open_drives();
    int32_t tracks = 0;
    if (audio_sound_get_num_sub_sounds(drive->cd_sound, &tracks) != AUDIO_OK || tracks <= 0)
        return false;
    // Capped at CD_TRACKS so sentence, track_sounds and track_length_ms are never indexed past
    // their ends; tracks past that cap on a longer CD cannot be played.
    drive->track_count = tracks < CD_TRACKS ? tracks : CD_TRACKS;
    return true;
}

// The lengths of the CD and of each track, and the CD's own frequency and
// volume.
void read_drive_figures(cd_drive* drive, float* frequency, float* volume)
{
    uint32_t length = 0;
    // The CD's own default frequency and volume are read into the caller's variables.
    audio_sound_get_defaults(drive->cd_sound, frequency, volume, nullptr, nullptr);
    audio_sound_get_length(drive->cd_sound, &length, AUDIO_TIMEUNIT_MS);
    drive->length_ms = length;
    // Each sub-sound is one track; a track whose sub-sound cannot be fetched keeps a null pointer
    // and length 0, which cd_track_name and script_set_cd_time treat as no name and no room to
    // seek.
    for (int32_t t = 0; t < drive->track_count; ++t) {
        uint32_t track_ms = 0;
        drive->track_sounds[t] = nullptr;
        audio_sound_get_sub_sound(drive->cd_sound, t, &drive->track_sounds[t]);
        if (drive->track_sounds[t] != nullptr)
            audio_sound_get_length(drive->track_sounds[t], &track_ms, AUDIO_TIMEUNIT_MS);
        drive->track_length_ms[t] = track_ms;
    }
}

// A play that started: the drive keeps its figures (speed and pan from
// earlier plays), the channel takes them, and the entry records the play.
void record_cd_play(cd_drive* drive, int32_t drive_index, int32_t channel, int32_t track, int32_t mode, float frequency,
                    float volume)
{
    drive->start_track = drive->current_track = track;
    drive->mode = mode;
    // Volume is kept on a 0 to 256 scale: a default of 1.0 gives 256, 0.5 gives 128.
    drive->volume = (int32_t)(volume * 256.0f);
    if (drive->speed == -1)
        drive->speed = 256;
    if (drive->pan == -1)
        drive->pan = 256;
    drive->default_frequency = (int32_t)frequency;
    // scaled_frequency gets the CD's default frequency and the kept speed, so a speed set during
    // an earlier play carries over to this one.
    drive->frequency = scaled_frequency(drive->default_frequency, drive->speed);
    drive->playing = 1;
    drive->channel_index = channel;
    // The channel joins the CD kind's group from snd.groups, then takes the drive's frequency and
    // pan.
    audio_channel_set_channel_group(drive->channel, snd.groups[KIND_CD]);
    audio_channel_set_frequency(drive->channel, (float)drive->frequency);
    audio_channel_set_pan(drive->channel, media_pan_level(drive->pan));
    // The table entry mirrors the drive so that the shared pause, mute, fade and info functions
    // can work from the entry alone.
    channel_slot* entry = channel_entry(KIND_CD, channel);
    entry->item = drive_index;
    entry->sound = drive->cd_sound;
    entry->channel = drive->channel;
    entry->frequency = drive->default_frequency;
    entry->current_frequency = drive->frequency;
    entry->pan_value = media_pan_level(drive->pan);
    entry->mode = mode;
    entry->volume = drive->volume;
    entry->speed = drive->speed;
    entry->pan = drive->pan;
    // Fade and mute state left by an earlier play in this slot are cleared.
    entry->fade_mode = 0;
    entry->fade_active = 0;
    entry->playing = 1;
    entry->paused = 0;
    entry->muted = 0;
    channel_table& table = snd.tables[KIND_CD];
    // In single-channel mode table.selected holds the one playing channel, which the next
    // claim_cd_channel stops.
    if (active_channels(KIND_CD) == 1)
        table.selected = drive->channel;
    table.playing_count += 1;
    mark_channel(KIND_CD, channel);
}

} // namespace

// Takes (drive, track, mode) or (track, mode) with drive 0, and pushes the CD slot the play took,
// or MIN_INT when the arguments, the channel, the CD or the engine fail.
void script_play_cd(host_context* hc)
{
    int32_t a[3] = {0, 0, 0};
    const int32_t count = hc->arg_count;
    script_pop_args(hc, a, count);
    // With two arguments a[0] is the track and a[1] the mode; a[2] stays 0.
    const int32_t drive_index = count == 3 ? a[0] : 0;
    const int32_t track = count == 3 ? a[1] : a[0];
    const int32_t mode = count == 3 ? a[2] : a[1];
    // The unsigned cast also rejects a negative drive index. The track is only checked against
    // CD_TRACKS here, since the CD's real track count is known only after it opens.
    if ((uint32_t)drive_index >= CD_DRIVES || track < 1 || track > CD_TRACKS || mode < 0 || mode > 3 || !cd_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    cd_drive* drive = &snd.drives[drive_index];
    // The channel is claimed before the CD opens, so its previous play has already stopped even
    // when the open or a later step fails.
    const int32_t channel = claim_cd_channel(drive);
    if (channel < 0 || !open_drive(drive, drive_index, mode) || track > drive->track_count) {
        script_push(hc, MIN_INT);
        return;
    }
    float frequency = 0.f, volume = 1.f;
    read_drive_figures(drive, &frequency, &volume);
    // The sentence is set before the sound plays, so playback starts at the chosen track and not
    // at track 1.
    if (set_sentence(drive, track, mode) != AUDIO_OK) {
        script_push(hc, MIN_INT);
        return;
    }
    snd.last_result = audio_system_play_sound(snd.system, -1, drive->cd_sound, 0, &drive->channel);
    if (snd.last_result != AUDIO_OK) {
        drive->channel = nullptr;
        script_push(hc, MIN_INT);
        return;
    }
    // Only a play that started is recorded; each earlier failure leaves the table entry untouched.
    record_cd_play(drive, drive_index, channel, track, mode, frequency, volume);
    script_push(hc, channel);
}

void script_pause_cd(host_context* hc)
{
    // Channel -1 pauses every active CD channel; the push is the number of entries that changed
    // state, or MIN_INT for a bad channel.
    const int32_t channel = script_pop(hc);
    script_push(hc, kind_channel_arg_ok(KIND_CD, channel) ? pause_kind_channels(KIND_CD, channel) : MIN_INT);
}

void script_resume_cd(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    script_push(hc, kind_channel_arg_ok(KIND_CD, channel) ? resume_kind_channels(KIND_CD, channel) : MIN_INT);
}

// A stopped play closes its drive.
static bool stop_cd_entry(audio_kind, channel_slot* entry, int32_t)
{
    // A channel that refuses to stop is not counted and keeps its entry and drive.
    if (audio_channel_stop(entry->channel) != AUDIO_OK)
        return false;
    // Unlike stop_entry, the drive's CD is closed too, so the next play reopens it.
    if ((uint32_t)entry->item < CD_DRIVES) {
        cd_drive* drive = &snd.drives[entry->item];
        close_drive_sound(drive);
        drive->channel = nullptr;
        drive->playing = 0;
    }
    release_channel_entry(KIND_CD, entry);
    // item goes to -1 after the release so drive_of and cd_figure no longer find a drive for this
    // slot.
    entry->item = -1;
    return true;
}

void script_stop_cd(host_context* hc)
{
    // With no argument channel 0 is stopped; -1 stops every active CD channel.
    const int32_t channel = hc->arg_count >= 1 ? script_pop(hc) : 0;
    if (!kind_channel_arg_ok(KIND_CD, channel)) {
        script_push(hc, MIN_INT);
        return;
    }
    const int32_t stopped = act_on_named_entries(KIND_CD, channel, stop_cd_entry, 0);
    // Single-channel mode has nothing selected once its play has stopped.
    if (active_channels(KIND_CD) == 1)
        snd.tables[KIND_CD].selected = nullptr;
    recount_open_drives();
    script_push(hc, stopped);
}

void script_cds_playing(host_context* hc)
{
    // playing_count is kept by record_cd_play, claim_cd_channel and release_channel_entry, not
    // read from the engine.
    script_push(hc, snd.tables[KIND_CD].playing_count);
}

void script_is_playing_cd(host_context* hc)
{
    // With no argument channel 0 is asked about; an index outside the table gives a null entry and
    // so 0.
    const channel_slot* entry = channel_entry(KIND_CD, hc->arg_count >= 1 ? script_pop(hc) : 0);
    script_push(hc, entry != nullptr && entry->channel != nullptr && entry->playing ? 1 : 0);
}

void script_is_paused_cd(host_context* hc)
{
    const channel_slot* entry = channel_entry(KIND_CD, script_pop(hc));
    script_push(hc, entry != nullptr && entry->channel != nullptr && entry->paused ? 1 : 0);
}

void script_is_fading_cd(host_context* hc)
{
    const channel_slot* entry = channel_entry(KIND_CD, script_pop(hc));
    script_push(hc, entry != nullptr && entry->channel != nullptr && entry->fade_active != 0 ? 1 : 0);
}

void script_is_muted_cd(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    script_push(hc, kind_channel_arg_ok(KIND_CD, channel) ? kind_channels_muted(KIND_CD, channel) : 0);
}

void script_get_cd_drives(host_context* hc)
{
    script_push(hc, snd.cd_drive_count);
}

void script_get_cd_id(host_context* hc)
{
    // Pushes the drive index playing on the slot, -1 for a slot without a channel, MIN_INT for an
    // index outside the table.
    const channel_slot* entry = channel_entry(KIND_CD, script_pop(hc));
    if (entry == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, entry->channel != nullptr ? entry->item : -1);
}

namespace {

enum cd_setter { CD_VOLUME, CD_SPEED, CD_PAN };

// Pops a slot and a value; the slot is checked against the table size, not the active count.
// Values are clamped: volume 0 to 256, speed 0 to 1024, pan 0 to 512. The entry changes only after
// the engine accepts the value, so on failure it keeps its old figures and 0 is pushed.
void set_cd_value(host_context* hc, cd_setter which)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t channel = a[0];
    if ((uint32_t)channel >= KIND_CHANNELS || !cd_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_CD, channel);
    if (entry->channel == nullptr) {
        script_push(hc, 0);
        return;
    }
    int32_t value = a[1], frequency = 0;
    float level = 0.f;
    int32_t result;
    switch (which) {
    case CD_VOLUME:
        value = std::clamp(value, 0, 256);
        result = audio_channel_set_volume(entry->channel, (float)value / 256.0f);
        break;
    case CD_SPEED:
        value = std::clamp(value, 0, 1024);
        // The speed scales entry->frequency, the CD's default frequency stored by record_cd_play,
        // not the current one, so repeated speed changes do not compound.
        frequency = scaled_frequency(entry->frequency, value);
        result = audio_channel_set_frequency(entry->channel, (float)frequency);
        break;
    default:
        value = std::clamp(value, 0, 512);
        level = media_pan_level(value);
        result = audio_channel_set_pan(entry->channel, level);
        break;
    }
    if (result != AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    switch (which) {
    case CD_VOLUME: entry->volume = value; break;
    case CD_SPEED:
        entry->speed = value;
        entry->current_frequency = frequency;
        break;
    default:
        entry->pan = value;
        entry->pan_value = level;
        break;
    }
    script_push(hc, 1);
}

// The drive an entry plays, or null.
cd_drive* drive_of(const channel_slot* entry)
{
    return (uint32_t)entry->item < CD_DRIVES ? &snd.drives[entry->item] : nullptr;
}

} // namespace

void script_set_cd_volume(host_context* hc)
{
    set_cd_value(hc, CD_VOLUME);
}

void script_set_cd_speed(host_context* hc)
{
    set_cd_value(hc, CD_SPEED);
}

void script_set_cd_pan(host_context* hc)
{
    set_cd_value(hc, CD_PAN);
}

void script_set_cd_time(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t channel = a[0], seconds = a[1];
    if ((uint32_t)channel >= KIND_CHANNELS || seconds < 0 || !cd_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_CD, channel);
    // The seek gives 0 when it would pass the current track's length: a 180000 ms track takes 180
    // seconds but not 181. The check multiplies in 64 bits so a huge seconds value cannot wrap
    // below the length, which also keeps the later 32-bit product in range.
    const cd_drive* drive = entry->channel != nullptr ? drive_of(entry) : nullptr;
    // The current track's length, looked up only within the drive's tracks.
    if (drive == nullptr || drive->current_track < 1 || drive->current_track > drive->track_count ||
        (uint64_t)seconds * 1000u > drive->track_length_ms[drive->current_track - 1]) {
        script_push(hc, 0);
        return;
    }
    script_push(hc,
                audio_channel_set_position(entry->channel, (uint32_t)seconds * 1000u, AUDIO_TIMEUNIT_MS) == AUDIO_OK);
}

// Moves a playing CD to another track by rebuilding the sentence from that track with the drive's
// mode and starting the CD sound again on a new engine channel.
void script_set_cd_track(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t channel = a[0], track = a[1];
    if ((uint32_t)channel >= KIND_CHANNELS || track < 1 || track > CD_TRACKS || !cd_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_CD, channel);
    cd_drive* drive = entry->channel != nullptr ? drive_of(entry) : nullptr;
    if (drive == nullptr || drive->cd_sound == nullptr || track > drive->track_count ||
        set_sentence(drive, track, drive->mode) != AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    audio_channel_stop(drive->channel);
    // entry->paused is passed along, so a paused CD stays paused on its new track.
    snd.last_result = audio_system_play_sound(snd.system, -1, drive->cd_sound, entry->paused, &drive->channel);
    if (snd.last_result != AUDIO_OK) {
        script_push(hc, 0);
        return;
    }
    // The new engine channel does not inherit the old one's settings, so the group, volume,
    // frequency and pan kept in the entry are applied again.
    audio_channel_set_channel_group(drive->channel, snd.groups[KIND_CD]);
    audio_channel_set_volume(drive->channel, (float)entry->volume / 256.0f);
    audio_channel_set_frequency(drive->channel, (float)entry->current_frequency);
    audio_channel_set_pan(drive->channel, entry->pan_value);
    // start_track moves too, since update_channels adds the sentence position to it to find the
    // current track.
    drive->start_track = drive->current_track = track;
    // The entry takes the new engine channel in place of the stopped one.
    entry->channel = drive->channel;
    if (active_channels(KIND_CD) == 1)
        snd.tables[KIND_CD].selected = drive->channel;
    script_push(hc, 1);
}

void script_mute_cd(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    // Channel -1 mutes every active CD channel and gives 1 only when all of them had a channel, as
    // mute_kind_channels counts.
    script_push(hc, kind_channel_arg_ok(KIND_CD, channel) ? mute_kind_channels(KIND_CD, channel, 1) : MIN_INT);
}

void script_unmute_cd(host_context* hc)
{
    const int32_t channel = script_pop(hc);
    script_push(hc, kind_channel_arg_ok(KIND_CD, channel) ? mute_kind_channels(KIND_CD, channel, 0) : MIN_INT);
}

void script_fade_cd(host_context* hc)
{
    int32_t a[3];
    script_pop_args(hc, a, 3);
    const int32_t channel = a[0], on = a[1], speed = a[2];
    // on 1 fades in and 0 fades out; a speed of 64 or more sets the volume at once instead of
    // fading, as start_fade shows.
    if ((uint32_t)channel >= KIND_CHANNELS || (on != 0 && on != 1) || speed < 1 || !cd_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, start_fade(channel_entry(KIND_CD, channel), on, speed));
}

static void fade_cd_fixed(host_context* hc, int32_t on)
{
    const int32_t channel = script_pop(hc);
    if ((uint32_t)channel >= KIND_CHANNELS || !cd_active()) {
        script_push(hc, MIN_INT);
        return;
    }
    // Speed 56 is the fade of (64 - 56) x 500 = 4000 ms.
    script_push(hc, start_fade(channel_entry(KIND_CD, channel), on, 56));
}

void script_fade_cd_off(host_context* hc)
{
    fade_cd_fixed(hc, 0);
}

void script_fade_cd_on(host_context* hc)
{
    fade_cd_fixed(hc, 1);
}

void script_cd_info(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    // Selector 5 is the drive's name as a temporary script string and works on a closed drive; 1
    // to 4 are mode, volume, speed and pan, 6 and 7 the CD length in seconds and milliseconds, 8
    // the track count. Other selectors, and any selector on a closed drive, give -1.
    const int32_t drive_index = a[0], selector = a[1];
    if ((uint32_t)drive_index >= CD_DRIVES) {
        push_info_absence(hc, selector == 5, MIN_INT);
        return;
    }
    if (selector == 5) {
        const char* name = snd.cd_drive_names[drive_index];
        // An unnamed drive reports the text "(null)".
        script_push(hc, write_temp_cstring(hc, name[0] ? name : "(null)"));
        return;
    }
    const cd_drive* drive = &snd.drives[drive_index];
    if (drive->cd_sound == nullptr) {
        script_push(hc, -1);
        return;
    }
    switch (selector) {
    case 1: script_push(hc, drive->mode); return;
    case 2: script_push(hc, drive->volume); return;
    case 3: script_push(hc, drive->speed); return;
    case 4: script_push(hc, drive->pan); return;
    // Seconds are truncated: a length of 245678 ms gives 245.
    case 6: script_push(hc, (int32_t)(drive->length_ms / 1000u)); return;
    case 7: script_push(hc, (int32_t)drive->length_ms); return;
    case 8: script_push(hc, drive->track_count); return;
    default: script_push(hc, -1); return;
    }
}
