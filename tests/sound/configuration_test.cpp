// Engine configuration from `audio_setup` and `setup`: clamping, the rule
// of the twins, emulated output, volumes, set-up failures and re-creation
// with every sample reloaded in its own slot.
#include "sound_host.h"

namespace {

using SoundConfiguration = SoundHost;

// Snapshot of the settings the platform layer recorded for the engine.
platform_audio_settings settings()
{
    platform_audio_settings s;
    platform_audio_get_settings(&s);
    return s;
}

TEST_F(SoundConfiguration, NothingChangedGivesZeroAndReleasesNothing)
{
    // A sample is loaded first so that any release of it would show in the log.
    make_tone("a.wav", 0.2);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    // Only calls made after this point reach the log checked below.
    platform_clear_call_log();
    // With nothing changed since start-up, each of the three calls returns 0.
    EXPECT_EQ(host_call("reset_sound"), 0);
    EXPECT_EQ(host_call("set_volume"), 0);
    EXPECT_EQ(host_call("refresh_audio_setup"), 0);
    EXPECT_TRUE(calls("Sound::release").empty());
    EXPECT_TRUE(calls("System::close").empty());
    // inits stays 1: the engine was set up only at start.
    EXPECT_EQ(settings().inits, 1);
}

TEST_F(SoundConfiguration, RefreshWithABadPartChangesNothing)
{
    // A rate change is pending, yet none of it may apply.
    audio_setup("rate") = 22050;
    channel_mark(3) = 1;
    // Part 2 is rejected with MIN_INT before anything applies: the mark stays and the engine keeps
    // 44100.
    EXPECT_EQ(host_call("refresh_audio_setup", {2}), MIN_INT);
    EXPECT_EQ(channel_mark(3), 1);
    EXPECT_EQ(settings().rate, 44100);
}

TEST_F(SoundConfiguration, ClampsWriteBackAndRecreate)
{
    // Every value here lies outside its range.
    audio_setup("sound_channels") = 300;
    audio_setup("mixerbuffer") = 1;
    audio_setup("speaker") = 9;
    audio_setup("driver") = 5;
    setup("bits") = 99;
    channel_mark(7) = 1;
    // The engine part clamps each value, writes the clamped value back and recreates the engine.
    EXPECT_EQ(host_call("refresh_audio_setup", {constant("refresh_audio_engine")}), 1);
    EXPECT_EQ(audio_setup("sound_channels"), 256);
    EXPECT_EQ(audio_setup("mixerbuffer"), 64);
    EXPECT_EQ(audio_setup("speaker"), 3);
    // Driver 5 clamps to 0 while only one driver is on offer.
    EXPECT_EQ(audio_setup("driver"), 0);
    EXPECT_EQ(setup("bits"), 33);
    EXPECT_EQ(channel_mark(7), 0) << "the engine part empties the channel array";
    platform_audio_settings s = settings();
    // inits 2 counts the start and this recreation.
    EXPECT_EQ(s.inits, 2);
    // 260 is the 256 clamped sound channels plus one for each of the four other kinds.
    EXPECT_EQ(s.software_channels, 260);
    EXPECT_EQ(s.max_channels, 260);
    EXPECT_EQ(s.dsp_buffer_length, 64u);
    // Speaker 3 arrives at the engine as AUDIO_SPEAKER_PROLOGIC.
    EXPECT_EQ(s.speaker_mode, AUDIO_SPEAKER_PROLOGIC);
    EXPECT_EQ(s.format, AUDIO_FORMAT_PCMFLOAT) << "setup's bits won: audio_setup's had not changed";
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sound_channels")}), 256);
    // The groups are rebuilt under the master after recreation.
    EXPECT_EQ(group_parent("Sound Group"), "master");
}

TEST_F(SoundConfiguration, TwinsRule)
{
    // Each step writes both rates and calls reset_sound; the steps build on each other, so each
    // compares against the values the step before left.
    struct step {
        int32_t setup_rate, audio_rate, result, engine_rate;
    };
    // clang-format off
    const step steps[] = {
        {22050, 44100, 1, 22050},   // only setup changed: it wins
        {22050, 44100, 0, 22050},   // nothing new
        {11025, 48000, 1, 48000},   // both changed: audio_setup wins, setup waits
        {11025, 48000, 1, 11025},   // the waiting setup change comes through
        {11025, 32000, 1, 32000},   // only audio_setup changed
    };
    // clang-format on
    for (const step& s : steps) {
        setup("rate") = s.setup_rate;
        audio_setup("rate") = s.audio_rate;
        // 1 when the engine was set up again, 0 when nothing new applied.
        EXPECT_EQ(host_call("reset_sound"), s.result) << s.setup_rate << " " << s.audio_rate;
        EXPECT_EQ(settings().rate, s.engine_rate) << s.setup_rate << " " << s.audio_rate;
    }
    // The mixer follows the same rule into the engine's resampler.
    setup("mixer") = -1;
    EXPECT_EQ(host_call("reset_sound"), 1);
    EXPECT_EQ(settings().resampler, 4);
}

// Switches the platform to emulated output before the host starts the module.
struct EmulatedOutput : SoundHost {
    void before_start() override { platform_audio_set_emulated(1); }
};

TEST_F(EmulatedOutput, WritesTheBuffersUsedBack)
{
    // Start-up under emulated output wrote back a 1024 mixer buffer and 10 buffers.
    EXPECT_EQ(audio_setup("mixerbuffer"), 1024);
    EXPECT_EQ(audio_setup("mixerlatency"), 10);
    EXPECT_EQ(settings().dsp_buffer_count, 10);
    audio_setup("mixerlatency") = 4;
    // Latency 4 counts as a change and recreates the engine, but emulated output keeps 10 buffers
    // and writes 10 back over the 4.
    EXPECT_EQ(host_call("reset_sound"), 1);
    EXPECT_EQ(audio_setup("mixerlatency"), 10);
    // Set once, before the format.
    const std::string log = platform_call_log();
    EXPECT_EQ(calls("System::setDSPBufferSize"), (std::vector<std::string>{"audio System::setDSPBufferSize 1024 10"}));
    EXPECT_LT(log.find("System::setDSPBufferSize"), log.find("System::setSoftwareFormat"));
}

TEST_F(SoundConfiguration, Volumes)
{
    // 128 on the 256 scale gives the master 0.5.
    audio_setup("master_volume") = 128;
    channel_mark(9) = 1;
    // Only the volume part is refreshed.
    EXPECT_EQ(host_call("refresh_audio_setup", {constant("refresh_audio_volume")}), 1);
    EXPECT_FLOAT_EQ(group_volume("master"), 0.5f);
    EXPECT_EQ(channel_mark(9), 1) << "the volume part leaves the channel array alone";

    // sound_fx moves the four groups in steps of 17/256: 8 gives 136/256 and, below, 4 gives
    // 68/256.
    setup("sound_fx") = 8;
    EXPECT_EQ(host_call("set_volume"), 1);
    for (const char* group : {"Sound Group", "Song Group", "Music Group", "Midi Group"})
        EXPECT_FLOAT_EQ(group_volume(group), 136.0f / 256.0f) << group;
    // CD Group is not driven by sound_fx and stays at 1.0.
    EXPECT_FLOAT_EQ(group_volume("CD Group"), 1.0f);

    // A changed song volume overrides the level sound_fx gives it.
    setup("sound_fx") = 4;
    // 64 on the 256 scale gives 0.25 to the Song Group alone.
    audio_setup("song_volume") = 64;
    EXPECT_EQ(host_call("set_volume"), 1);
    EXPECT_FLOAT_EQ(group_volume("Sound Group"), 68.0f / 256.0f);
    EXPECT_FLOAT_EQ(group_volume("Song Group"), 0.25f);
    EXPECT_FLOAT_EQ(group_volume("Music Group"), 68.0f / 256.0f);

    // Both values lie outside their ranges: cd_audio clamps to 15 and midi_volume to 0, and each
    // is written back.
    setup("cd_audio") = 40;
    audio_setup("midi_volume") = -5;
    EXPECT_EQ(host_call("set_volume"), 1);
    EXPECT_EQ(setup("cd_audio"), 15);
    EXPECT_EQ(audio_setup("midi_volume"), 0);
    // A midi volume of 0 silences the Midi Group.
    EXPECT_FLOAT_EQ(group_volume("Midi Group"), 0.0f);
}

TEST_F(SoundConfiguration, SetUpFailuresAreFatalTexts)
{
    struct failure {
        const char* call;
        const char* text;
    };
    // clang-format off
    const failure failures[] = {
        {"System::setDriver", "Error to set SOUND DRIVER"},
        {"System::getDriver", "Error to get SOUND DRIVER"},
        {"System::getDriverCaps", "Error to get SOUND DRIVER Caps"},
        {"System::setSoftwareFormat", "Error to set OUTPUT Format"},
        {"System::setSpeakerMode", "Error to set SPEAKER Mode"},
        {"System::setSoftwareChannels", "No memory to allocate requests channels"},
        {"System::setDSPBufferSize", "Error to set internal MIXING Buffer"},
        {"System::setStreamBufferSize", "Error to set internal STREAM Buffer"},
        {"System::init", "Error to initialize AUDIO Engine"},
    };
    // clang-format on
    int32_t rate = 20000;
    // Each engine call in turn fails once; the changed rate makes reset_sound set the engine up,
    // and the set-up stops at the failure.
    for (const failure& f : failures) {
        SCOPED_TRACE(f.call);
        // Clearing first leaves only this set-up's fatal text in the list.
        host_fatal_errors().clear();
        platform_fail_call(f.call, AUDIO_ERR_INVALID_PARAM, 1);
        // Rates count up from 20001, so each reset sees a new value.
        audio_setup("rate") = ++rate;
        EXPECT_EQ(host_call("reset_sound"), 0);
        ASSERT_EQ(host_fatal_errors().size(), 1u);
        EXPECT_EQ(host_fatal_errors()[0], f.text);
        EXPECT_EQ(host_call("reset_sound"), 0) << "the values already count as applied";
        // A further change sets the engine up again.
        audio_setup("rate") = ++rate;
        EXPECT_EQ(host_call("reset_sound"), 1);
        // The engine runs at the newest rate, so the one-time failure left nothing behind.
        EXPECT_EQ(settings().rate, rate);
    }
}

TEST_F(SoundConfiguration, FailedRecreationLeavesNothingDangling)
{
    make_tone("a.wav", 1.0);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("sound", {0}), 0);
    // The next engine init fails with a memory error, so recreation leaves no engine.
    platform_fail_call("System::init", AUDIO_ERR_MEMORY, 1);
    audio_setup("rate") = 22050;
    EXPECT_EQ(host_call("reset_sound"), 0);
    // Frames run with no engine, and the old play still counts as gone.
    host_run_frames(2);
    EXPECT_EQ(host_call("sounds_playing"), 0);
    EXPECT_EQ(host_call("is_playing_sound", {0}), 0);
    // The sample slot is empty too: playing it gives MIN_INT.
    EXPECT_EQ(host_call("sound", {0}), MIN_INT);
    EXPECT_EQ(host_call("stop_sound", {-1}), 0);
    EXPECT_EQ(host_call("unload_sound", {-1}), 0) << "the sample went with the old engine";
}

