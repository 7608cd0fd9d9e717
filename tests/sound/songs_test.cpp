// Songs: tracker modules checked against openmpt123's reading of them, the
// positions of a play, tracker channels, the loader's errors and the song
// channel rules.
#include "media_host.h"

namespace {

// Fixture for the song tests. openmpt_info gives the reference figures, make_xm writes a module
// with the data script, and info returns song_info's raw figure by selector.
struct Songs : MediaHost {
    // The figures openmpt123 --info prints, as "Orders.....: 9", read in one run.
    struct openmpt_figures {
        int32_t orders, patterns, channels, ms;
    };
    static openmpt_figures openmpt_info(const std::string& file)
    {
        // sed keeps the value after the dots of each of the four labelled lines, and tr joins them
        // into one space-separated line.
        const std::string line =
            shell_line("openmpt123 --info '" + file +
                       "' 2>&1 | sed -n 's/^\\(Orders\\|Patterns\\|Channels\\|Duration\\)\\.*: *//p'"
                       " | tr '\\n' ' '");
        // Every field starts at zero, so a line that cannot be parsed leaves ms at 0.
        openmpt_figures f = {0, 0, 0, 0};
        // Duration is read as minutes:seconds. For example, "1:02.5" gives (60 + 2.5) * 1000 =
        // 62500 ms.
        int minutes = 0;
        double seconds = 0.0;
        // openmpt123 prints Duration, Channels, Orders and Patterns in this order.
        if (sscanf(line.c_str(), "%d:%lf %d %d %d", &minutes, &seconds, &f.channels, &f.orders, &f.patterns) == 5)
            f.ms = (int32_t)((minutes * 60.0 + seconds) * 1000.0);
        // ms is set only when all five fields parse.
        return f;
    }
    // The leading quote closes the one script() opens, and the name is quoted separately.
    void make_xm(const char* name) { script("make_xm.py' '" + std::string(name) + "'"); }
    int32_t info(int32_t slot, const char* selector) { return host_call("song_info", {slot, constant(selector)}); }
};

TEST_F(Songs, FiguresMatchOpenmpt)
{
    make_xm("made.xm");
    struct song_case {
        const char* file;
        const char* type;
        const char* format;
    };
    std::vector<song_case> cases = {{"made.xm", "FastTracker 2", "XM"}};
    // The game modules are added only when all three copy. Otherwise only made.xm is checked.
    if (take_game_file("high-score.mod") && take_game_file("gd-ite.it") && take_game_file("gd-giirm.s3m")) {
        cases.push_back({"high-score.mod", "Protracker / Fasttracker", "MOD"});
        cases.push_back({"gd-ite.it", "Impulse Tracker", "IT"});
        cases.push_back({"gd-giirm.s3m", "ScreamTracker 3", "S3M"});
    }
    int32_t slot = 0;
    for (const song_case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case loads into the next slot: 0 for made.xm and 1 to 3 for the game files.
        ASSERT_EQ(host_call("load_song", {c.file}), slot);
        const openmpt_figures expected = openmpt_info(c.file);
        // An ms of 0 means openmpt123's output was not parsed, so the comparisons would mean
        // nothing.
        ASSERT_GT(expected.ms, 0);
        EXPECT_EQ(info(slot, "sng_orders"), expected.orders);
        EXPECT_EQ(info(slot, "sng_patterns"), expected.patterns);
        EXPECT_EQ(info(slot, "sng_channels"), expected.channels);
        // Lengths may differ by up to a second, and sng_length must be the whole seconds of this
        // module's own ms.
        EXPECT_NEAR(info(slot, "sng_lengthms"), expected.ms, 1000);
        EXPECT_EQ(info(slot, "sng_length"), info(slot, "sng_lengthms") / 1000);
        EXPECT_EQ(text_at(info(slot, "sng_type")), c.type);
        EXPECT_EQ(text_at(info(slot, "sng_format")), c.format);
        // Every module reports the 44100 Hz rate and a pan separation of 256.
        EXPECT_EQ(info(slot, "sng_frequency"), 44100);
        EXPECT_EQ(info(slot, "sng_pansep"), 256);
        ++slot;
    }
    // The loaded count equals the number of cases.
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sngs_loaded")}), slot);
    // Slot 200 is out of range: its name reads "(null)" and a figure gives MIN_INT.
    EXPECT_EQ(text_at(host_call("song_info", {200, constant("sng_name")})), "(null)");
    EXPECT_EQ(host_call("song_info", {200, constant("sng_volume")}), MIN_INT);
    // Slot slot is the first empty one. Being in range, it gives -1 for figures and "(null)" for
    // text.
    EXPECT_EQ(host_call("song_info", {slot, constant("sng_volume")}), -1);
    EXPECT_EQ(text_at(host_call("song_info", {slot, constant("sng_type")})), "(null)");
    // A raw selector of 16 on a loaded slot gives -1.
    EXPECT_EQ(host_call("song_info", {0, 16}), -1);
}

TEST_F(Songs, PositionsFollowThePlay)
{
    make_xm("made.xm");
    // Two song channels, so both loads can play at the same time.
    apply_setup({{"song_channels", 2}});
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 0);
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 1);
    // Slot 0 plays on channel 0. The second play returns channel 1, which the position calls below
    // use.
    ASSERT_EQ(host_call("song", {0}), 0);
    ASSERT_EQ(host_call("play_song", {1}), 1);
    // Order 2 is set on channel 1. It is still order 2 after 400 ms, while the line within it has
    // moved past 0.
    EXPECT_EQ(host_call("set_song_pos", {1, 2}), 1);
    EXPECT_EQ(host_call("get_song_pos", {1}), 2);
    play_for(400);
    EXPECT_EQ(host_call("get_song_pos", {1}), 2);
    EXPECT_GT(host_call("get_song_line", {1}), 0);
    // Channel 1 is at order 2, which plays pattern 2 of 16 rows in made.xm.
    EXPECT_EQ(host_call("channel_info", {constant("channel_song"), 1, constant("chn_song_order")}), 2);
    EXPECT_EQ(host_call("channel_info", {constant("channel_song"), 1, constant("chn_song_pattern")}), 2);
    EXPECT_EQ(host_call("channel_info", {constant("channel_song"), 1, constant("chn_song_rows")}), 16);
    // One argument is an order on channel 0.
    EXPECT_EQ(host_call("set_song_pos", {3}), 1);
    // With no argument, get_song_pos reads channel 0 back.
    EXPECT_EQ(host_call("get_song_pos"), 3);
    struct position_case {
        std::vector<host_arg> args;
        int32_t result;
    };
    // clang-format off
    const position_case cases[] = {
        {{0, 6}, MIN_INT},   // past the five orders
        {{0, 5}, 0},         // the count itself is handed on; the engine refuses it
        {{0, -1}, MIN_INT},
        {{24, 0}, MIN_INT},
        {{1, 4}, 1},
    };
    // clang-format on
    for (const position_case& c : cases)
        EXPECT_EQ(host_call_args("set_song_pos", c.args), c.result) << c.args[0].value << " " << c.args[1].value;
    // After the stop the channel has no line, so it reads -1. Channel 24 is refused with MIN_INT.
    host_call("stop_song", {1});
    EXPECT_EQ(host_call("get_song_line", {1}), -1);
    EXPECT_EQ(host_call("get_song_pos", {24}), MIN_INT);
    // Seconds up to the song's whole seconds are handed to the engine.
    const int32_t seconds = host_call("song_info", {0, constant("sng_length")});
    // One second past sng_length returns 0, exactly sng_length returns 1, and a negative time is
    // refused with MIN_INT.
    EXPECT_EQ(host_call("set_song_time", {0, seconds + 1}), 0);
    EXPECT_EQ(host_call("set_song_time", {0, seconds}), 1);
    EXPECT_EQ(host_call("set_song_time", {0, -1}), MIN_INT);
}

