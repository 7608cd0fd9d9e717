// Music streams: WAV, MP2, MP3 and OGG files read while they play, on the
// music channels, with positions in bytes and their figures.
#include "channel_tables.h"
#include "media_family.h"
#include "media_functions.h"
#include "play_attributes.h"
#include "script_memory.h"
#include "trv/script_stack.h"

// Only the common handlers: music takes no MEDIA_INNER_HANDLERS, so set_music_time below is its
// own function rather than media_set with SET_TIME.
MEDIA_HANDLERS(music, music_kind)

void script_set_music_pos(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t channel = a[0], bytes = a[1];
    // A bad channel, a negative byte count or no active music channels give min_int;
    // set_music_time answers the last case with 0 instead.
    if ((uint32_t)channel >= KIND_CHANNELS || bytes < 0 || active_channels(KIND_MUSIC) == 0) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_MUSIC, channel);
    const media_slot* slot = entry->channel != nullptr ? media_played_slot(&music_kind, entry) : nullptr;
    // A byte count equal to length_bytes is still passed on; one past it, or a channel playing no
    // slot, gives 0.
    if (slot == nullptr || (uint32_t)bytes > slot->length_bytes) {
        script_push(hc, 0);
        return;
    }
    script_push(hc, audio_channel_set_position(entry->channel, (uint32_t)bytes, AUDIO_TIMEUNIT_PCMBYTES) == AUDIO_OK);
}

// Unlike its kin this setter answers a bad argument with -1024 and a missing
// music channel with 0; scripts test for those values.
void script_set_music_time(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t channel = a[0], seconds = a[1];
    if ((uint32_t)channel >= KIND_CHANNELS || seconds < 0) {
        script_push(hc, -1024);
        return;
    }
    channel_slot* entry = channel_entry(KIND_MUSIC, channel);
    const media_slot* slot = entry->channel != nullptr ? media_played_slot(&music_kind, entry) : nullptr;
    if (active_channels(KIND_MUSIC) == 0 || slot == nullptr || (uint32_t)seconds > slot->length_s) {
        script_push(hc, 0);
        return;
    }
    // Seconds go to the engine as milliseconds, so 90 seconds asks for position 90000 ms.
    script_push(hc,
                audio_channel_set_position(entry->channel, (uint32_t)seconds * 1000u, AUDIO_TIMEUNIT_MS) == AUDIO_OK);
}

void script_music_info(host_context* hc)
{
    // The two tables are kept in the same order, so one index gives both a long type name and its
    // short format.
    static const char* const TYPE_NAMES[4] = {"Microsoft WAV", "MPEG Layer 2", "MPEG Layer 3", "Ogg vorbis"};
    static const char* const FORMAT_NAMES[4] = {"WAV", "MP2", "MP3", "OGG"};
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t id = a[0], selector = a[1];
    // Selectors 6 to 8 answer with text, so an absence for them is pushed in text form.
    const bool text = selector >= 6 && selector <= 8;
    if ((uint32_t)id >= SOUND_SLOTS) {
        push_info_absence(hc, text, MIN_INT);
        return;
    }
    const media_slot* slot = &snd.media[KIND_MUSIC][id];
    if (slot->sound == nullptr) {
        push_info_absence(hc, text, -1);
        return;
    }
    // Selectors 1 to 5 are the play attributes; push_file_attribute is tried next with the name
    // tables, and only a selector neither takes reaches the line below, where 12 gives the length
    // in bytes and any other -1.
    if (push_play_attribute(hc, slot, selector) || push_file_attribute(hc, slot, selector, TYPE_NAMES, FORMAT_NAMES))
        return;
    script_push(hc, selector == 12 ? (int32_t)slot->length_bytes : -1);
}
