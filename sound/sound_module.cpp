// The sound module: sound effects, songs, music streams, MIDI and CD audio on
// the audio engine. Registers the whole sound vocabulary, keeps the engine
// from the init hook to the exit hook, runs the channel updaters every frame
// and publishes the pause hook the graphics module calls around a mode change.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "audio_config.h"
#include "audio_global.h"
#include "cd_audio.h"
#include "channel_tables.h"
#include "media_family.h"
#include "media_functions.h"
#include "platform.h"
#include "script_memory.h"
#include "sound_effects.h"
#include "sound_state.h"
#include "trv/registration_tables.h"

// Keeps all sound state in the single snd object, which the hooks fill and empty and the accessors
// below read script memory through. MainLibraryExports registers the constants, the channel array,
// the two setup structures, the function table and the three hooks. sound_init then creates the
// engine, resets every slot table, resolves the script globals by name and configures the engine
// once. sound_frame updates the engine and the busy channel kinds each frame, and sound_exit
// releases groups, slots, drives and the engine in that order. Until sound_init has resolved the
// globals, or when there is no host, the accessors return nullptr.
sound_state snd;

int32_t* audio_setup_member(int32_t member)
{
    // Returns a pointer to one member of the script's audio_setup structure and asks script_ints
    // for the members from that one to the end. snd.audio_setup holds the offset of its first
    // member, driver, so member 0 is driver and member 5 is rate in the registered order. An
    // offset of 0 means the global was not resolved and gives nullptr.
    host_context* hc = sound_host();
    return snd.audio_setup > 0 && hc ? script_ints(hc, snd.audio_setup + member, AS_MEMBER_COUNT - member) : nullptr;
}

int32_t* setup_member(int32_t member)
{
    // Works like audio_setup_member for the setup structure, whose first member is card, so member
    // 6 is rate. It gives nullptr until sound_init has resolved the offset, or when there is no
    // host.
    host_context* hc = sound_host();
    return snd.setup > 0 && hc ? script_ints(hc, snd.setup + member, SU_MEMBER_COUNT - member) : nullptr;
}

void clear_channel_marks(void)
{
    // Zeroes the whole script array named channel in one memset; sound_init calls it right after
    // resolving the offset, so the script starts with no channel marked.
    host_context* hc = sound_host();
    int32_t* marks = snd.channel_marks > 0 && hc ? script_ints(hc, snd.channel_marks, CHANNEL_MARKS) : nullptr;
    if (marks != nullptr)
        memset(marks, 0, CHANNEL_MARKS * sizeof(int32_t));
}

void mark_channel(audio_kind kind, int32_t k)
{
    host_context* hc = sound_host();
    // Each kind owns a band of the channel array starting at its table's mark_base, so channel k
    // of that kind maps to mark_base + k; with a mark_base of 64, channel 3 sets element 67.
    const int32_t index = snd.tables[kind].mark_base + k;
    // The unsigned cast turns a negative index into a huge value, so one compare rejects both
    // ends. An index out of range, an unresolved array or a missing host marks nothing.
    int32_t* mark = snd.channel_marks > 0 && hc && (uint32_t)index < CHANNEL_MARKS
                        ? script_ints(hc, snd.channel_marks + index, 1)
                        : nullptr;
    if (mark != nullptr)
        *mark = 1;
}