TEST_F(Songs, TrackerChannelsSetTheMix)
{
    make_xm("made.xm");
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 0);
    // Tracker channels start at volume 256.
    EXPECT_EQ(host_call("get_song_channelvolume", {0, 0}), 256);
    // Channel 4 is past made.xm's four channels, so its volume gives MIN_INT while the mute query
    // gives 0.
    EXPECT_EQ(host_call("get_song_channelvolume", {0, 4}), MIN_INT);
    EXPECT_EQ(host_call("is_muted_songchannel", {0, 4}), 0);
    EXPECT_EQ(host_call("get_song_channelvolume", {5, 0}), MIN_INT); // never loaded
    // Volume 300 is clamped to 256.
    EXPECT_EQ(host_call("set_song_channelvolume", {0, 1, 300}), 1);
    EXPECT_EQ(host_call("get_song_channelvolume", {0, 1}), 256);
    // mute and unmute return 1 when they change the state and 0 when it already held. The volume
    // stays at 256 throughout.
    EXPECT_EQ(host_call("mute_songchannel", {0, 2}), 1);
    EXPECT_EQ(host_call("mute_songchannel", {0, 2}), 0);
    EXPECT_EQ(host_call("is_muted_songchannel", {0, 2}), 1);
    EXPECT_EQ(host_call("unmute_songchannel", {0, 2}), 1);
    EXPECT_EQ(host_call("unmute_songchannel", {0, 2}), 0);
    EXPECT_EQ(host_call("get_song_channelvolume", {0, 2}), 256);
    // Every tracker channel muted silences the song; unmuted it sounds.
    for (int32_t t = 0; t < 4; ++t)
        EXPECT_EQ(host_call("mute_songchannel", {0, t}), 1);
    // A single play is captured twice, first with all four channels muted and then unmuted.
    ASSERT_EQ(host_call("song", {0}), 0);
    ASSERT_EQ(platform_audio_capture_start("muted.wav"), 1);
    play_for(500);
    platform_audio_capture_stop();
    for (int32_t t = 0; t < 4; ++t)
        EXPECT_EQ(host_call("unmute_songchannel", {0, t}), 1);
    ASSERT_EQ(platform_audio_capture_start("open.wav"), 1);
    play_for(500);
    platform_audio_capture_stop();
    // Muted output must stay below 1e-4 RMS, and open output must rise above 0.01.
    EXPECT_LT(rms_of("muted.wav"), 1e-4);
    EXPECT_GT(rms_of("open.wav"), 0.01);
}

