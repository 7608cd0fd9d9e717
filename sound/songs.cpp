// Songs: tracker modules (MOD, S3M, XM, IT) on the song channels, with their
// positions in orders and rows and their figures.
#include "channel_tables.h"
#include "media_family.h"
#include "media_functions.h"
#include "play_attributes.h"
#include "script_memory.h"
#include "trv/script_stack.h"

// Songs get both the common and the inner handlers, so set_song_time is media_set with SET_TIME
// while positions in orders and rows are written below.
MEDIA_HANDLERS(song, song_kind)
MEDIA_INNER_HANDLERS(song, song_kind)

namespace {

// A position of the song on a channel (none given: channel 0).
void song_position(host_context* hc, uint32_t unit)
{
    // With no argument the channel is 0; a channel media_channel_ok refuses gives min_int.
    const int32_t channel = hc->arg_count >= 1 ? script_pop(hc) : 0;
    if (!media_channel_ok(&song_kind, channel)) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_SONG, channel);
    uint32_t position = 0;
    // An empty channel or a query the engine refuses gives -1; unit picks rows for get_song_line
    // and orders for get_song_pos.
    if (entry->channel == nullptr || audio_channel_get_position(entry->channel, &position, unit) != AUDIO_OK) {
        script_push(hc, -1);
        return;
    }
    script_push(hc, (int32_t)position);
}

// The texts of the four tracker types the engine names.
struct song_type_name {
    int32_t type;
    const char* name;
    const char* format;
};
// Searched by the engine's type for song_info selectors 8 and 9; a type missing here yields the
// "(null)" text.
const song_type_name SONG_TYPES[] = {
    {AUDIO_TYPE_IT, "Impulse Tracker", "IT"},
    {AUDIO_TYPE_MOD, "Protracker / Fasttracker", "MOD"},
    {AUDIO_TYPE_S3M, "ScreamTracker 3", "S3M"},
    {AUDIO_TYPE_XM, "FastTracker 2", "XM"},
};

} // namespace

void script_get_song_line(host_context* hc)
{
    song_position(hc, AUDIO_TIMEUNIT_MODROW);
}

void script_get_song_pos(host_context* hc)
{
    song_position(hc, AUDIO_TIMEUNIT_MODORDER);
}

void script_set_song_pos(host_context* hc)
{
    // With one argument only the order is popped and the channel stays 0 from the initialiser.
    int32_t a[2] = {0, 0};
    if (hc->arg_count == 2)
        script_pop_args(hc, a, 2);
    else
        a[1] = script_pop(hc);
    const int32_t channel = a[0], order = a[1];
    if (!media_channel_ok(&song_kind, channel)) {
        script_push(hc, MIN_INT);
        return;
    }
    channel_slot* entry = channel_entry(KIND_SONG, channel);
    if (entry->channel == nullptr) {
        script_push(hc, 0);
        return;
    }
    uint32_t orders = 0;
    // A failed length query leaves 0 orders, so only order 0 then gets through; for a song of 10
    // orders, 0 to 10 reach the engine and 11 gives min_int.
    if (audio_sound_get_length(entry->sound, &orders, AUDIO_TIMEUNIT_MODORDER) != AUDIO_OK)
        orders = 0;
    // An order equal to the count is handed on: the engine decides.
    if (order < 0 || (uint32_t)order > orders) {
        script_push(hc, MIN_INT);
        return;
    }
    script_push(hc, audio_channel_set_position(entry->channel, (uint32_t)order, AUDIO_TIMEUNIT_MODORDER) == AUDIO_OK);
}

void script_song_info(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t id = a[0], selector = a[1];
    // Selectors 7 to 9 answer with text: the name, the type name and the short format.
    const bool text = selector >= 7 && selector <= 9;
    if ((uint32_t)id >= SOUND_SLOTS) {
        push_info_absence(hc, text, MIN_INT);
        return;
    }
    const media_slot* slot = &snd.media[KIND_SONG][id];
    if (slot->sound == nullptr) {
        push_info_absence(hc, text, -1);
        return;
    }
    const song_type_name* type = nullptr;
    int32_t engine_type = 0;
    char name[257] = "";
    // Selectors 1 to 5 are answered by push_play_attribute; the switch handles the rest.
    if (push_play_attribute(hc, slot, selector))
        return;
    switch (selector) {
    case 6: script_push(hc, slot->pan_separation); return;
    case 7:
        audio_sound_get_name(slot->sound, name, 256);
        script_push(hc, write_temp_cstring(hc, name));
        return;
    case 8:
    case 9:
        // Only the type is asked for; the loop keeps the last table row whose type matches.
        audio_sound_get_format(slot->sound, &engine_type, nullptr, nullptr, nullptr);
        for (const song_type_name& t : SONG_TYPES)
            if (t.type == engine_type)
                type = &t;
        // A type the engine opened as none of the four has no name.
        script_push(hc, write_temp_cstring(hc, type ? (selector == 8 ? type->name : type->format) : "(null)"));
        return;
    case 10: script_push(hc, slot->frequency); return;
    case 11: script_push(hc, slot->channels); return;
    case 12: script_push(hc, (int32_t)slot->length_s); return;
    case 13: script_push(hc, (int32_t)slot->length_ms); return;
    // Orders and patterns are read from the slot's fields, not asked of the engine.
    case 14: script_push(hc, slot->orders); return;
    case 15: script_push(hc, slot->patterns); return;
    // Selector 0, negative selectors and any above 15 give -1.
    default: script_push(hc, -1); return;
    }
}
