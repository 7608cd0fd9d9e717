// The module frame: what the init hook sets up, the frame hook's updaters,
// the pause hook the graphics module calls, and the exit hook.
#include "ddraw_control.h"
#include "sound_host.h"
#include "trv/sound_pause.h"

namespace {

using SoundFrame = SoundHost;

// Init builds five groups under the master, each at full volume, and sets the engine up with the
// defaults checked below.
TEST_F(SoundFrame, InitBuildsTheGroupsUnderTheMaster)
{
    for (const char* group : {"Sound Group", "Song Group", "Music Group", "Midi Group", "CD Group"}) {
        EXPECT_EQ(group_parent(group), "master") << group;
        EXPECT_FLOAT_EQ(group_volume(group), 1.0f) << group;
    }
    platform_audio_settings settings;
    platform_audio_get_settings(&settings);
    EXPECT_EQ(settings.initialised, 1);
    EXPECT_EQ(settings.rate, 44100);
    EXPECT_EQ(settings.format, AUDIO_FORMAT_PCM16);
    EXPECT_EQ(settings.resampler, AUDIO_RESAMPLER_LINEAR);
    EXPECT_EQ(settings.software_channels, 68); // 64 sound + 4 x 1
    EXPECT_EQ(settings.dsp_buffer_length, 1024u);
    EXPECT_EQ(settings.dsp_buffer_count, 4);
    EXPECT_EQ(settings.stream_buffer_size, 16384u);
    EXPECT_TRUE(host_fatal_errors().empty());
    // audiolib_info reports the same 68 software channels.
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sw_channels")}), 68);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_drivers")}), 1);
}

struct OtherVersion : SoundHost {
    // The platform reports an engine version other than the one the module asks for.
    void before_start() override { platform_audio_set_version(0x43600); }
};

TEST_F(OtherVersion, IsReportedAndInitGoesOn)
{
    // The mismatch gives one fatal text holding both versions, and init carries on: the groups and
    // the write-back still happen.
    ASSERT_EQ(host_fatal_errors().size(), 1u);
    EXPECT_EQ(host_fatal_errors()[0],
              "Broken FMOD Ex Library (Dynamic Link Library)\n\n Current  Version: 43600\n"
              " Request Version: 42401");
    EXPECT_EQ(group_parent("Sound Group"), "master");
    EXPECT_EQ(audio_setup("rate"), 44100);
}

struct NoEngine : SoundHost {
    // Engine creation fails before start.
    void before_start() override { platform_fail_call("System_Create", AUDIO_ERR_MEMORY, 0); }
};

TEST_F(NoEngine, ReportsAndEveryFunctionStaysSafe)
{
    // The failed creation gives a creation error and then a version error.
    ASSERT_GE(host_fatal_errors().size(), 2u);
    EXPECT_EQ(host_fatal_errors()[0], "Error to create AUDIO Engine");
    EXPECT_EQ(host_fatal_errors()[1], "Error to retrieve the AUDIO Engine Version");
    make_tone("a.wav", 0.1);
    // Clearing the failure brings no engine back, so loading and playing still give MIN_INT.
    platform_clear_failures();
    EXPECT_EQ(host_call("load_sound", {"a.wav"}), MIN_INT);
    EXPECT_EQ(host_call("sound", {0}), MIN_INT);
    EXPECT_EQ(host_call("channels_playing"), 0);
    // Frames run without an engine; the test needs them only to return.
    host_run_frames(2);
}

TEST_F(SoundFrame, UpdatersRunOnlyForKindsWithChannels)
{
    host_run_frames(1);
    // One frame gives one engine update.
    EXPECT_EQ(calls("System::update").size(), 1u);
    // Zero sound channels, applied by recreating the engine.
    audio_setup("sound_channels") = 0;
    ASSERT_EQ(host_call("reset_sound"), 1);
    make_tone("a.wav", 0.1);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    EXPECT_EQ(host_call("sound", {0}), MIN_INT) << "no sound channel to play on";
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sound_channels")}), 0);
    // Functions on sound channels reject calls while there are none.
    EXPECT_EQ(host_call("reserve_sound_channels", {0}), MIN_INT);
    EXPECT_EQ(host_call("stop_sound", {-1}), MIN_INT);
}