// libxmp unpacks a packed module itself; it loads as the module inside
// (whose header, and so its declared pattern count, the packing hides).
TEST_F(Songs, APackedModuleLoadsAsItsContents)
{
    make_xm("made.xm");
    // gzip wraps the same module, and the packed copy keeps the .xm name.
    shell("gzip -c made.xm > packed.xm");
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 0);
    ASSERT_EQ(host_call("load_song", {"packed.xm"}), 1);
    // Orders, channels and length must equal the figures from the plain load.
    for (const char* selector : {"sng_orders", "sng_channels", "sng_lengthms"})
        EXPECT_EQ(info(1, selector), info(0, selector)) << selector;
    EXPECT_EQ(text_at(info(1, "sng_type")), "FastTracker 2");
    // Neither load leaves an error line.
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Songs, LoaderErrors)
{
    make_xm("made.xm");
    // 3000 bytes of one repeated value, refused as junk.
    write_bytes("junk.mod", std::vector<uint8_t>(3000, 7));
    make_tone("a.mp3", 0.1);
    struct load_case {
        std::vector<host_arg> args;
        int32_t result;
        std::string errors;
    };
    // clang-format off
    const load_case cases[] = {
        {{"a.mp3"}, MIN_INT, "184 LOAD_SONG a.mp3"},
        {{"made.xm", 2}, MIN_INT, ""},
        {{"made.xm", 1, -1}, MIN_INT, ""},
        {{"missing.mod"}, MIN_INT, "188 LOAD_SONG missing.mod"},
        {{"junk.mod"}, MIN_INT, "167 LOAD_SONG junk.mod"},
        {{"made.xm", 1, 3}, 0, ""},
    };
    // clang-format on
    for (const load_case& c : cases) {
        // The second and third arguments are loop and loop count. A loop of 2 and a count of -1
        // are refused with MIN_INT and no error line. A loop of 1 with a count of 3 loads into
        // slot 0.
        EXPECT_EQ(host_call_args("load_song", c.args), c.result) << c.args[0].text;
        EXPECT_EQ(take_errors(), c.errors) << c.args[0].text;
    }
    // The accepted loop and count are kept on the slot.
    EXPECT_EQ(host_call("song_info", {0, constant("sng_loop")}), 1);
    EXPECT_EQ(host_call("song_info", {0, constant("sng_loopcount")}), 3);
    // Without memory for its channel table the song is released and its slot
    // stays free, so the loaded count stays true.
    const int32_t live = platform_audio_live_sounds();
    // HeapAlloc is set to fail, so the next song load cannot get memory for its table.
    platform_fail_call("HeapAlloc", 0, 1);
    EXPECT_EQ(host_call("load_song", {"made.xm"}), MIN_INT);
    // Exactly one error results, code 100 from LOAD_SONG, and it is cleared before the checks go
    // on.
    ASSERT_EQ(host_errors().size(), 1u);
    EXPECT_EQ(host_errors()[0].code, 100);
    EXPECT_EQ(host_errors()[0].function, "LOAD_SONG");
    host_errors().clear();
    EXPECT_EQ(platform_audio_live_sounds(), live);
    // Only slot 0 counts as loaded, and the next load takes slot 1. That shows the failed load
    // left slot 1 free.
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sngs_loaded")}), 1);
    EXPECT_EQ(host_call("load_song", {"made.xm"}), 1);
    // Unload with -1 releases both songs and returns 2.
    EXPECT_EQ(host_call("unload_song", {-1}), 2);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sngs_loaded")}), 0);
    // Slot 128 is out of range, so the unload is refused with MIN_INT.
    EXPECT_EQ(host_call("unload_song", {128}), MIN_INT);
}

