// Engine configuration. A `setup` member competes with its `audio_setup`
// twin: a change of the `setup` value wins unless the `audio_setup` value
// changed at the same time, in which case the `audio_setup` value wins and
// the `setup` change waits for the next refresh.
#include "audio_config.h"

#include <stdio.h>
#include <string.h>

#include "channel_tables.h"
#include "media_family.h"
#include "platform.h"
#include "sound_effects.h"
#include "sound_state.h"

namespace {

// Which value of a twin pair the engine is given after a refresh.
enum twin_winner { TWIN_UNCHANGED, TWIN_AUDIO_SETUP, TWIN_SETUP };

// The rule of the twins: takes the values in and says which one wins, with
// *used that value (left alone when neither changed).
twin_winner twin_rule(int32_t value, int32_t* applied, int32_t setup_value, int32_t* setup_applied, int32_t* used)
{
    // The setup twin wins only when it alone changed. With mixer applied 1 and setup applied 1, a
    // script setting audio_setup to 2 and setup to 3 takes the next branch, so 2 is used and
    // setup_applied stays 1; on the following refresh, setup 3 still differs while audio_setup
    // does not, so 3 wins.
    if (setup_value != *setup_applied && value == *applied) {
        *setup_applied = setup_value;
        *used = setup_value;
        return TWIN_SETUP;
    }
    // At least one of the two changed here, but only the audio_setup side is recorded, so a
    // pending setup change is seen again on a later refresh.
    if (setup_value != *setup_applied || value != *applied) {
        *applied = value;
        *used = value;
        return TWIN_AUDIO_SETUP;
    }
    return TWIN_UNCHANGED;
}

// Records the new value so the same value is not reported as a change twice.
bool take_change(int32_t value, int32_t* applied)
{
    if (value == *applied)
        return false;
    *applied = value;
    return true;
}

int32_t resampler_of(int32_t mixer)
{
    // -1 selects resampler 4, 0..3 pass through, and anything else falls back to linear.
    if (mixer == -1)
        return 4;
    return mixer >= 0 && mixer <= 3 ? mixer : AUDIO_RESAMPLER_LINEAR;
}

int32_t format_of(int32_t bits)
{
    // 33 stands for floating-point output; any width not listed, such as 12, gets 16-bit PCM.
    switch (bits) {
    case 8: return AUDIO_FORMAT_PCM8;
    case 24: return AUDIO_FORMAT_PCM24;
    case 32: return AUDIO_FORMAT_PCM32;
    case 33: return AUDIO_FORMAT_PCMFLOAT;
    default: return AUDIO_FORMAT_PCM16;
    }
}

int32_t speaker_mode_of(int32_t speaker)
{
    // 1 gives mono, 3 the PROLOGIC mode, and every other value stereo.
    return speaker == 1 ? AUDIO_SPEAKER_MONO : speaker == 3 ? AUDIO_SPEAKER_PROLOGIC : AUDIO_SPEAKER_STEREO;
}

int32_t software_channel_count(void)
{
    // All kinds draw on one software channel pool; the built-in defaults give 64 for sounds plus
    // one for each other kind.
    int32_t total = 0;
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        total += snd.applied.channels[kind];
    return total;
}

void take_built_in_defaults(void)
{
    // The setup shadows and engine values start at the same mixer, rate and bits as the
    // audio_setup defaults, so the first output is set up from one consistent set.
    applied_settings& a = snd.applied;
    a.driver = 0;
    a.mixer = 1;
    a.mixerbuffer = 1024;
    a.mixerlatency = 4;
    a.streambuffer = 16384;
    a.rate = 44100;
    a.bits = 16;
    a.speaker = 2;
    a.channels[KIND_SOUND] = 64;
    for (int kind = KIND_SONG; kind < KIND_COUNT; ++kind)
        a.channels[kind] = 1;
    a.setup_mixer = 1;
    a.setup_rate = 44100;
    a.setup_bits = 16;
    a.engine_mixer = 1;
    a.engine_rate = 44100;
    a.engine_bits = 16;
}

// Step 2: compares the scripts' settings with the applied ones.
bool take_changed_settings(void)
{
    int32_t* as = audio_setup_member(0);
    int32_t* su = setup_member(0);
    if (as == nullptr || su == nullptr)
        return false;
    applied_settings& a = snd.applied;
    bool changed = false;
    // Bitwise |= rather than ||, so every take_change runs and every applied value is updated even
    // after a change has been found.
    changed |= take_change(as[AS_DRIVER], &a.driver);
    changed |= take_change(as[AS_MIXERBUFFER], &a.mixerbuffer);
    changed |= take_change(as[AS_MIXERLATENCY], &a.mixerlatency);
    changed |= take_change(as[AS_STREAMBUFFER], &a.streambuffer);
    changed |= take_change(as[AS_SPEAKER], &a.speaker);
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        changed |= take_change(as[AS_SOUND_CHANNELS + kind], &a.channels[kind]);
    // The twins go last; the engine_ values they set are what set_up_output passes to the engine,
    // rather than a.mixer, a.rate or a.bits.
    changed |= twin_rule(as[AS_MIXER], &a.mixer, su[SU_MIXER], &a.setup_mixer, &a.engine_mixer) != TWIN_UNCHANGED;
    changed |= twin_rule(as[AS_RATE], &a.rate, su[SU_RATE], &a.setup_rate, &a.engine_rate) != TWIN_UNCHANGED;
    changed |= twin_rule(as[AS_BITS], &a.bits, su[SU_BITS], &a.setup_bits, &a.engine_bits) != TWIN_UNCHANGED;
    return changed;
}

// Step 3: everything tied to the old engine goes before it closes.
void tear_down_engine(void)
{
    // For each kind, the group is released and the play count, group and selected pointers are
    // dropped, so nothing still refers to the old engine's objects.
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        snd.tables[kind].playing_count = 0;
        if (snd.groups[kind] != nullptr)
            audio_group_release(snd.groups[kind]);
        snd.groups[kind] = nullptr;
        snd.tables[kind].selected = nullptr;
        // Entries lose their plays now, so a failed set-up leaves none that
        // an updater would count off a second time.
        for (int32_t k = 0; k < snd.tables[kind].size; ++k) {
            channel_slot* entry = channel_entry((audio_kind)kind, k);
            entry->channel = nullptr;
            entry->sound = nullptr;
            entry->muted = 0;
            entry->playing = 0;
            entry->paused = 0;
        }
    }
    snd.master_group = nullptr;
    // Kinds with nothing loaded are skipped; each released sound keeps its slot and is marked
    // needs_reload, which reload_items looks for.
    if (snd.loaded[KIND_SOUND] != 0)
        for (sound_slot& slot : snd.sounds)
            if (slot.sound != nullptr) {
                audio_sound_release(slot.sound);
                slot.sound = nullptr;
                slot.needs_reload = true;
            }
    for (int kind = KIND_SONG; kind <= KIND_MIDI; ++kind)
        if (snd.loaded[kind] != 0)
            for (media_slot& slot : snd.media[kind])
                if (slot.sound != nullptr) {
                    audio_sound_release(slot.sound);
                    slot.sound = nullptr;
                    // Songs, music and MIDI also lose their inner channel list, which is freed
                    // from the platform heap.
                    platform_heap_free(slot.inner_channels);
                    slot.inner_channels = nullptr;
                    slot.needs_reload = true;
                }
    if (snd.loaded[KIND_CD] != 0)
        for (cd_drive& drive : snd.drives)
            if (drive.cd_sound != nullptr) {
                audio_sound_release(drive.cd_sound);
                drive.cd_sound = nullptr;
                // CD drives drop the disc sound and every track sound, and they are not marked for
                // reload.
                memset(drive.track_sounds, 0, sizeof drive.track_sounds);
                drive.channel = nullptr;
                drive.playing = 0;
            }
    // Drives are recounted after their sounds are gone, and only then is the old system closed.
    recount_open_drives();
    audio_system_close(snd.system);
}

