// CD audio: drives the engine lists, played track by track or from a track
// to the end as a sentence of the CD's tracks, on the CD channels.
#pragma once

#include "trv/host.h"

void reset_cd_drives(void);

void script_play_cd(host_context* hc);
void script_pause_cd(host_context* hc);
void script_resume_cd(host_context* hc);
void script_stop_cd(host_context* hc);
void script_cds_playing(host_context* hc);
void script_is_playing_cd(host_context* hc);
void script_is_paused_cd(host_context* hc);
void script_is_fading_cd(host_context* hc);
void script_is_muted_cd(host_context* hc);
void script_get_cd_drives(host_context* hc);
void script_get_cd_id(host_context* hc);
void script_set_cd_volume(host_context* hc);
void script_set_cd_speed(host_context* hc);
void script_set_cd_pan(host_context* hc);
void script_set_cd_time(host_context* hc);
void script_set_cd_track(host_context* hc);
void script_mute_cd(host_context* hc);
void script_unmute_cd(host_context* hc);
void script_fade_cd(host_context* hc);
void script_fade_cd_off(host_context* hc);
void script_fade_cd_on(host_context* hc);
void script_cd_info(host_context* hc);