TEST_F(SoundConfiguration, RecreationReloadsEverySampleInItsSlot)
{
    make_tone("a.wav", 0.5);
    write_bytes("b.pcm", std::vector<uint8_t>(11025, 0x80));
    make_tone("c.wav", 0.25, 22050);
    // a.wav fills slots 0 to 4 and c.wav slot 5; the raw file then takes slot 6.
    for (const char* name : {"a.wav", "a.wav", "a.wav", "a.wav", "a.wav", "c.wav"})
        ASSERT_GE(host_call("load_sound", {name}), 0);
    ASSERT_EQ(host_call("load_pcm", {"b.pcm"}), 6);
    for (int32_t k : {0, 1, 2, 3, 4})
        ASSERT_EQ(host_call("unload_sound", {k}), 1);
    // Speed 512 for slot 5 doubles its 22050 Hz, which reads back below as 44100.
    ASSERT_EQ(host_call("sound_set_attrib", {5, constant("snd_attrib_speed"), 512, 0}), 1);
    ASSERT_EQ(host_call("sound", {5}), 0);
    audio_setup("rate") = 48000;
    platform_clear_call_log();
    // The rate change recreates the engine and reloads only the samples still held.
    EXPECT_EQ(host_call("reset_sound"), 1);
    // Two createSound calls: one for slot 5 and one for slot 6.
    EXPECT_EQ(calls("System::createSound").size(), 2u);
    // The play from before the recreation is gone.
    EXPECT_EQ(host_call("sounds_playing"), 0);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_snds_loaded")}), 2);
    EXPECT_EQ(host_call("sound_info", {5, constant("snd_frequency")}), 44100) << "frequency with the slot's speed";
    // Slot 6 keeps its figures: its 11025 bytes last 1000 ms, and its type text reads PCM data.
    EXPECT_EQ(host_call("sound_info", {6, constant("snd_lengthms")}), 1000);
    EXPECT_EQ(text_at(host_call("sound_info", {6, constant("snd_type")})), "PCM data");
    // Slot 5 still plays c.wav, on entry 0.
    const int32_t channel = host_call("sound", {5});
    ASSERT_EQ(channel, 0);
    platform_audio_voice voice;
    ASSERT_TRUE(platform_audio_get_voice(0, &voice));
    EXPECT_STREQ(voice.sound_name, "c.wav");
    EXPECT_EQ(host_call("sound", {0}), MIN_INT) << "slot 0 stays free";
    // No error was reported along the way.
    EXPECT_TRUE(take_errors().empty());
}