bool step(int32_t result, const char* text)
{
    // Every result, good or bad, is kept in last_result.
    snd.last_result = result;
    if (result == AUDIO_OK)
        return true;
    host_context* hc = sound_host();
    // When the host has a handler, a failure is reported to it as fatal error 2 with the step's
    // text; returning false stops the calling chain at that step.
    if (hc != nullptr && hc->fatal_error != nullptr)
        hc->fatal_error(2, text);
    return false;
}

// Step 4: the output, on the same system.
bool set_up_output(void)
{
    applied_settings& a = snd.applied;
    audio_system* sys = snd.system;
    if (!step(audio_system_set_driver(sys, a.driver), "Error to set SOUND DRIVER"))
        return false;
    // Read back after setting, so driver_in_use holds the driver actually chosen even when -1
    // asked for the default.
    if (!step(audio_system_get_driver(sys, &snd.driver_in_use), "Error to get SOUND DRIVER"))
        return false;
    uint32_t caps = 0;
    if (!step(audio_system_get_driver_caps(sys, 0, &caps, nullptr, nullptr, nullptr), "Error to get SOUND DRIVER Caps"))
        return false;
    const bool emulated = (caps & AUDIO_CAPS_EMULATED) != 0;
    // With emulated output, the 1024/10 buffer is set before the format; otherwise the scripts'
    // own buffer is set later, after the software channels.
    if (emulated) {
        // Emulated output needs long buffers; the scripts see what was used.
        if (!step(audio_system_set_dsp_buffer_size(sys, 1024, 10), "Error to set internal MIXING Buffer"))
            return false;
        a.mixerbuffer = 1024;
        a.mixerlatency = 10;
        // Writing 1024 and 10 back into audio_setup matches the applied values, so the next
        // refresh does not see the forced buffer as a change.
        if (int32_t* as = audio_setup_member(0)) {
            as[AS_MIXERBUFFER] = 1024;
            as[AS_MIXERLATENCY] = 10;
        }
    }
    if (!step(audio_system_set_software_format(sys, a.engine_rate, format_of(a.engine_bits), 0, 0,
                                               resampler_of(a.engine_mixer)),
              "Error to set OUTPUT Format"))
        return false;
    if (!step(audio_system_set_speaker_mode(sys, speaker_mode_of(a.speaker)), "Error to set SPEAKER Mode"))
        return false;
    // The summed software channel count is also what audio_system_init receives.
    const int32_t channels = software_channel_count();
    if (!step(audio_system_set_software_channels(sys, channels), "No memory to allocate requests channels"))
        return false;
    if (!emulated && !step(audio_system_set_dsp_buffer_size(sys, (uint32_t)a.mixerbuffer, a.mixerlatency),
                           "Error to set internal MIXING Buffer"))
        return false;
    if (!step(audio_system_set_stream_buffer_size(sys, (uint32_t)a.streambuffer, AUDIO_TIMEUNIT_RAWBYTES),
              "Error to set internal STREAM Buffer"))
        return false;
    return step(audio_system_init(sys, channels, 0, nullptr), "Error to initialize AUDIO Engine");
}

