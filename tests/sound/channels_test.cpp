// Channel entries: plays that end, fades in virtual time, the per-channel
// functions of the sound family and the functions on channels of any kind.
#include "sound_host.h"

namespace {

// Fixture over SoundHost that adds a one-call tone loader and a direct read of a voice's volume
// from the platform layer.
struct SoundChannels : SoundHost {
    // Writes a.wav with a tone of the given length and expects load_sound to put it in slot 0, so
    // each test calls it once, before any other load.
    void load_tone(double seconds)
    {
        make_tone("a.wav", seconds);
        ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    }
    // Reads the engine's volume of a voice, a float where the module's 256 reads as 1.0; it gives
    // -1 when the platform has no such voice, so a missing voice never reads as silence.
    static float engine_volume(int32_t voice)
    {
        platform_audio_voice v;
        return platform_audio_get_voice(voice, &v) ? v.volume : -1.f;
    }
};

// The 50 ms tone lasts exactly three frames of about 16.7 ms each.
TEST_F(SoundChannels, AnEndedPlayIsFreeNextFrame)
{
    load_tone(0.05);
    // Two plays of slot 0 take entries 0 and 1; entry 1 is stopped by hand while entry 0 runs to
    // its end.
    ASSERT_EQ(host_call("sound", {0}), 0);
    ASSERT_EQ(host_call("sound", {0}), 1);
    ASSERT_EQ(host_call("stop_sound", {1}), 1);
    host_run_frames(3); // 50 ms of output at 1000/60 ms a frame
    // Only after this fourth frame do the checks below expect entry 0 to be free.
    host_run_frames(1);
    EXPECT_EQ(host_call("sounds_playing"), 0);
    EXPECT_EQ(host_call("is_playing_sound", {0}), 0);
    // A free entry answers with -1 for its sample and for its volume figure.
    EXPECT_EQ(host_call("get_sound_id", {0}), -1);
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_volume")}), -1);
    EXPECT_EQ(channel_mark(0), 1) << "the mark stays";
    // Entry 1 was stopped rather than ended, and it keeps its mark too.
    EXPECT_EQ(channel_mark(1), 1);
    // The next play takes the freed entry, and calls on it reach the new play.
    ASSERT_EQ(host_call("sound", {0}), 0);
    // 128 on the module's 256 scale reaches the engine as 0.5, which shows the call found the
    // voice of the new play.
    EXPECT_EQ(host_call("set_sound_volume", {0, 128}), 1);
    EXPECT_FLOAT_EQ(engine_volume(0), 0.5f);
}

TEST_F(SoundChannels, LoopCountsPlayTheSampleThatManyMoreTimes)
{
    load_tone(0.05);
    // Loop count 2 gives three 50 ms passes, 150 ms in all: 8 frames (about 133 ms) fall inside it
    // and 10 frames (about 167 ms) fall past it.
    ASSERT_EQ(host_call("sound", {0, 256, 256, 1, 2}), 0);
    host_run_frames(8); // 133 ms: within the third pass
    EXPECT_EQ(host_call("is_playing_sound", {0}), 1);
    host_run_frames(2);
    EXPECT_EQ(host_call("is_playing_sound", {0}), 0);
    // A loop count changed while playing counts from then on.
    ASSERT_EQ(host_call("sound", {0, 256, 256, 1, 0}), 0);
    // With loop count 0 the play is still running after 20 frames, about 333 ms or more than six
    // passes.
    host_run_frames(20);
    EXPECT_EQ(host_call("is_playing_sound", {0}), 1);
    // Setting 1 leaves at most the current pass and one more, under 100 ms, so 8 frames (about 133
    // ms) later the play has ended.
    ASSERT_EQ(host_call("set_sound_loopcount", {0, 1}), 1);
    host_run_frames(8);
    EXPECT_EQ(host_call("is_playing_sound", {0}), 0);
}

TEST_F(SoundChannels, FadesRunInVirtualTime)
{
    load_tone(60);
    // fade_sound takes a channel, a direction (0 out, 1 in) and a speed.
    ASSERT_EQ(host_call("sound", {0}), 0);
    // Speed 64 and more: at once.
    ASSERT_EQ(host_call("set_sound_volume", {0, 256}), 1);
    // Speed 64 takes the volume straight to 0 within the call, without running a frame.
    EXPECT_EQ(host_call("fade_sound", {0, 0, 64}), 1);
    EXPECT_FLOAT_EQ(engine_volume(0), 0.0f);
    // Speeds above 64 also act at once: 100 jumps straight back to full volume.
    EXPECT_EQ(host_call("fade_sound", {0, 1, 100}), 1);
    EXPECT_FLOAT_EQ(engine_volume(0), 1.0f);
    // Speed 63 fades out over 500 ms: a quarter gone after 125 ms.
    EXPECT_EQ(host_call("fade_sound", {0, 0, 63}), 1);
    // Advancing 125 ms and running a frame moves the fade a quarter of the way: 1.0 - 125/500 =
    // 0.75.
    frame_after(125);
    EXPECT_NEAR(engine_volume(0), 0.75f, 1e-4);
    EXPECT_EQ(host_call("is_fading_sound", {0}), 1);
    EXPECT_EQ(host_call("fade_sound", {0, 0, 63}), 0) << "a fade moved in the last frame";
    frame_after(125);
    // After 125 + 125 + 250 = 500 ms the fade has reached 0.
    frame_after(250);
    EXPECT_NEAR(engine_volume(0), 0.0f, 1e-4);
    // A fade reports as over only in the frame after the one that reached its target.
    frame_after(16);
    EXPECT_EQ(host_call("is_fading_sound", {0}), 0);
    EXPECT_FLOAT_EQ(engine_volume(0), 0.0f);
    // Paused time does not count; the fade in stops at the entry's volume.
    ASSERT_EQ(host_call("set_sound_volume", {0, 128}), 1);
    EXPECT_EQ(host_call("fade_sound", {0, 0, 64}), 1);
    EXPECT_EQ(host_call("fade_sound_on", {0}), 1); // 4000 ms for the entry's 128
    frame_after(1000);
    // A quarter of the 4000 ms brings a quarter of 0.5, that is 0.125.
    EXPECT_NEAR(engine_volume(0), 0.125f, 1e-4);
    ASSERT_EQ(host_call("pause_sound", {0}), 1);
    frame_after(5000);
    // The 5000 paused ms leave the volume where it was, and a paused entry reports no fade in
    // progress.
    EXPECT_NEAR(engine_volume(0), 0.125f, 1e-4);
    EXPECT_EQ(host_call("is_fading_sound", {0}), 0);
    ASSERT_EQ(host_call("resume_sound", {0}), 1);
    frame_after(1000);
    // Counting only unpaused time, 2000 of the 4000 ms give 0.25.
    EXPECT_NEAR(engine_volume(0), 0.25f, 1e-4);
    frame_after(4000);
    // 6000 ms of fading time exceed the 4000, and the volume stops at the entry's 0.5 instead of
    // going past it.
    EXPECT_FLOAT_EQ(engine_volume(0), 0.5f);
    frame_after(10);
    EXPECT_EQ(host_call("is_fading_sound", {0}), 0);
    // Speed 1 takes 63 x 500 ms.
    EXPECT_EQ(host_call("fade_sound", {0, 0, 1}), 1);
    // Half of 31500 ms takes 0.5 down to 0.25, so the fade covers the distance from the current
    // volume in the full time; both speeds shown fit (64 - speed) x 500 ms.
    frame_after(31500 / 2);
    EXPECT_NEAR(engine_volume(0), 0.25f, 1e-4);
}

TEST_F(SoundChannels, FadeOfASilentEntryStillEnds)
{
    load_tone(10);
    // The play starts at volume 0, so the fade out below has no distance to cover.
    ASSERT_EQ(host_call("sound", {0, 0, 256}), 0);
    // Even with nothing to cover, the fade is accepted and must still end by itself within the
    // next frames.
    EXPECT_EQ(host_call("fade_sound_off", {0}), 1);
    frame_after(100);
    frame_after(100);
    EXPECT_EQ(host_call("is_fading_sound", {0}), 0);
    // A fade in aims at the entry's own volume, here 0, and it too ends within one frame.
    EXPECT_EQ(host_call("fade_sound", {0, 1, 10}), 1);
    frame_after(100);
    EXPECT_EQ(host_call("is_fading_sound", {0}), 0);
}

TEST_F(SoundChannels, FadeRejections)
{
    load_tone(1);
    // clang-format off
    const std::vector<std::vector<host_arg>> rejected = {
        {256, 1, 10}, {-1, 1, 10}, {0, 2, 10}, {0, -1, 10}, {0, 1, 0},
    };
    // clang-format on
    for (const auto& args : rejected)
        EXPECT_EQ(host_call_args("fade_sound", args), MIN_INT);
    // Channel 5 is in range but carries no play, and that gives 0 instead of MIN_INT.
    EXPECT_EQ(host_call("fade_sound", {5, 1, 10}), 0) << "no channel";
    // fade_sound_on and fade_sound_off take only a channel and reject the same out-of-range
    // values.
    EXPECT_EQ(host_call("fade_sound_on", {256}), MIN_INT);
    EXPECT_EQ(host_call("fade_sound_off", {-1}), MIN_INT);
}

TEST_F(SoundChannels, PauseResumeStopMuteCount)
{
    load_tone(5);
    for (int32_t k = 0; k < 3; ++k)
        ASSERT_EQ(host_call("sound", {0}), k);
    // With -1 every entry is paused, and the result counts only the entries that changed, so the
    // repeat finds none.
    EXPECT_EQ(host_call("pause_sound", {-1}), 3);
    EXPECT_EQ(host_call("pause_sound", {-1}), 0);
    EXPECT_EQ(host_call("is_paused_sound", {1}), 1);
    EXPECT_EQ(host_call("is_playing_sound", {1}), 0);
    // The same count rule applies: resuming entry 1 gives 1, then resuming all gives the 2 still
    // paused.
    EXPECT_EQ(host_call("resume_sound", {1}), 1);
    EXPECT_EQ(host_call("resume_sound", {constant("all_sound")}), 2);
    EXPECT_EQ(host_call("mute_sound", {1}), 1);
    EXPECT_EQ(host_call("is_muted_sound", {1}), 1);
    // Asked about -1, is_muted_sound gives 0 while only entry 1 is muted.
    EXPECT_EQ(host_call("is_muted_sound", {-1}), 0);
    EXPECT_EQ(host_call("mute_sound", {-1}), 0) << "64 active entries, 3 with a channel";
    // Entry 10 is in range but has no play.
    EXPECT_EQ(host_call("mute_sound", {10}), 0);
    EXPECT_EQ(host_call("unmute_sound", {1}), 1);
    // clang-format off
    for (const char* f : {"pause_sound", "resume_sound", "stop_sound", "mute_sound", "unmute_sound"}) {
        // -2 and 256 lie outside the accepted channels for all five changing functions.
        EXPECT_EQ(host_call(f, {-2}), MIN_INT) << f;
        EXPECT_EQ(host_call(f, {256}), MIN_INT) << f;
    }
    // clang-format on
    EXPECT_EQ(host_call("is_muted_sound", {-2}), 0);
    // All three entries are playing again here, yet -1 gives 0.
    EXPECT_EQ(host_call("is_playing_sound", {-1}), 0);
    // Stopping all returns the 3 plays stopped, and both counts read 0 at once, with no frame run.
    EXPECT_EQ(host_call("stop_sound", {-1}), 3);
    EXPECT_EQ(host_call("sounds_playing"), 0);
    EXPECT_EQ(host_call("channels_playing"), 0);
}

TEST_F(SoundChannels, MuteAudioMarksOnlyEntriesWithChannels)
{
    load_tone(5);
    for (int32_t k = 0; k < 3; ++k)
        ASSERT_EQ(host_call("sound", {0}), k);
    EXPECT_EQ(host_call("is_muted_audio"), 0);
    // mute_audio reports 1 and marks entries 0 to 2, which hold plays; entry 3 has none and stays
    // unmarked.
    EXPECT_EQ(host_call("mute_audio"), 1);
    EXPECT_EQ(host_call("is_muted_audio"), 1);
    EXPECT_EQ(host_call("is_muted_sound", {2}), 1);
    EXPECT_EQ(host_call("is_muted_sound", {3}), 0);
    platform_audio_voice v;
    ASSERT_TRUE(platform_audio_get_voice(2, &v));
    // The mark reaches the engine as the voice's muted flag.
    EXPECT_EQ(v.muted, 1);
    EXPECT_EQ(host_call("unmute_audio"), 1);
    EXPECT_EQ(host_call("is_muted_audio"), 0);
    // unmute_audio clears the entry marks as well as the global state.
    EXPECT_EQ(host_call("is_muted_sound", {2}), 0);
}

TEST_F(SoundChannels, SetFunctions)
{
    // A 2 s tone at 22050 Hz; the cases below treat it as 88200 bytes, two bytes per sample frame.
    make_tone("a.wav", 2.0, 22050);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("sound", {0}), 0);
    // Each case calls function(channel, value) and checks the result; when figure is set, it reads
    // that figure back through channel_info kind 1. A rejected case expects the value left by the
    // case before it, so a rejection keeps the old figure.
    struct set_case {
        const char* function;
        int32_t channel, value, result;
        const char* figure;
        int32_t stored;
    };
    // clang-format off
    const set_case cases[] = {
        {"set_sound_volume", 0, 999, 1, "chn_sound_volume", 256},
        {"set_sound_speed", 0, 512, 1, "chn_sound_speed", 512},
        {"set_sound_speed", 0, 5000, 1, "chn_sound_speed", 1024},
        {"set_sound_pan", 0, 128, 1, "chn_sound_pan", 128},
        {"set_sound_loop", 0, 1, 1, "chn_sound_loop", 1},
        {"set_sound_loop", 0, 2, MIN_INT, "chn_sound_loop", 1},
        {"set_sound_loopcount", 0, 4, 1, "chn_sound_loopcount", 4},
        {"set_sound_loopcount", 0, -1, MIN_INT, "chn_sound_loopcount", 4},
        {"set_sound_volume", 256, 1, MIN_INT, nullptr, 0},
        {"set_sound_volume", -1, 1, MIN_INT, nullptr, 0},
        {"set_sound_volume", 9, 1, 0, nullptr, 0},
        {"set_sound_pos", 0, 88201, 0, nullptr, 0},    // past the 88200 bytes
        {"set_sound_pos", 0, 44100, 1, "chn_sound_pos", 44100},
        {"set_sound_pos", 0, -1, MIN_INT, nullptr, 0},
        {"set_sound_time", 0, 3, 0, nullptr, 0},
        {"set_sound_time", 0, 1, 1, "chn_sound_time", 1},
        {"set_sound_time", 300, 1, MIN_INT, nullptr, 0},
    };
    // clang-format on
    for (const set_case& c : cases) {
        EXPECT_EQ(host_call(c.function, {c.channel, c.value}), c.result) << c.function << " " << c.value;
        if (c.figure) {
            EXPECT_EQ(host_call("channel_info", {1, c.channel, constant(c.figure)}), c.stored) << c.figure;
        }
    }
    platform_audio_voice v;
    ASSERT_TRUE(platform_audio_get_voice(0, &v));
    // The last speed stored is 1024, four times 256, so the engine plays the 22050 Hz sample at
    // 88200 Hz.
    EXPECT_FLOAT_EQ(v.frequency, 88200.0f);
    // Pan 128 on this function's scale reaches the engine as -0.5, left of centre.
    EXPECT_FLOAT_EQ(v.pan, -0.5f);
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_frequency")}), 88200);
    // An engine failure gives 0 and keeps the figure.
    platform_fail_call("Channel::setVolume", AUDIO_ERR_INVALID_PARAM, 1);
    EXPECT_EQ(host_call("set_sound_volume", {0, 10}), 0);
    // The stored figure keeps the 256 from the first case.
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_volume")}), 256);
}