TEST_F(Songs, ChannelRules)
{
    make_xm("made.xm");
    // Three loads of the same file fill slots 0 to 2.
    for (int32_t k = 0; k < 3; ++k)
        ASSERT_EQ(host_call("load_song", {"made.xm"}), k);
    // With no song channels, both play and stop-all are refused with MIN_INT.
    apply_setup({{"song_channels", 0}});
    EXPECT_EQ(host_call("song", {0}), MIN_INT);
    EXPECT_EQ(host_call("stop_song", {-1}), MIN_INT);
    // One channel: a second song takes it over. The first slot keeps its
    // playing mark, so applying a default to it reaches the new song.
    apply_setup({{"song_channels", 1}});
    // Both plays return channel 0. The second replaces the first, so one song plays and channel 0
    // holds slot 1.
    EXPECT_EQ(host_call("song", {0}), 0);
    EXPECT_EQ(host_call("song", {1}), 0);
    EXPECT_EQ(host_call("songs_playing"), 1);
    EXPECT_EQ(host_call("get_song_id", {0}), 1);
    // Volume 100 applied through slot 0 shows up as channel 0's volume.
    EXPECT_EQ(host_call("song_set_attrib", {0, constant("sng_attrib_volume"), 100, 1}), 1);
    EXPECT_EQ(host_call("channel_info", {constant("channel_song"), 0, constant("chn_song_volume")}), 100);
    // Four channels.
    apply_setup({{"song_channels", 4}});
    // Slot 0 takes channel 0 and slot 1 takes channel 1. Playing slot 1 again returns the same
    // channel.
    EXPECT_EQ(host_call("song", {0}), 0);
    EXPECT_EQ(host_call("song", {1}), 1);
    EXPECT_EQ(host_call("song", {1}), 1); // a restart keeps its channel
    EXPECT_EQ(host_call("songs_playing"), 2);
    // pause returns 1 when it pauses and 0 when the channel is already paused. Resume on unpaused
    // channel 0 gives 0, and resume with -1 gives 1 for the one paused channel.
    EXPECT_EQ(host_call("pause_song", {1}), 1);
    EXPECT_EQ(host_call("pause_song", {1}), 0);
    EXPECT_EQ(host_call("resume_song", {0}), 0);
    EXPECT_EQ(host_call("resume_song", {-1}), 1);
    EXPECT_EQ(host_call("mute_song", {-1}), 0); // two of four in use
    EXPECT_EQ(host_call("is_muted_song", {-1}), 0);
    // After mute -1, channel 1 reads as muted.
    EXPECT_EQ(host_call("is_muted_song", {1}), 1);
    // Speed 256 keeps 44100 Hz and 512 doubles it to 88200. With apply 0, only slot 2 changes.
    EXPECT_EQ(host_call("song_set_attrib", {2, constant("sng_attrib_speed"), 512, 0}), 1);
    EXPECT_EQ(host_call("song_info", {2, constant("sng_frequency")}), 88200);
    // With no argument, stop_song and is_playing_song act on channel 0.
    EXPECT_EQ(host_call("stop_song"), 1); // channel 0
    EXPECT_EQ(host_call("is_playing_song"), 0);
    EXPECT_EQ(host_call("song", {0}), 0);
    // Stop -1 stops both playing channels, 0 and 1, and returns 2.
    EXPECT_EQ(host_call("stop_song", {-1}), 2);
    EXPECT_EQ(host_call("songs_playing"), 0);
    EXPECT_EQ(channel_mark(256 + 1), 1); // marks stay
}