// Step 5: channel counts and the groups under the master group.
void create_groups(void)
{
    audio_system* sys = snd.system;
    // These counts are kept in snd for script_audiolib_info selectors 6 and 7.
    audio_system_get_software_channels(sys, &snd.software_channels);
    audio_system_get_hardware_channels(sys, nullptr, nullptr, &snd.hardware_channels);
    static const char* const names[KIND_COUNT] = {"Sound Group", "Song Group", "Music Group", "Midi Group", "CD Group"};
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        audio_system_create_channel_group(sys, names[kind], &snd.groups[kind]);
    audio_system_get_master_channel_group(sys, &snd.master_group);
    // Each kind's group is attached beneath the master group, whose volume apply_audio_volumes
    // sets separately from theirs.
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        audio_group_add_group(snd.master_group, snd.groups[kind]);
}

void list_cd_drives(void)
{
    int32_t count = 0;
    // A failed query or a count of zero leaves cd_drive_count as it was; more drives than
    // CD_DRIVES are cut to CD_DRIVES.
    if (audio_system_get_num_cdrom_drives(snd.system, &count) != AUDIO_OK || count <= 0)
        return;
    snd.cd_drive_count = count < CD_DRIVES ? count : CD_DRIVES;
    for (int32_t k = 0; k < snd.cd_drive_count; ++k)
        audio_system_get_cdrom_drive_name(snd.system, k, snd.cd_drive_names[k], CD_NAME_BYTES, nullptr, 0, nullptr, 0);
}

// Step 7: every loaded item is created again in its own slot.
void reload_items(void)
{
    // Entries lose their channel, sound and mute state again; tear_down_engine has already cleared
    // playing and paused.
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        for (int32_t k = 0; k < snd.tables[kind].size; ++k) {
            channel_slot* entry = channel_entry((audio_kind)kind, k);
            entry->channel = nullptr;
            entry->sound = nullptr;
            entry->muted = 0;
        }
    // reloading stays true for the whole pass, and reload_slot names the slot being recreated;
    // both are set before each reload call.
    snd.reloading = true;
    if (snd.loaded[KIND_SOUND] != 0)
        for (int32_t k = 0; k < SOUND_SLOTS; ++k)
            if (snd.sounds[k].needs_reload) {
                snd.reload_slot = k;
                reload_sound_slot(k);
            }
    // Songs, music and MIDI forget what played and are loaded again.
    for (int kind = KIND_SONG; kind <= KIND_MIDI; ++kind)
        if (snd.loaded[kind] != 0)
            for (int32_t k = 0; k < SOUND_SLOTS; ++k) {
                media_slot& slot = snd.media[kind][k];
                slot.playing = 0;
                if (slot.needs_reload) {
                    snd.reload_slot = k;
                    reload_media_slot((audio_kind)kind, k);
                }
            }
    snd.reloading = false;
}

} // namespace

