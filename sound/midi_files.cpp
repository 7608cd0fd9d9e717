// MIDI files on the MIDI channels, rendered by the engine's synthesizer, with
// their MIDI channels and figures.
#include "channel_tables.h"
#include "media_family.h"
#include "media_functions.h"
#include "script_memory.h"
#include "trv/script_stack.h"

// Expands into the midi handlers of the family core, and the next macro adds the ones for the MIDI
// channels inside a file and set_midi_time, all run with midi_kind.
MEDIA_HANDLERS(midi, midi_kind)
MEDIA_INNER_HANDLERS(midi, midi_kind)

void script_midi_info(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t id = a[0], selector = a[1];
    // An index past the slots pushes min_int and an empty slot -1; selector 7 is the only text
    // answer, so push_info_absence is told when that absence must be in text form.
    if ((uint32_t)id >= SOUND_SLOTS) {
        push_info_absence(hc, selector == 7, MIN_INT);
        return;
    }
    const media_slot* slot = &snd.media[KIND_MIDI][id];
    if (slot->sound == nullptr) {
        push_info_absence(hc, selector == 7, -1);
        return;
    }
    char name[257] = "";
    switch (selector) {
    case 1: script_push(hc, slot->loop); return;
    case 2: script_push(hc, slot->loopcount); return;
    case 3: script_push(hc, slot->volume); return;
    case 4: script_push(hc, slot->speed); return;
    case 5: script_push(hc, slot->pan); return;
    case 6: script_push(hc, slot->pan_separation); return;
    case 7:
        // The buffer holds 257 chars and the engine is given 256, so a full-length name still
        // keeps its terminator.
        audio_sound_get_name(slot->sound, name, 256);
        script_push(hc, write_temp_cstring(hc, name));
        return;
    case 8: script_push(hc, slot->frequency); return;
    case 9: script_push(hc, slot->channels); return;
    case 10: script_push(hc, (int32_t)slot->length_s); return;
    case 11: script_push(hc, (int32_t)slot->length_ms); return;
    // Selector 0, negative selectors and any above 11 all give -1.
    default: script_push(hc, -1); return;
    }
}