TEST_F(SoundConfiguration, FailedReloadFreesTheSlotAndReports)
{
    make_tone("a.wav", 0.2);
    make_tone("b.wav", 0.2);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("load_sound", {"b.wav"}), 1);
    // Removing a.wav makes its reload fail when the engine is recreated.
    shell("rm a.wav");
    audio_setup("rate") = 32000;
    // The recreation itself still returns 1.
    EXPECT_EQ(host_call("reset_sound"), 1);
    // The failed reload is reported as one error text naming the file.
    EXPECT_EQ(take_errors(), "128 LOAD_SOUND a.wav");
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_snds_loaded")}), 1);
    // Slot 0 is now free: playing it gives MIN_INT and unloading it gives 0.
    EXPECT_EQ(host_call("sound", {0}), MIN_INT);
    EXPECT_EQ(host_call("unload_sound", {0}), 0);
    // Slot 1 plays as before.
    EXPECT_EQ(host_call("sound", {1}), 0);
    EXPECT_EQ(host_call("load_sound", {"b.wav"}), 0) << "the freed slot is taken again";
}

TEST_F(SoundConfiguration, AudiolibInfo)
{
    audio_setup("song_channels") = 2;
    audio_setup("music_channels") = 3;
    audio_setup("midi_channels") = 4;
    audio_setup("cd_channels") = 5;
    // The 78 software channels checked below are the 64 sound channels plus the 2, 3, 4 and 5 set
    // here.
    ASSERT_EQ(host_call("reset_sound"), 1);
    // clang-format off
    const std::pair<const char*, int32_t> figures[] = {
        {"audlib_sound_channels", 64}, {"audlib_song_channels", 2}, {"audlib_midi_channels", 4},
        {"audlib_music_channels", 3}, {"audlib_cd_channels", 5}, {"audlib_sw_channels", 78},
        {"audlib_hw_channels", 0}, {"audlib_snds_loaded", 0}, {"audlib_sngs_loaded", 0},
        {"audlib_muss_loaded", 0}, {"audlib_mids_loaded", 0}, {"audlib_cds_loaded", 0},
        {"audlib_drivers", 1}, {"audlib_driver", 0},
    };
    // clang-format on
    for (const auto& f : figures)
        EXPECT_EQ(host_call("audiolib_info", {constant(f.first)}), f.second) << f.first;
    // The null output driver's name comes back as text.
    EXPECT_EQ(text_at(host_call("audiolib_info", {constant("audlib_driver_name")})), "Null Audio Output");
    // With the driver query failing, selector 15 falls back to a fixed text.
    platform_fail_call("System::getDriverInfo", AUDIO_ERR_INVALID_PARAM, 0);
    EXPECT_EQ(text_at(host_call("audiolib_info", {15})), "Unknown Sound Driver");
    // Selectors 0 and 16 lie outside the accepted ones.
    EXPECT_EQ(host_call("audiolib_info", {0}), MIN_INT);
    EXPECT_EQ(host_call("audiolib_info", {16}), MIN_INT);
}

struct NoDriver : SoundHost {
    // The platform offers no driver before the module starts.
    void before_start() override { platform_audio_set_driver_count(0); }
};

TEST_F(NoDriver, DriverClampsToMinusOne)
{
    // Start-up reports one fatal error.
    EXPECT_EQ(host_fatal_errors().size(), 1u);
    audio_setup("driver") = 3;
    // Driver 3 clamps to -1 with no driver to choose and is written back, yet reset_sound returns
    // 0.
    EXPECT_EQ(host_call("reset_sound"), 0);
    EXPECT_EQ(audio_setup("driver"), -1);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_drivers")}), 0);
}

} // namespace