TEST_F(SoundChannels, ChangeSoundAndChangeChannel)
{
    make_tone("a.wav", 2.0, 22050);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("sound", {0}), 0);
    // Arguments are channel, volume and a third value: 256 on a 512 scale is half volume, and 512
    // doubles the 22050 Hz rate to 44100.
    EXPECT_EQ(host_call("change_sound", {0, 256, 512}), 1);
    platform_audio_voice v;
    ASSERT_TRUE(platform_audio_get_voice(0, &v));
    EXPECT_FLOAT_EQ(v.volume, 0.5f); // change_sound's volume scale is 512
    EXPECT_FLOAT_EQ(v.frequency, 44100.0f);
    // Entry 1 has no play: change_sound gives -1 there, where change_channel gives 0 below.
    EXPECT_EQ(host_call("change_sound", {1, 256, 256}), -1);
    EXPECT_EQ(host_call("change_sound", {256, 256, 256}), MIN_INT);

    // Volume 600 is stored as 512, and 512 on a 256 scale reaches the engine as 2.0; pan 129 is
    // stored unchanged.
    EXPECT_EQ(host_call("change_channel", {0, 600, 129}), 1);
    ASSERT_TRUE(platform_audio_get_voice(0, &v));
    EXPECT_FLOAT_EQ(v.volume, 2.0f);
    EXPECT_FLOAT_EQ(v.pan, 129.0f / 256.0f);
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_volume")}), 512);
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_pan")}), 129);
    // clang-format off
    const std::pair<int32_t, float> pans[] = {{0, -1.0f}, {64, -0.25f}, {128, 0.0f}, {256, 1.0f}, {900, 1.0f}};
    // clang-format on
    for (const auto& p : pans) {
        // Pans above 256 clamp to full right, as 900 shows.
        EXPECT_EQ(host_call("change_channel", {0, 256, p.first}), 1);
        ASSERT_TRUE(platform_audio_get_voice(0, &v));
        EXPECT_FLOAT_EQ(v.pan, p.second) << p.first;
    }
    EXPECT_EQ(host_call("change_channel", {1, 256, 128}), 0);
    EXPECT_EQ(host_call("change_channel", {64, 256, 128}), MIN_INT) << "past the active count";
    EXPECT_EQ(host_call("change_channel", {-1, 256, 128}), MIN_INT);
}