// With apply 1 the channel of the slot's play follows, at the slot's
// frequency; with apply 0 only the slot changes.
TEST_F(Songs, SetAttribAppliedReachesThePlayingChannel)
{
    make_xm("made.xm");
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 0);
    ASSERT_EQ(host_call("song", {0}), 0);
    const int32_t song_channel = constant("channel_song");
    platform_audio_voice voice;
    // Speed 512 with apply 0 gives the slot a frequency of 88200, while voice 0 stays at 44100.
    EXPECT_EQ(host_call("song_set_attrib", {0, constant("sng_attrib_speed"), 512, 0}), 1);
    EXPECT_EQ(info(0, "sng_frequency"), 88200);
    ASSERT_TRUE(platform_audio_get_voice(0, &voice));
    EXPECT_FLOAT_EQ(voice.frequency, 44100.0f) << "apply 0 leaves the channel alone";
    // With apply 1, speed 128 halves 44100 to 22050, pan 128 sets the voice to -0.5, and loop 1
    // sets it looping.
    EXPECT_EQ(host_call("song_set_attrib", {0, constant("sng_attrib_speed"), 128, 1}), 1);
    EXPECT_EQ(host_call("song_set_attrib", {0, constant("sng_attrib_pan"), 128, 1}), 1);
    EXPECT_EQ(host_call("song_set_attrib", {0, constant("sng_attrib_loop"), 1, 1}), 1);
    ASSERT_TRUE(platform_audio_get_voice(0, &voice));
    EXPECT_FLOAT_EQ(voice.frequency, 22050.0f);
    EXPECT_FLOAT_EQ(voice.pan, -0.5f);
    EXPECT_EQ(voice.looping, 1);
    // channel_info keeps the values as given: speed 128 and loop 1.
    EXPECT_EQ(host_call("channel_info", {song_channel, 0, constant("chn_song_speed")}), 128);
    EXPECT_EQ(host_call("channel_info", {song_channel, 0, constant("chn_song_loop")}), 1);
}

TEST_F(Songs, ReloadKeepsEverySongInItsSlot)
{
    make_xm("made.xm");
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 0);
    ASSERT_EQ(host_call("load_song", {"made.xm"}), 1);
    // Slot 1 stays loaded after slot 0 is unloaded. It then takes speed 128 and plays on channel
    // 0.
    EXPECT_EQ(host_call("unload_song", {0}), 1);
    EXPECT_EQ(host_call("song_set_attrib", {1, constant("sng_attrib_speed"), 128, 0}), 1);
    EXPECT_EQ(host_call("song", {1}), 0);
    // After the rate changes no song is playing. Slot 1 stays loaded, with its orders intact and a
    // frequency of 22050.
    apply_setup({{"rate", 22050}});
    EXPECT_EQ(host_call("songs_playing"), 0);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_sngs_loaded")}), 1);
    EXPECT_EQ(host_call("song_info", {1, constant("sng_orders")}), 5);
    EXPECT_EQ(host_call("song_info", {1, constant("sng_frequency")}), 22050);
    // Slot 0 stays empty (-1); the reloaded song does not move into it.
    EXPECT_EQ(host_call("song_info", {0, constant("sng_orders")}), -1);
    // Played again, slot 1 takes channel 0, which get_song_id then reports.
    EXPECT_EQ(host_call("song", {1}), 0);
    EXPECT_EQ(host_call("get_song_id", {0}), 1);
}

} // namespace