int32_t configure_audio_engine(void)
{
    // Read once, because both branches below depend on whether this is the first set-up.
    const bool first = snd.first_configuration;
    if (first) {
        // On the first set-up, defaults are taken and nothing is torn down; loaded counts for
        // sounds through MIDI start at 0, while the CD count is not reset here.
        take_built_in_defaults();
        for (int kind = KIND_SOUND; kind <= KIND_MIDI; ++kind)
            snd.loaded[kind] = 0;
        snd.driver_count = 0;
        audio_system_get_num_drivers(snd.system, &snd.driver_count);
    } else {
        // A later call returns 0 without touching the engine when no setting changed; otherwise
        // the old engine is torn down first.
        if (!take_changed_settings())
            return 0;
        tear_down_engine();
    }
    // A failed step returns 0, and on a re-creation nothing is reloaded.
    if (!set_up_output())
        return 0;
    create_groups();
    // Only the first set-up lists CD drives; later set-ups reload items instead.
    if (first) {
        list_cd_drives();
        return 1;
    }
    reload_items();
    return 1;
}

namespace {

int32_t setup_level(int32_t value)
{
    // Maps the setup scale 0..15 onto 0..256: 14 gives 238 and 1 gives 17, while 15 is held at 256
    // since 15 × 17 would be only 255.
    return value == 15 ? 256 : value * 17;
}

// The twin rule for a volume whose `setup` twin counts 0..15; *level the
// volume the winner gives.
twin_winner volume_twin(int32_t value, int32_t* applied, int32_t setup_value, int32_t* setup_applied, int32_t* level)
{
    const twin_winner winner = twin_rule(value, applied, setup_value, setup_applied, level);
    // When audio_setup wins, *level already holds its 0..256 value from twin_rule, so only a setup
    // win needs rescaling.
    if (winner == TWIN_SETUP)
        *level = setup_level(setup_value);
    return winner;
}

} // namespace

int32_t apply_audio_volumes(void)
{
    applied_settings& a = snd.applied;
    // On the first configuration every volume is full, and the setup twins are at 15, which
    // setup_level maps to the same 256.
    if (snd.first_configuration) {
        a.master_volume = 256;
        for (int kind = 0; kind < KIND_COUNT; ++kind)
            a.kind_volume[kind] = 256;
        a.setup_master = a.setup_sound_fx = a.setup_cd_audio = 15;
        audio_group_set_volume(snd.master_group, 1.0f);
        for (int kind = 0; kind < KIND_COUNT; ++kind)
            audio_group_set_volume(snd.groups[kind], 1.0f);
        return 1;
    }
    int32_t* as = audio_setup_member(0);
    int32_t* su = setup_member(0);
    if (as == nullptr || su == nullptr)
        return 0;
    // marked says which groups get a new volume, and level gives that volume.
    bool marked[KIND_COUNT] = {false, false, false, false, false};
    int32_t master_level = 0, level[KIND_COUNT] = {0, 0, 0, 0, 0};
    const bool marked_master = volume_twin(as[AS_MASTER_VOLUME], &a.master_volume, su[SU_MASTER], &a.setup_master,
                                           &master_level) != TWIN_UNCHANGED;
    const twin_winner sound_winner = volume_twin(as[AS_SOUND_VOLUME], &a.kind_volume[KIND_SOUND], su[SU_SOUND_FX],
                                                 &a.setup_sound_fx, &level[KIND_SOUND]);
    if (sound_winner != TWIN_UNCHANGED) {
        marked[KIND_SOUND] = true;
        // The `setup` sound volume stands for songs, music and MIDI too.
        if (sound_winner == TWIN_SETUP)
            for (int kind = KIND_SONG; kind <= KIND_MIDI; ++kind) {
                marked[kind] = true;
                level[kind] = level[KIND_SOUND];
            }
    }
    // Songs, music and MIDI each then check their own audio_setup volume; a change there overrides
    // the level just copied from setup.
    for (int kind = KIND_SONG; kind <= KIND_MIDI; ++kind)
        if (take_change(as[AS_SOUND_VOLUME + kind], &a.kind_volume[kind])) {
            marked[kind] = true;
            level[kind] = a.kind_volume[kind];
        }
    marked[KIND_CD] = volume_twin(as[AS_CDAUDIO_VOLUME], &a.kind_volume[KIND_CD], su[SU_CD_AUDIO], &a.setup_cd_audio,
                                  &level[KIND_CD]) != TWIN_UNCHANGED;
    bool any = marked_master;
    if (marked_master)
        audio_group_set_volume(snd.master_group, (float)master_level / 256.0f);
    for (int kind = 0; kind < KIND_COUNT; ++kind)
        if (marked[kind]) {
            // Levels become a fraction of 256, so 128 sets 0.5.
            audio_group_set_volume(snd.groups[kind], (float)level[kind] / 256.0f);
            any = true;
        }
    // Returns 1 only when the master or at least one group was set.
    return any ? 1 : 0;
}