TEST_F(SoundChannels, ChannelInfoRejections)
{
    // Each case calls channel_info with a kind, a channel and a selector; where text is set, the
    // result is read as text instead of compared.
    struct info_case {
        int32_t kind, channel, selector, result;
        const char* text;
    };
    // clang-format off
    const info_case cases[] = {
        {1, 300, 3, -1024, nullptr}, {1, -1, 3, -1024, nullptr}, {1, 0, 9, -1024, nullptr}, {1, 0, 3, -1, nullptr},
        {2, 30, 3, MIN_INT, nullptr}, {2, 0, 12, MIN_INT, nullptr}, {2, 0, 11, -1, nullptr},
        {3, 24, 1, MIN_INT, nullptr}, {3, 0, 9, MIN_INT, nullptr}, {4, 0, 8, MIN_INT, nullptr}, {4, 23, 7, -1, nullptr},
        {5, 30, 6, 0, "(null)"}, {5, 30, 1, MIN_INT, nullptr}, {5, 0, 11, -1, nullptr}, {5, 0, 6, 0, "(null)"},
        {5, 0, 2, -1, nullptr}, {0, 0, 1, MIN_INT, nullptr}, {6, 0, 1, MIN_INT, nullptr},
    };
    // clang-format on
    for (const info_case& c : cases) {
        // Kind 1 answers bad channels and selectors with -1024 and a free entry with -1; the other
        // kinds answer bad ones with MIN_INT, kinds 0 and 6 are rejected outright, and kind 5
        // selector 6 gives a text even for channel 30.
        const int32_t got = host_call("channel_info", {c.kind, c.channel, c.selector});
        if (c.text) {
            // text_at reads the text behind the returned handle.
            EXPECT_EQ(text_at(got), c.text) << c.kind << " " << c.channel << " " << c.selector;
        } else {
            EXPECT_EQ(got, c.result) << c.kind << " " << c.channel << " " << c.selector;
        }
    }
}

TEST_F(SoundChannels, StaleHandlesNeverReachANewPlay)
{
    load_tone(0.05);
    ASSERT_EQ(host_call("sound", {0}), 0);
    host_run_frames(4); // the play ends and the updater frees the entry
    make_tone("b.wav", 5);
    // b.wav loads into slot 1, while a.wav stays in slot 0.
    ASSERT_EQ(host_call("load_sound", {"b.wav"}), 1);
    // The new play takes the freed entry 0 at volume 100.
    ASSERT_EQ(host_call("sound", {1, 100, 256}), 0);
    // Whatever the module did with the old play left the new one alone.
    platform_audio_voice v;
    ASSERT_TRUE(platform_audio_get_voice(0, &v));
    EXPECT_STREQ(v.sound_name, "b.wav");
    // The voice of entry 0 carries the new sample and the new volume, 100/256.
    EXPECT_FLOAT_EQ(v.volume, 100.0f / 256.0f);
}

} // namespace
