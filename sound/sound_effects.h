// Sound effects: samples loaded whole into 128 slots and played, any number
// at once, on the 256 sound channels.
#pragma once

#include <stdint.h>

#include "trv/host.h"

void reset_sound_slots(void);
// Releases every sample (exit hook).
void release_sound_slots(void);
// Creates slot k's sample again from its kept path after a re-creation.
void reload_sound_slot(int32_t k);

void script_load_pcm(host_context* hc);
void script_load_wav(host_context* hc);
void script_load_sound(host_context* hc);
void script_unload_sound(host_context* hc);
void script_sound_info(host_context* hc);
void script_sound_set_attrib(host_context* hc);

// Playing and the channel functions of the sound family.
void script_sound(host_context* hc);
void script_change_sound(host_context* hc);
void script_pause_sound(host_context* hc);
void script_resume_sound(host_context* hc);
void script_stop_sound(host_context* hc);
void script_sounds_playing(host_context* hc);
void script_is_playing_sound(host_context* hc);
void script_is_paused_sound(host_context* hc);
void script_is_fading_sound(host_context* hc);
void script_is_muted_sound(host_context* hc);
void script_get_sound_id(host_context* hc);
void script_set_sound_loop(host_context* hc);
void script_set_sound_loopcount(host_context* hc);
void script_set_sound_speed(host_context* hc);
void script_set_sound_volume(host_context* hc);
void script_set_sound_pan(host_context* hc);
void script_set_sound_pos(host_context* hc);
void script_set_sound_time(host_context* hc);
void script_mute_sound(host_context* hc);
void script_unmute_sound(host_context* hc);
void script_fade_sound(host_context* hc);
void script_fade_sound_off(host_context* hc);
void script_fade_sound_on(host_context* hc);
void script_reserve_sound_channels(host_context* hc);
