// Script functions that act on the sound module as a whole: applying
// changed settings, muting everything and figures of the engine.
#pragma once

#include "trv/host.h"

void script_refresh_audio_setup(host_context* hc);
void script_reset_sound(host_context* hc);
void script_set_volume(host_context* hc);
void script_is_muted_audio(host_context* hc);
void script_mute_audio(host_context* hc);
void script_unmute_audio(host_context* hc);
void script_audiolib_info(host_context* hc);
