// MIDI files on the MIDI channels, rendered by the engine's synthesizer, with
// their MIDI channels and figures.
#include "channel_tables.h"
#include "media_family.h"
#include "media_functions.h"
#include "script_memory.h"
#include "trv/script_stack.h"

void script_load_midi(host_context* hc)
{
    media_load(hc, &midi_kind);
}

void script_midi(host_context* hc)
{
    media_play(hc, &midi_kind);
}

void script_pause_midi(host_context* hc)
{
    media_pause(hc, &midi_kind);
}

void script_resume_midi(host_context* hc)
{
    media_resume(hc, &midi_kind);
}

void script_stop_midi(host_context* hc)
{
    media_stop(hc, &midi_kind);
}

void script_midis_playing(host_context* hc)
{
    media_playing(hc, &midi_kind);
}

void script_is_playing_midi(host_context* hc)
{
    media_is_playing(hc, &midi_kind);
}

void script_is_paused_midi(host_context* hc)
{
    media_is_paused(hc, &midi_kind);
}

void script_is_fading_midi(host_context* hc)
{
    media_is_fading(hc, &midi_kind);
}

void script_is_muted_midi(host_context* hc)
{
    media_is_muted(hc, &midi_kind);
}

void script_get_midi_id(host_context* hc)
{
    media_get_id(hc, &midi_kind);
}

void script_set_midi_loop(host_context* hc)
{
    media_set(hc, &midi_kind, SET_LOOP);
}

void script_set_midi_loopcount(host_context* hc)
{
    media_set(hc, &midi_kind, SET_LOOPCOUNT);
}

void script_set_midi_volume(host_context* hc)
{
    media_set(hc, &midi_kind, SET_VOLUME);
}

void script_set_midi_speed(host_context* hc)
{
    media_set(hc, &midi_kind, SET_SPEED);
}

void script_set_midi_pan(host_context* hc)
{
    media_set(hc, &midi_kind, SET_PAN);
}

void script_mute_midi(host_context* hc)
{
    media_mute(hc, &midi_kind, 1);
}

void script_unmute_midi(host_context* hc)
{
    media_mute(hc, &midi_kind, 0);
}

void script_fade_midi(host_context* hc)
{
    media_fade(hc, &midi_kind);
}

void script_fade_midi_off(host_context* hc)
{
    media_fade_fixed(hc, &midi_kind, 0);
}

void script_fade_midi_on(host_context* hc)
{
    media_fade_fixed(hc, &midi_kind, 1);
}

void script_midi_set_attrib(host_context* hc)
{
    media_set_attrib(hc, &midi_kind);
}

void script_unload_midi(host_context* hc)
{
    media_unload(hc, &midi_kind);
}

void script_get_midi_channelvolume(host_context* hc)
{
    media_inner_volume(hc, &midi_kind);
}

void script_set_midi_channelvolume(host_context* hc)
{
    media_set_inner_volume(hc, &midi_kind);
}

void script_is_muted_midichannel(host_context* hc)
{
    media_inner_muted(hc, &midi_kind);
}

void script_mute_midichannel(host_context* hc)
{
    media_mute_inner(hc, &midi_kind, 1);
}

void script_unmute_midichannel(host_context* hc)
{
    media_mute_inner(hc, &midi_kind, 0);
}

void script_set_midi_time(host_context* hc)
{
    media_set(hc, &midi_kind, SET_TIME);
}

void script_midi_info(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t id = a[0], selector = a[1];
    if ((uint32_t)id >= SOUND_SLOTS) {
        script_push(hc, selector == 7 ? write_temp_cstring(hc, "(null)") : MIN_INT);
        return;
    }
    const media_slot* slot = &snd.media[KIND_MIDI][id];
    if (slot->sound == nullptr) {
        script_push(hc, selector == 7 ? write_temp_cstring(hc, "(null)") : -1);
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
        audio_sound_get_name(slot->sound, name, 256);
        script_push(hc, write_temp_cstring(hc, name));
        return;
    case 8: script_push(hc, slot->frequency); return;
    case 9: script_push(hc, slot->channels); return;
    case 10: script_push(hc, (int32_t)slot->length_s); return;
    case 11: script_push(hc, (int32_t)slot->length_ms); return;
    default: script_push(hc, -1); return;
    }
}
