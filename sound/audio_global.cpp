// Applying settings, muting every channel and the engine figures.
#include "audio_global.h"

#include <algorithm>
#include <initializer_list>

#include "audio_config.h"
#include "channel_tables.h"
#include "script_memory.h"
#include "sound_state.h"
#include "trv/script_stack.h"

namespace {

struct member_range {
    // Inclusive bounds for one audio_setup member.
    int32_t member, lo, hi;
};

// The engine part: clamps the settings (writing them back) and configures.
int32_t engine_part(void)
{
    // Channel marks are cleared first, even when the settings cannot be reached.
    clear_channel_marks();
    int32_t* as = audio_setup_member(0);
    int32_t* su = setup_member(0);
    if (as == nullptr || su == nullptr)
        return 0;
    // clang-format off
    static const member_range ranges[] = {
        {AS_MIXER, -1, 3}, {AS_MIXERBUFFER, 64, 65536}, {AS_MIXERLATENCY, 2, 32},
        {AS_STREAMBUFFER, 64, 1048576}, {AS_RATE, 8000, 192000}, {AS_BITS, 8, 33}, {AS_SPEAKER, 1, 3},
        {AS_SOUND_CHANNELS, 0, 256}, {AS_SONG_CHANNELS, 0, 24}, {AS_MUSIC_CHANNELS, 0, 24},
        {AS_MIDI_CHANNELS, 0, 24}, {AS_CD_CHANNELS, 0, 24},
    };
    // clang-format on
    // With no driver at all the driver becomes -1, the engine's default.
    if (as[AS_DRIVER] < 0)
        as[AS_DRIVER] = 0;
    // With three drivers, 5 becomes 2.
    if (as[AS_DRIVER] > snd.driver_count - 1)
        as[AS_DRIVER] = snd.driver_count - 1;
    // The clamped values are written back into script memory, so scripts read the values the
    // engine was given.
    for (const member_range& r : ranges)
        as[r.member] = std::clamp(as[r.member], r.lo, r.hi);
    // Only the mixer, rate and bits twins are clamped here, to the same bounds as their
    // audio_setup members.
    su[SU_MIXER] = std::clamp(su[SU_MIXER], -1, 3);
    su[SU_RATE] = std::clamp(su[SU_RATE], 8000, 192000);
    su[SU_BITS] = std::clamp(su[SU_BITS], 8, 33);
    // Returns 0 both when a step failed and when nothing had changed.
    return configure_audio_engine();
}

int32_t volume_part(void)
{
    int32_t* as = audio_setup_member(0);
    int32_t* su = setup_member(0);
    if (as == nullptr || su == nullptr)
        return 0;
    // Every member from master through CD volume is held to 0..256, and the setup twins to 0..15.
    for (int32_t m = AS_MASTER_VOLUME; m <= AS_CDAUDIO_VOLUME; ++m)
        as[m] = std::clamp(as[m], 0, 256);
    for (int32_t m : {SU_MASTER, SU_SOUND_FX, SU_CD_AUDIO})
        su[m] = std::clamp(su[m], 0, 15);
    return apply_audio_volumes();
}

void mute_every_channel(int32_t mute)
{
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        for (int32_t k = 0; k < snd.tables[kind].size; ++k) {
            channel_slot* entry = channel_entry((audio_kind)kind, k);
            // Entries without a channel are skipped and keep their muted flag.
            if (entry->channel == nullptr)
                continue;
            audio_channel_set_mute(entry->channel, mute);
            entry->muted = mute ? 1 : 0;
        }
    // Recorded whether or not any channel was changed.
    snd.audio_muted = mute != 0;
}

} // namespace

void script_refresh_audio_setup(host_context* hc)
{
    int32_t part = -1;
    // With no argument both parts run; 0 runs only the engine part, 1 only the volume part, and
    // anything else pushes MIN_INT.
    if (hc->arg_count == 1) {
        part = script_pop(hc);
        if (part != 0 && part != 1) {
            script_push(hc, MIN_INT);
            return;
        }
    }
    int32_t result = 1;
    // The result is 1 only when every part that ran returned 1, so a refresh with nothing changed
    // pushes 0.
    if (part != 1 && engine_part() != 1)
        result = 0;
    if (part != 0 && volume_part() != 1)
        result = 0;
    script_push(hc, result);
}

void script_reset_sound(host_context* hc)
{
    script_push(hc, engine_part());
}

void script_set_volume(host_context* hc)
{
    script_push(hc, volume_part());
}

void script_mute_audio(host_context* hc)
{
    mute_every_channel(1);
    script_push(hc, 1);
}

void script_unmute_audio(host_context* hc)
{
    mute_every_channel(0);
    script_push(hc, 1);
}

// Whether everything is muted is what the scripts last asked for, not a
// walk over entries that may have no channel at all.
void script_is_muted_audio(host_context* hc)
{
    script_push(hc, snd.audio_muted ? 1 : 0);
}

void script_audiolib_info(host_context* hc)
{
    const int32_t selector = script_pop(hc);
    switch (selector) {
    case 1: script_push(hc, active_channels(KIND_SOUND)); return;
    case 2: script_push(hc, active_channels(KIND_SONG)); return;
    // Selectors 3 and 4 give MIDI before music, while 10 and 11 give music before MIDI.
    case 3: script_push(hc, active_channels(KIND_MIDI)); return;
    case 4: script_push(hc, active_channels(KIND_MUSIC)); return;
    case 5: script_push(hc, active_channels(KIND_CD)); return;
    case 6: script_push(hc, snd.software_channels); return;
    case 7: script_push(hc, snd.hardware_channels); return;
    case 8: script_push(hc, snd.loaded[KIND_SOUND]); return;
    case 9: script_push(hc, snd.loaded[KIND_SONG]); return;
    case 10: script_push(hc, snd.loaded[KIND_MUSIC]); return;
    case 11: script_push(hc, snd.loaded[KIND_MIDI]); return;
    case 12: script_push(hc, snd.loaded[KIND_CD]); return;
    case 13: script_push(hc, snd.driver_count); return;
    // A driver of -1 reports the driver the engine actually chose.
    case 14: script_push(hc, snd.applied.driver == -1 ? snd.driver_in_use : snd.applied.driver); return;
    case 15: {
        // One byte larger than the 256 passed to the query; a failed query pushes a fixed name
        // instead.
        char name[257];
        if (audio_system_get_driver_info(snd.system, snd.driver_in_use, name, 256) != AUDIO_OK)
            script_push(hc, write_temp_cstring(hc, "Unknown Sound Driver"));
        else
            script_push(hc, write_temp_cstring(hc, name));
        return;
    }
    // Unknown selectors push MIN_INT, as script_refresh_audio_setup does for a bad part.
    default: script_push(hc, MIN_INT); return;
    }
}