TEST_F(SoundFrame, PauseHookPausesEverythingWithoutTouchingTheMarks)
{
    make_tone("a.wav", 1.0);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("sound", {0}), 0);
    ASSERT_EQ(host_call("sound", {0}), 1);
    // Entry 1 carries its own pause mark before the hook runs.
    ASSERT_EQ(host_call("pause_sound", {1}), 1);
    sound_pause_hook* hook = host_ctx()->sound_pause;
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->hc, host_ctx());
    // The hook pauses the master group as a whole and returns AUDIO_OK.
    EXPECT_EQ(hook->pause_all_audio(1), AUDIO_OK);
    int32_t paused = 0;
    platform_audio_group("master", nullptr, &paused, nullptr, 0);
    EXPECT_EQ(paused, 1);
    platform_audio_voice before;
    ASSERT_TRUE(platform_audio_get_voice(0, &before));
    host_run_frames(3);
    platform_audio_voice during;
    ASSERT_TRUE(platform_audio_get_voice(0, &during));
    EXPECT_EQ(during.position, before.position) << "the master group holds every channel";
    // The entry marks are untouched: entry 0 still reads as playing and unpaused, and entry 1 as
    // paused.
    EXPECT_EQ(host_call("is_paused_sound", {0}), 0);
    EXPECT_EQ(host_call("is_paused_sound", {1}), 1);
    EXPECT_EQ(host_call("is_playing_sound", {0}), 1);
    // Unpausing the master lets entry 0 move on in the next frame, while entry 1 keeps its own
    // pause.
    hook->pause_all_audio(0);
    host_run_frames(1);
    ASSERT_TRUE(platform_audio_get_voice(0, &during));
    EXPECT_GT(during.position, before.position);
    EXPECT_EQ(host_call("is_paused_sound", {0}), 0);
    EXPECT_EQ(host_call("is_paused_sound", {1}), 1);
}

TEST_F(SoundFrame, GraphicsModulePausesAudioAroundAModeChange)
{
    // The host restarts with the graphics module and two display modes.
    host_stop();
    platform_ddraw_reset();
    std::vector<platform_display_mode> modes = {{64, 48, 16, 60}, {320, 200, 16, 60}};
    platform_ddraw_set_modes(modes.data(), (int32_t)modes.size());
    ASSERT_TRUE(host_start({"stdmain", "graphics2D", "sound"}));
    ASSERT_EQ(host_call("set_mode", {64, 48, 16}), 1);
    host_run_frames(1);
    platform_clear_call_log();
    // The mode change pauses the master and then unpauses it, one call each, in that order.
    ASSERT_EQ(host_call("change_mode", {constant("mode_fullscreen")}), 1);
    EXPECT_EQ(calls("ChannelGroup::setPaused"), (std::vector<std::string>{"audio ChannelGroup::setPaused master 1",
                                                                          "audio ChannelGroup::setPaused master 0"}));
    host_stop();
    platform_ddraw_reset();
}

TEST_F(SoundFrame, ExitReleasesEverything)
{
    make_tone("a.wav", 1.0);
    make_tone("b.wav", 1.0);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("load_sound", {"b.wav"}), 1);
    ASSERT_EQ(host_call("sound", {1}), 0);
    // Two live samples, one of them also playing.
    EXPECT_EQ(platform_audio_live_sounds(), 2);
    host_stop();
    // Stopping the host releases every sample and the engine.
    EXPECT_EQ(platform_audio_live_sounds(), 0);
    platform_audio_settings settings;
    platform_audio_get_settings(&settings);
    EXPECT_EQ(settings.live, 0);
    // The module loads again in the same process.
    ASSERT_TRUE(host_start({"stdmain", "sound"}));
    EXPECT_EQ(host_call("load_sound", {"a.wav"}), 0);
}

} // namespace