namespace {

// clang-format off
const named_value sound_constants[] = {
    {"audio_driver_default", 0},
    {"fast_mixer", 1},
    {"quality_mixer", 2},
    {"audio_mixer_maxinterpolation", -1},
    {"audio_mixer_nointerpolation", 0},
    {"audio_mixer_linearinterpolation", 1},
    {"audio_mixer_cubicinterpolation", 2},
    {"audio_mixer_splineinterpolation", 3},
    {"audio_rate_8000", 8000},
    {"audio_rate_11025", 11025},
    {"audio_rate_22050", 22050},
    {"audio_rate_33075", 33075},
    {"audio_rate_44100", 44100},
    {"audio_rate_48000", 48000},
    {"audio_rate_65535", 65535},
    {"audio_rate_96000", 96000},
    {"audio_rate_192000", 192000},
    {"sound_bits_8", 8},
    {"sound_bits_16", 16},
    {"audio_bits_8", 8},
    {"audio_bits_16", 16},
    {"audio_bits_24", 24},
    {"audio_bits_32", 32},
    {"audio_bits_32float", 33},
    {"audio_speaker_mono", 1},
    {"audio_speaker_stereo", 2},
    {"audio_speaker_prologic", 3},
    {"refresh_audio_engine", 0},
    {"refresh_audio_volume", 1},
    {"audlib_sound_channels", 1},
    {"audlib_song_channels", 2},
    {"audlib_midi_channels", 3},
    {"audlib_music_channels", 4},
    {"audlib_cd_channels", 5},
    {"audlib_sw_channels", 6},
    {"audlib_hw_channels", 7},
    {"audlib_snds_loaded", 8},
    {"audlib_sngs_loaded", 9},
    {"audlib_muss_loaded", 10},
    {"audlib_mids_loaded", 11},
    {"audlib_cds_loaded", 12},
    {"audlib_drivers", 13},
    {"audlib_driver", 14},
    {"audlib_driver_name", 15},
    {"channel_sound", 1},
    {"channel_song", 2},
    {"channel_music", 3},
    {"channel_midi", 4},
    {"channel_cd", 5},
    {"chn_sound_loop", 1},
    {"chn_sound_loopcount", 2},
    {"chn_sound_volume", 3},
    {"chn_sound_speed", 4},
    {"chn_sound_pan", 5},
    {"chn_sound_time", 6},
    {"chn_sound_frequency", 7},
    {"chn_sound_pos", 8},
    {"chn_song_loop", 1},
    {"chn_song_loopcount", 2},
    {"chn_song_volume", 3},
    {"chn_song_speed", 4},
    {"chn_song_pan", 5},
    {"chn_song_time", 6},
    {"chn_song_frequency", 7},
    {"chn_song_order", 8},
    {"chn_song_pattern", 9},
    {"chn_song_rows", 10},
    {"chn_song_row", 11},
    {"chn_music_loop", 1},
    {"chn_music_loopcount", 2},
    {"chn_music_volume", 3},
    {"chn_music_speed", 4},
    {"chn_music_pan", 5},
    {"chn_music_time", 6},
    {"chn_music_frequency", 7},
    {"chn_music_pos", 8},
    {"chn_midi_loop", 1},
    {"chn_midi_loopcount", 2},
    {"chn_midi_volume", 3},
    {"chn_midi_speed", 4},
    {"chn_midi_pan", 5},
    {"chn_midi_time", 6},
    {"chn_midi_frequency", 7},
    {"chn_cd_mode", 1},
    {"chn_cd_volume", 2},
    {"chn_cd_speed", 3},
    {"chn_cd_pan", 4},
    {"chn_cd_frequency", 5},
    {"chn_cdtrack_name", 6},
    {"chn_cdtrack_play", 7},
    {"chn_cdtrack_length", 8},
    {"chn_cdtrack_lengthms", 9},
    {"chn_cdtrack_time", 10},
    {"snd_loop", 1},
    {"snd_loopcount", 2},
    {"snd_volume", 3},
    {"snd_speed", 4},
    {"snd_pan", 5},
    {"snd_name", 6},
    {"snd_type", 7},
    {"snd_format", 8},
    {"snd_frequency", 9},
    {"snd_length", 10},
    {"snd_lengthms", 11},
    {"snd_size", 12},
    {"sng_loop", 1},
    {"sng_loopcount", 2},
    {"sng_volume", 3},
    {"sng_speed", 4},
    {"sng_pan", 5},
    {"sng_pansep", 6},
    {"sng_name", 7},
    {"sng_type", 8},
    {"sng_format", 9},
    {"sng_frequency", 10},
    {"sng_channels", 11},
    {"sng_length", 12},
    {"sng_lengthms", 13},
    {"sng_orders", 14},
    {"sng_patterns", 15},
    {"mus_loop", 1},
    {"mus_loopcount", 2},
    {"mus_volume", 3},
    {"mus_speed", 4},
    {"mus_pan", 5},
    {"mus_name", 6},
    {"mus_type", 7},
    {"mus_format", 8},
    {"mus_frequency", 9},
    {"mus_length", 10},
    {"mus_lengthms", 11},
    {"mus_size", 12},
    {"mid_loop", 1},
    {"mid_loopcount", 2},
    {"mid_volume", 3},
    {"mid_speed", 4},
    {"mid_pan", 5},
    {"mid_pansep", 6},
    {"mid_name", 7},
    {"mid_frequency", 8},
    {"mid_channels", 9},
    {"mid_length", 10},
    {"mid_lengthms", 11},
    {"cd_mode", 1},
    {"cd_volume", 2},
    {"cd_speed", 3},
    {"cd_pan", 4},
    {"cd_name", 5},
    {"cd_length", 6},
    {"cd_lengthms", 7},
    {"cd_tracks", 8},
    {"cd_playonce            ", 0},
    {"cd_playcontinuous      ", 1},
    {"cd_playlooped          ", 2},
    {"cd_playcontinuouslooped", 3},
    {"snd_attrib_loop", 1},
    {"snd_attrib_loopcount", 2},
    {"snd_attrib_volume", 3},
    {"snd_attrib_speed", 4},
    {"snd_attrib_pan", 5},
    {"sng_attrib_loop", 1},
    {"sng_attrib_loopcount", 2},
    {"sng_attrib_volume", 3},
    {"sng_attrib_speed", 4},
    {"sng_attrib_pan", 5},
    {"mus_attrib_loop", 1},
    {"mus_attrib_loopcount", 2},
    {"mus_attrib_volume", 3},
    {"mus_attrib_speed", 4},
    {"mus_attrib_pan", 5},
    {"mid_attrib_loop", 1},
    {"mid_attrib_loopcount", 2},
    {"mid_attrib_volume", 3},
    {"mid_attrib_speed", 4},
    {"mid_attrib_pan", 5},
    {"all_sound", -1},
    {"all_song", -1},
    {"all_music", -1},
    {"all_midi", -1},
    {"all_cd", -1},
    {"all_channel", -1},
};

// Member names and initial values of the script structure audio_setup, registered in this order by
// register_structure. audio_setup_member counts from driver, so moving a row changes which member
// each index reaches.
const named_value audio_setup_members[] = {
    {"driver", 0},
    {"mixer", 1},
    {"mixerbuffer", 1024},
    {"mixerlatency", 4},
    {"streambuffer", 16384},
    {"rate", 44100},
    {"bits", 16},
    {"speaker", 2},
    {"sound_channels", 64},
    {"song_channels", 1},
    {"music_channels", 1},
    {"midi_channels", 1},
    {"cd_channels", 1},
    {"master_volume", 256},
    {"sound_volume", 256},
    {"song_volume", 256},
    {"music_volume", 256},
    {"midi_volume", 256},
    {"cdaudio_volume", 256},
};

// Member names and initial values of the setup structure, reached through setup_member counting
// from card in this order.
const named_value setup_members[] = {
    {"card", 0},
    {"port", 0},
    {"irq", 0},
    {"dma", 0},
    {"dma2", 0},
    {"mixer", 1},
    {"rate", 44100},
    {"bits", 16},
    {"master", 15},
    {"sound_fx", 15},
    {"cd_audio", 15},
};

// Each row gives a script name, an argument count and its handler. A name appears once for each
// argument count it accepts, as load_pcm with one to three arguments. Several names share a
// handler, as sound and play_sound or the three unload names, and so behave alike.
const function_registration sound_functions[] = {
    {"refresh_audio_setup", nullptr, 0, 1, script_refresh_audio_setup},
    {"refresh_audio_setup", nullptr, 1, 1, script_refresh_audio_setup},
    {"reset_sound", nullptr, 0, 1, script_reset_sound},
    {"set_volume", nullptr, 0, 0, script_set_volume},
    {"is_muted_audio", nullptr, 0, 1, script_is_muted_audio},
    {"mute_audio", nullptr, 0, 1, script_mute_audio},
    {"unmute_audio", nullptr, 0, 1, script_unmute_audio},
    {"audiolib_info", nullptr, 1, 0, script_audiolib_info},
    {"change_channel", nullptr, 3, 0, script_change_channel},
    {"channels_playing", nullptr, 0, 0, script_channels_playing},
    {"channel_info", nullptr, 3, 0, script_channel_info},
    {"load_pcm", nullptr, 1, 1, script_load_pcm},
    {"load_pcm", nullptr, 2, 1, script_load_pcm},
    {"load_pcm", nullptr, 3, 1, script_load_pcm},
    {"load_wav", nullptr, 1, 1, script_load_wav},
    {"load_wav", nullptr, 2, 1, script_load_wav},
    {"load_wav", nullptr, 3, 1, script_load_wav},
    {"load_sound", nullptr, 1, 1, script_load_sound},
    {"load_sound", nullptr, 2, 1, script_load_sound},
    {"load_sound", nullptr, 3, 1, script_load_sound},
    {"sound", nullptr, 1, 0, script_sound},
    {"sound", nullptr, 2, 0, script_sound},
    {"sound", nullptr, 3, 0, script_sound},
    {"sound", nullptr, 4, 0, script_sound},
    {"sound", nullptr, 5, 0, script_sound},
    {"sound", nullptr, 6, 0, script_sound},
    {"play_sound", nullptr, 1, 0, script_sound},
    {"play_sound", nullptr, 2, 0, script_sound},
    {"play_sound", nullptr, 3, 0, script_sound},
    {"play_sound", nullptr, 4, 0, script_sound},
    {"play_sound", nullptr, 5, 0, script_sound},
    {"play_sound", nullptr, 6, 0, script_sound},
    {"change_sound", nullptr, 3, 0, script_change_sound},
    {"pause_sound", nullptr, 1, 0, script_pause_sound},
    {"resume_sound", nullptr, 1, 0, script_resume_sound},
    {"stop_sound", nullptr, 1, 0, script_stop_sound},
    {"sounds_playing", nullptr, 0, 0, script_sounds_playing},
    {"is_playing_sound", nullptr, 1, 0, script_is_playing_sound},
    {"is_paused_sound", nullptr, 1, 0, script_is_paused_sound},
    {"is_fading_sound", nullptr, 1, 0, script_is_fading_sound},
    {"is_muted_sound", nullptr, 1, 0, script_is_muted_sound},
    {"get_sound_id", nullptr, 1, 0, script_get_sound_id},
    {"set_sound_loop", nullptr, 2, 0, script_set_sound_loop},
    {"set_sound_loopcount", nullptr, 2, 0, script_set_sound_loopcount},
    {"set_sound_speed", nullptr, 2, 0, script_set_sound_speed},
    {"set_sound_volume", nullptr, 2, 0, script_set_sound_volume},
    {"set_sound_pan", nullptr, 2, 0, script_set_sound_pan},
    {"set_sound_pos", nullptr, 2, 0, script_set_sound_pos},
    {"set_sound_time", nullptr, 2, 0, script_set_sound_time},
    {"mute_sound", nullptr, 1, 0, script_mute_sound},
    {"unmute_sound", nullptr, 1, 0, script_unmute_sound},
    {"fade_sound", nullptr, 3, 0, script_fade_sound},
    {"fade_sound_off", nullptr, 1, 0, script_fade_sound_off},
    {"fade_sound_on", nullptr, 1, 0, script_fade_sound_on},
    {"reserve_sound_channels", nullptr, 1, 0, script_reserve_sound_channels},
    {"sound_info", nullptr, 2, 0, script_sound_info},
    {"sound_set_attrib", nullptr, 4, 0, script_sound_set_attrib},
    {"unload_pcm", nullptr, 1, 0, script_unload_sound},
    {"unload_wav", nullptr, 1, 0, script_unload_sound},
    {"unload_sound", nullptr, 1, 0, script_unload_sound},
    {"load_song", nullptr, 1, 1, script_load_song},
    {"load_song", nullptr, 2, 1, script_load_song},
    {"load_song", nullptr, 3, 1, script_load_song},
    {"song", nullptr, 1, 0, script_song},
    {"song", nullptr, 2, 0, script_song},
    {"song", nullptr, 3, 0, script_song},
    {"play_song", nullptr, 1, 0, script_song},
    {"play_song", nullptr, 2, 0, script_song},
    {"play_song", nullptr, 3, 0, script_song},
    {"pause_song", nullptr, 1, 0, script_pause_song},
    {"resume_song", nullptr, 1, 0, script_resume_song},
    {"stop_song", nullptr, 0, 0, script_stop_song},
    {"stop_song", nullptr, 1, 0, script_stop_song},
    {"songs_playing", nullptr, 0, 0, script_songs_playing},
    {"is_playing_song", nullptr, 0, 0, script_is_playing_song},
    {"is_playing_song", nullptr, 1, 0, script_is_playing_song},
    {"is_paused_song", nullptr, 1, 0, script_is_paused_song},
    {"is_fading_song", nullptr, 1, 0, script_is_fading_song},
    {"is_muted_song", nullptr, 1, 0, script_is_muted_song},
    {"is_muted_songchannel", nullptr, 2, 0, script_is_muted_songchannel},
    {"get_song_channelvolume", nullptr, 2, 0, script_get_song_channelvolume},
    {"get_song_id", nullptr, 1, 0, script_get_song_id},
    {"set_song_channelvolume", nullptr, 3, 0, script_set_song_channelvolume},
    {"get_song_line", nullptr, 0, 0, script_get_song_line},
    {"get_song_line", nullptr, 1, 0, script_get_song_line},
    {"get_song_pos", nullptr, 0, 0, script_get_song_pos},
    {"get_song_pos", nullptr, 1, 0, script_get_song_pos},
    {"set_song_loop", nullptr, 2, 0, script_set_song_loop},
    {"set_song_loopcount", nullptr, 2, 0, script_set_song_loopcount},
    {"set_song_volume", nullptr, 2, 0, script_set_song_volume},
    {"set_song_speed", nullptr, 2, 0, script_set_song_speed},
    {"set_song_pan", nullptr, 2, 0, script_set_song_pan},
    {"set_song_pos", nullptr, 1, 0, script_set_song_pos},
    {"set_song_pos", nullptr, 2, 0, script_set_song_pos},
    {"set_song_time", nullptr, 2, 0, script_set_song_time},
    {"mute_song", nullptr, 1, 0, script_mute_song},
    {"mute_songchannel", nullptr, 2, 0, script_mute_songchannel},
    {"unmute_song", nullptr, 1, 0, script_unmute_song},
    {"unmute_songchannel", nullptr, 2, 0, script_unmute_songchannel},
    {"fade_song", nullptr, 3, 0, script_fade_song},
    {"fade_song_off", nullptr, 1, 0, script_fade_song_off},
    {"fade_song_on", nullptr, 1, 0, script_fade_song_on},
    {"song_info", nullptr, 2, 0, script_song_info},
    {"song_set_attrib", nullptr, 4, 0, script_song_set_attrib},
    {"unload_song", nullptr, 1, 0, script_unload_song},
    {"load_music", nullptr, 1, 1, script_load_music},
    {"load_music", nullptr, 2, 1, script_load_music},
    {"load_music", nullptr, 3, 1, script_load_music},
    {"music", nullptr, 1, 0, script_music},
    {"music", nullptr, 2, 0, script_music},
    {"music", nullptr, 3, 0, script_music},
    {"play_music", nullptr, 1, 0, script_music},
    {"play_music", nullptr, 2, 0, script_music},
    {"play_music", nullptr, 3, 0, script_music},
    {"pause_music", nullptr, 1, 0, script_pause_music},
    {"resume_music", nullptr, 1, 0, script_resume_music},
    {"stop_music", nullptr, 1, 0, script_stop_music},
    {"musics_playing", nullptr, 0, 0, script_musics_playing},
    {"is_playing_music", nullptr, 1, 0, script_is_playing_music},
    {"is_paused_music", nullptr, 1, 0, script_is_paused_music},
    {"is_fading_music", nullptr, 1, 0, script_is_fading_music},
    {"is_muted_music", nullptr, 1, 0, script_is_muted_music},
    {"get_music_id", nullptr, 1, 0, script_get_music_id},
    {"set_music_loop", nullptr, 2, 0, script_set_music_loop},
    {"set_music_loopcount", nullptr, 2, 0, script_set_music_loopcount},
    {"set_music_volume", nullptr, 2, 0, script_set_music_volume},
    {"set_music_speed", nullptr, 2, 0, script_set_music_speed},
    {"set_music_pan", nullptr, 2, 0, script_set_music_pan},
    {"set_music_pos", nullptr, 2, 0, script_set_music_pos},
    {"set_music_time", nullptr, 2, 0, script_set_music_time},
    {"mute_music", nullptr, 1, 0, script_mute_music},
    {"unmute_music", nullptr, 1, 0, script_unmute_music},
    {"fade_music", nullptr, 3, 0, script_fade_music},
    {"fade_music_off", nullptr, 1, 0, script_fade_music_off},
    {"fade_music_on", nullptr, 1, 0, script_fade_music_on},
    {"music_info", nullptr, 2, 0, script_music_info},
    {"music_set_attrib", nullptr, 4, 0, script_music_set_attrib},
    {"unload_music", nullptr, 1, 0, script_unload_music},
    {"load_midi", nullptr, 1, 1, script_load_midi},
    {"load_midi", nullptr, 2, 1, script_load_midi},
    {"load_midi", nullptr, 3, 1, script_load_midi},
    {"midi", nullptr, 1, 0, script_midi},
    {"midi", nullptr, 2, 0, script_midi},
    {"midi", nullptr, 3, 0, script_midi},
    {"play_midi", nullptr, 1, 0, script_midi},
    {"play_midi", nullptr, 2, 0, script_midi},
    {"play_midi", nullptr, 3, 0, script_midi},
    {"pause_midi", nullptr, 1, 0, script_pause_midi},
    {"resume_midi", nullptr, 1, 0, script_resume_midi},
    {"stop_midi", nullptr, 1, 0, script_stop_midi},
    {"midis_playing", nullptr, 0, 0, script_midis_playing},
    {"is_playing_midi", nullptr, 1, 0, script_is_playing_midi},
    {"is_paused_midi", nullptr, 1, 0, script_is_paused_midi},
    {"is_fading_midi", nullptr, 1, 0, script_is_fading_midi},
    {"is_muted_midi", nullptr, 1, 0, script_is_muted_midi},
    {"is_muted_midichannel", nullptr, 2, 0, script_is_muted_midichannel},
    {"get_midi_channelvolume", nullptr, 2, 0, script_get_midi_channelvolume},
    {"get_midi_id", nullptr, 1, 0, script_get_midi_id},
    {"set_midi_channelvolume", nullptr, 3, 0, script_set_midi_channelvolume},
    {"set_midi_loop", nullptr, 2, 0, script_set_midi_loop},
    {"set_midi_loopcount", nullptr, 2, 0, script_set_midi_loopcount},
    {"set_midi_volume", nullptr, 2, 0, script_set_midi_volume},
    {"set_midi_speed", nullptr, 2, 0, script_set_midi_speed},
    {"set_midi_pan", nullptr, 2, 0, script_set_midi_pan},
    {"set_midi_time", nullptr, 2, 0, script_set_midi_time},
    {"mute_midi", nullptr, 1, 0, script_mute_midi},
    {"mute_midichannel", nullptr, 2, 0, script_mute_midichannel},
    {"unmute_midi", nullptr, 1, 0, script_unmute_midi},
    {"unmute_midichannel", nullptr, 2, 0, script_unmute_midichannel},
    {"fade_midi", nullptr, 3, 0, script_fade_midi},
    {"fade_midi_off", nullptr, 1, 0, script_fade_midi_off},
    {"fade_midi_on", nullptr, 1, 0, script_fade_midi_on},
    {"midi_info", nullptr, 2, 0, script_midi_info},
    {"midi_set_attrib", nullptr, 4, 0, script_midi_set_attrib},
    {"unload_midi", nullptr, 1, 0, script_unload_midi},
    {"play_cd", nullptr, 2, 1, script_play_cd},
    {"play_cd", nullptr, 3, 1, script_play_cd},
    {"pause_cd", nullptr, 1, 0, script_pause_cd},
    {"resume_cd", nullptr, 1, 0, script_resume_cd},
    {"stop_cd", nullptr, 0, 0, script_stop_cd},
    {"stop_cd", nullptr, 1, 0, script_stop_cd},
    {"cds_playing", nullptr, 0, 0, script_cds_playing},
    {"is_playing_cd", nullptr, 0, 0, script_is_playing_cd},
    {"is_playing_cd", nullptr, 1, 0, script_is_playing_cd},
    {"is_paused_cd", nullptr, 1, 0, script_is_paused_cd},
    {"is_fading_cd", nullptr, 1, 0, script_is_fading_cd},
    {"is_muted_cd", nullptr, 1, 0, script_is_muted_cd},
    {"get_cd_drives", nullptr, 0, 0, script_get_cd_drives},
    {"get_cd_id", nullptr, 1, 0, script_get_cd_id},
    {"set_cd_volume", nullptr, 2, 0, script_set_cd_volume},
    {"set_cd_speed", nullptr, 2, 0, script_set_cd_speed},
    {"set_cd_pan", nullptr, 2, 0, script_set_cd_pan},
    {"set_cd_time", nullptr, 2, 0, script_set_cd_time},
    {"set_cd_track", nullptr, 2, 0, script_set_cd_track},
    {"mute_cd", nullptr, 1, 0, script_mute_cd},
    {"unmute_cd", nullptr, 1, 0, script_unmute_cd},
    {"fade_cd", nullptr, 3, 0, script_fade_cd},
    {"fade_cd_off", nullptr, 1, 0, script_fade_cd_off},
    {"fade_cd_on", nullptr, 1, 0, script_fade_cd_on},
    {"cd_info", nullptr, 2, 0, script_cd_info},
};
// clang-format on

int32_t pause_all_audio(int32_t paused)
{
    // Any nonzero argument pauses everything at once through the master group, and zero resumes
    // it. The engine result goes into last_result and is also returned to whoever calls the pause
    // hook.
    snd.last_result = audio_group_set_paused(snd.master_group, paused != 0);
    return snd.last_result;
}

int32_t resolve_global(host_context* hc, const char* name)
{
    // Looks up a script global by name; a missing lookup callback or a non-positive offset becomes
    // 0, which every accessor in this file reads as not resolved.
    const int32_t offset = hc->find_variable ? hc->find_variable(VARIABLE_GLOBAL, name) : -1;
    return offset > 0 ? offset : 0;
}

void sound_init(host_context* hc)
{
    // The pause hook is published before the engine is created, so the host holds it from the very
    // start of the module.
    snd.pause_hook.pause_all_audio = pause_all_audio;
    snd.pause_hook.hc = hc;
    hc->sound_pause = &snd.pause_hook;
    // All engine handles are cleared before creation, so that sound_exit, which releases only
    // non-null groups, finds nothing stale if creation fails.
    snd.system = nullptr;
    snd.master_group = nullptr;
    for (audio_group*& group : snd.groups)
        group = nullptr;
    if (audio_system_create(&snd.system) != AUDIO_OK) {
        snd.system = nullptr;
        // Each engine failure here is passed to fatal_error with the same code, 2, and snd.system
        // is left null on this path.
        hc->fatal_error(2, "Error to create AUDIO Engine");
    }
    uint32_t version = 0;
    // The engine must report exactly AUDIO_ENGINE_VERSION; any other value, older or newer, is
    // reported with both numbers in hex.
    if (audio_system_get_version(snd.system, &version) != AUDIO_OK) {
        hc->fatal_error(2, "Error to retrieve the AUDIO Engine Version");
    } else if (version != AUDIO_ENGINE_VERSION) {
        // The buffer holds the message with both hex values, and snprintf cuts anything longer.
        char text[160];
        snprintf(text, sizeof text,
                 "Broken FMOD Ex Library (Dynamic Link Library)\n\n Current  Version: %x\n Request Version: %x",
                 version, AUDIO_ENGINE_VERSION);
        hc->fatal_error(2, text);
    }
    // The slot tables are reset before any script global is resolved or the engine is configured,
    // so configuration sees empty sample, media, drive and channel tables.
    reset_sound_slots();
    reset_media_slots();
    reset_cd_drives();
    reset_channel_tables();
    // After start-up no reload is pending, since reload_slot -1 names no slot, and audio starts
    // unmuted.
    snd.reloading = false;
    snd.reload_slot = -1;
    snd.audio_muted = false;
    // Resolving the first member of each structure gives the base that audio_setup_member and
    // setup_member add member indexes to.
    snd.channel_marks = resolve_global(hc, "channel");
    snd.audio_setup = resolve_global(hc, "audio_setup.driver");
    snd.setup = resolve_global(hc, "setup.card");
    clear_channel_marks();
    // first_configuration is true only around the first configure and volume pass, so those two
    // can tell this start-up call from a later refresh.
    snd.first_configuration = true;
    // The engine is configured from the script's setup values before the volumes are applied to
    // it.
    configure_audio_engine();
    apply_audio_volumes();
    snd.first_configuration = false;
}

void sound_frame(void)
{
    // The engine is updated before the channel updaters, so they read its state for this frame; a
    // kind with no active channels is skipped entirely.
    audio_system_update(snd.system);
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        if (active_channels((audio_kind)kind) != 0)
            update_channels((audio_kind)kind);
}

void sound_exit(void)
{
    // Groups are stopped before they are released, then the sample slots go, then the media and CD
    // sounds, so each sound is gone before the engine that made it.
    for (audio_group* group : snd.groups)
        if (group != nullptr) {
            audio_group_stop(group);
            audio_group_release(group);
        }
    release_sound_slots();
    // Only the kinds from KIND_SONG to KIND_MIDI have media slots. For each loaded one, its
    // inner_channels heap block is freed and nulled before its sound is released.
    for (int kind = KIND_SONG; kind <= KIND_MIDI; ++kind)
        for (media_slot& slot : snd.media[kind])
            if (slot.sound != nullptr) {
                platform_heap_free(slot.inner_channels);
                slot.inner_channels = nullptr;
                audio_sound_release(slot.sound);
            }
    for (cd_drive& drive : snd.drives)
        if (drive.cd_sound != nullptr)
            audio_sound_release(drive.cd_sound);
    // The engine is released last, after every group and sound made from it.
    audio_system_release(snd.system);
    // The host may load the module again in the same process.
    snd.system = nullptr;
    // The host's pause pointer is cleared only while it still points at this hook, so a hook
    // installed since then stays in place.
    if (snd.pause_hook.hc != nullptr && snd.pause_hook.hc->sound_pause == &snd.pause_hook)
        snd.pause_hook.hc->sound_pause = nullptr;
}

void register_structure(const registration_row* row, const char* name, const named_value* members, size_t count)
{
    // Opens a global structure and adds one integer member per row, with the row value as its
    // initial value, then closes it. Members appear in the order of the rows.
    row->begin_global_struct(name, 0);
    for (size_t k = 0; k < count; ++k)
        row->int_member(members[k].name, members[k].value);
    row->end_struct();
}

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    // Registration runs in order: constants, the channel array, the two structures, the functions,
    // then the hooks. Only the init hook is given the host context, which sound_init stores in the
    // pause hook.
    register_constants(row, sound_constants, TRV_COUNT_OF(sound_constants));
    row->global_array("channel", CHANNEL_MARKS - 1);
    register_structure(row, "audio_setup", audio_setup_members, TRV_COUNT_OF(audio_setup_members));
    register_structure(row, "setup", setup_members, TRV_COUNT_OF(setup_members));
    register_functions(row, sound_functions, TRV_COUNT_OF(sound_functions));
    row->context_hook(HOOK_INIT, sound_init);
    row->hook(HOOK_FRAME, sound_frame);
    row->hook(HOOK_EXIT, sound_exit);
    return 1;
}
