// CD audio on a fake drive: a folder of WAV tracks named in TRV_CD_DRIVES
// before the engine starts. The play modes are written as numbers: their
// constants are registered under padded names.
#include <iterator>

#include "media_host.h"

namespace {

// The drive folder has to exist and be named in the environment before the engine starts, which is
// why the setup runs in before_start.
struct CdAudio : MediaHost {
    std::string drive;

    void before_start() override
    {
        drive = scratch.path + "/drive";
        shell("mkdir -p '" + drive + "'");
        // Tracks of 0.4, 0.3, 0.5 and 0.3 seconds, in name order.
        const double lengths[] = {0.4, 0.3, 0.5, 0.3};
        // The names track01 to track04 put the tracks in play order, and their lengths add up to
        // the 1500 ms that cd_lengthms reports.
        for (int k = 0; k < 4; ++k)
            make_tone(drive + "/track0" + std::to_string(k + 1) + ".wav", lengths[k], 44100);
        // cd_tracks still reports 4 with this file present, so only the WAV tracks count.
        write_bytes(drive + "/notes.txt", {'n', 'o'}); // not a track
        setenv("TRV_CD_DRIVES", drive.c_str(), 1);
    }
    void TearDown() override
    {
        // Unsetting the variable before the base teardown keeps later fixtures from finding this
        // drive.
        unsetenv("TRV_CD_DRIVES");
        MediaHost::TearDown();
    }
    int32_t figure(int32_t channel, const char* selector)
    {
        return host_call("channel_info", {constant("channel_cd"), channel, constant(selector)});
    }
};

TEST_F(CdAudio, ContinuousPlayGoesThroughTheLaterTracks)
{
    EXPECT_EQ(host_call("get_cd_drives"), 1);
    // Starting at track 3 in mode 1 should play tracks 3 and then 4.
    EXPECT_EQ(host_call("play_cd", {3, 1}), 0);
    EXPECT_EQ(host_call("cds_playing"), 1);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_cds_loaded")}), 1);
    EXPECT_EQ(host_call("cd_info", {0, constant("cd_tracks")}), 4);
    EXPECT_EQ(host_call("cd_info", {0, constant("cd_lengthms")}), 1500);
    EXPECT_EQ(host_call("get_cd_id", {0}), 0);
    // Tracks 3 and 4 last 500 and 300 ms. At 100 ms track 3 plays, at 600 ms track 4 plays, and at
    // 1000 ms both have ended.
    play_for(100);
    EXPECT_EQ(figure(0, "chn_cdtrack_play"), 3);
    EXPECT_EQ(text_at(figure(0, "chn_cdtrack_name")), "track03.wav");
    EXPECT_EQ(figure(0, "chn_cdtrack_lengthms"), 500);
    play_for(500);
    EXPECT_EQ(figure(0, "chn_cdtrack_play"), 4);
    EXPECT_EQ(figure(0, "chn_cdtrack_length"), 0);
    // At the end of the sentence the drive closes and stops counting.
    play_for(400);
    EXPECT_EQ(host_call("is_playing_cd"), 0);
    EXPECT_EQ(host_call("cds_playing"), 0);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_cds_loaded")}), 0);
    EXPECT_EQ(host_call("cd_info", {0, constant("cd_tracks")}), -1);
    EXPECT_EQ(channel_mark(328), 1);
}

TEST_F(CdAudio, RefusalsAndInfo)
{
    struct play_case {
        std::vector<host_arg> args;
        int32_t result;
    };
    // clang-format off
    const play_case cases[] = {
        {{0, 0}, MIN_INT}, {{101, 0}, MIN_INT}, {{1, 4}, MIN_INT}, {{5, 0}, MIN_INT},
        {{30, 1, 0}, MIN_INT}, {{1, 1, 0}, MIN_INT},   // drive 1 is not there
        {{0, 2, 0}, 0},
    };
    // clang-format on
    for (const play_case& c : cases)
        EXPECT_EQ(host_call_args("play_cd", c.args), c.result) << c.args[0].value << " " << c.args[1].value;
    // None of the refusals above records a host error.
    EXPECT_EQ(host_errors().size(), 0u);
    EXPECT_EQ(host_call("cd_info", {30, constant("cd_tracks")}), MIN_INT);
    // The name of an absent drive comes back as the text "(null)".
    EXPECT_EQ(text_at(host_call("cd_info", {30, constant("cd_name")})), "(null)");
    EXPECT_EQ(text_at(host_call("cd_info", {0, constant("cd_name")})), drive);
    EXPECT_EQ(text_at(host_call("cd_info", {1, constant("cd_name")})), "(null)");
    EXPECT_EQ(host_call("cd_info", {1, constant("cd_tracks")}), -1);
    EXPECT_EQ(host_call("cd_info", {0, constant("cd_mode")}), 0);
    EXPECT_EQ(host_call("cd_info", {0, 9}), -1);
    EXPECT_EQ(host_call("set_cd_time", {0, 1}), 0); // track 2 lasts 0.3 s
    EXPECT_EQ(host_call("set_cd_time", {0, 0}), 1);
    EXPECT_EQ(host_call("set_cd_volume", {0, 300}), 1);
    // A volume of 300 reads back as 256.
    EXPECT_EQ(figure(0, "chn_cd_volume"), 256);
    EXPECT_EQ(host_call("set_cd_speed", {0, 512}), 1);
    // Speed 512 doubles the tracks' 44100 Hz to 88200, so 256 stands for normal speed.
    EXPECT_EQ(figure(0, "chn_cd_frequency"), 88200);
    EXPECT_EQ(host_call("stop_cd"), 1); // channel 0
    EXPECT_EQ(host_call("cds_playing"), 0);
    // Once the channel is stopped, setting its volume returns 0.
    EXPECT_EQ(host_call("set_cd_volume", {0, 10}), 0);
}

TEST_F(CdAudio, RestartAndTrackChanges)
{
    // A second CD channel lets the test address one that stays free.
    apply_setup({{"cd_channels", 2}});
    EXPECT_EQ(host_call("play_cd", {0, 1, 2}), 0);
    EXPECT_EQ(host_call("play_cd", {0, 2, 0}), 0); // the same drive restarts on its channel
    EXPECT_EQ(host_call("cds_playing"), 1);
    EXPECT_EQ(host_call("pause_cd", {0}), 1);
    EXPECT_EQ(host_call("set_cd_track", {0, 4}), 1);
    EXPECT_EQ(host_call("is_paused_cd", {0}), 1);
    platform_audio_voice voice{};
    bool found = false;
    // The paused flag is checked on the mixer voice itself, found by its group among the first 128
    // voices, to see that the pause survives the track change.
    for (int32_t v = 0; v < 128 && !found; ++v)
        found = platform_audio_get_voice(v, &voice) && std::string(voice.group) == "CD Group";
    ASSERT_TRUE(found);
    EXPECT_EQ(voice.paused, 1);
    // Track 5, past the four on the drive, returns 0, while 101, beyond any CD, returns MIN_INT.
    EXPECT_EQ(host_call("set_cd_track", {0, 5}), 0);
    EXPECT_EQ(host_call("set_cd_track", {0, 101}), MIN_INT);
    EXPECT_EQ(host_call("set_cd_track", {1, 1}), 0); // a free channel
    // A channel of -1 addresses every CD channel at once.
    EXPECT_EQ(host_call("resume_cd", {-1}), 1);
    play_for(100);
    EXPECT_EQ(figure(0, "chn_cdtrack_play"), 4);
    EXPECT_EQ(host_call("mute_cd", {-1}), 0); // one of two channels in use
    EXPECT_EQ(host_call("is_muted_cd", {0}), 1);
    EXPECT_EQ(host_call("fade_cd", {0, 1, 64}), 1);
    EXPECT_EQ(host_call("stop_cd", {-1}), 1);
}

TEST_F(CdAudio, TrackCountStopsAtAHundred)
{
    // A folder with more files than a CD has tracks.
    const std::string big = scratch.path + "/big";
    shell("mkdir -p '" + big + "'");
    // One short tone is written once and its bytes copied into 121 files, track100 to track220.
    make_tone("t.wav", 0.01, 8000);
    std::ifstream in("t.wav", std::ios::binary);
    const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int k = 100; k <= 220; ++k)
        write_bytes(big + "/track" + std::to_string(k) + ".wav", wav);
    const char* names[] = {big.c_str()};
    platform_audio_set_cd_drives(names, 1);
    // The engine restarts after the drive list is replaced so that it starts with the new list.
    restart();
    // Looping keeps track 100 playing after its 10 ms, so at 20 ms it still shows as the playing
    // track.
    EXPECT_EQ(host_call("play_cd", {100, 2}), 0); // looped: the track lasts 10 ms
    EXPECT_EQ(host_call("cd_info", {0, constant("cd_tracks")}), 100);
    play_for(20);
    EXPECT_EQ(figure(0, "chn_cdtrack_play"), 100);
}

} // namespace
