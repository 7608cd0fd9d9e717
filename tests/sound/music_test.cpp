// Music streams checked against soxi on files made by sox, lame and twolame,
// their own edge values, and the channel functions every kind shares through
// the family core, run on songs, music and MIDI alike.
#include "media_host.h"

namespace {

// Music adds nothing to MediaHost. The tests call its helpers directly.
struct Music : MediaHost {};

TEST_F(Music, LengthsMatchSoxi)
{
    // A single 1.3 s tone is converted by sox, lame and twolame, so all four files carry the same
    // audio.
    make_tone("tone.wav", 1.3);
    shell("sox -q tone.wav tone.ogg");
    shell("lame --quiet tone.wav tone.mp3");
    shell("twolame --quiet tone.wav tone.mp2");
    struct stream_case {
        const char* file;
        const char* type;
        const char* format;
        int32_t tolerance; // frames: MPEG decoders trim encoder delay and padding differently
    };
    // clang-format off
    const stream_case cases[] = {
        {"tone.wav", "Microsoft WAV", "WAV", 0}, {"tone.mp2", "MPEG Layer 2", "MP2", 3456},
        {"tone.mp3", "MPEG Layer 3", "MP3", 3456}, {"tone.ogg", "Ogg vorbis", "OGG", 0},
    };
    // clang-format on
    int32_t slot = 0;
    // Each file loads into the next slot, 0 to 3. Its figures are compared with soxi's sample
    // count and rate for that file.
    for (const stream_case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(host_call("load_music", {c.file}), slot);
        const double samples = number(std::string("soxi -s ") + c.file);
        const double rate = number(std::string("soxi -r ") + c.file);
        // mus_size is halved to compare with soxi's sample count, two bytes to a sample.
        EXPECT_NEAR(host_call("music_info", {slot, constant("mus_size")}) / 2, samples, c.tolerance);
        // The time tolerance is 1 ms plus the frame tolerance in time. For example, 3456 frames at
        // 44100 Hz adds about 78 ms.
        EXPECT_NEAR(host_call("music_info", {slot, constant("mus_lengthms")}), samples * 1000.0 / rate,
                    1.0 + c.tolerance * 1000.0 / rate);
        // mus_length is whole seconds, so 1.3 s gives 1.
        EXPECT_EQ(host_call("music_info", {slot, constant("mus_length")}), 1);
        // Type and format come back as text handles, and the expected strings are the ones listed
        // per file.
        EXPECT_EQ(text_at(host_call("music_info", {slot, constant("mus_type")})), c.type);
        EXPECT_EQ(text_at(host_call("music_info", {slot, constant("mus_format")})), c.format);
        EXPECT_EQ(text_at(host_call("music_info", {slot, constant("mus_name")})), c.file);
        ++slot;
    }
    // All four streams stay loaded, so the loaded count is 4.
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_muss_loaded")}), 4);
}

TEST_F(Music, EdgeValues)
{
    make_tone("tone.wav", 0.5);
    // 100 bytes of one repeated value, which the music loader must refuse.
    write_bytes("junk.wav", std::vector<uint8_t>(100, 7));
    make_tone("tone.ogg", 0.1);
    struct load_case {
        const char* file;
        int32_t result;
        std::string errors;
    };
    // clang-format off
    const load_case loads[] = {
        {"song.xm", MIN_INT, "185 LOAD_MUSIC song.xm"},
        {"missing.ogg", MIN_INT, "189 LOAD_MUSIC missing.ogg"},
        {"junk.wav", MIN_INT, "186 LOAD_MUSIC junk.wav"},
        {"tone.wav", 0, ""},
    };
    // clang-format on
    for (const load_case& c : loads) {
        // Each refused load returns MIN_INT and leaves one error line. tone.wav, the only file
        // that loads, takes slot 0.
        EXPECT_EQ(host_call("load_music", {c.file}), c.result) << c.file;
        EXPECT_EQ(take_errors(), c.errors) << c.file;
    }
    ASSERT_EQ(host_call("music", {0}), 0);
    // 0.5 s of tone gives 44100 bytes, at two bytes to a sample.
    const int32_t bytes = host_call("music_info", {0, constant("mus_size")});
    EXPECT_EQ(bytes, 44100);
    // A position equal to the size is accepted, one byte past it returns 0, and a negative
    // position returns MIN_INT.
    EXPECT_EQ(host_call("set_music_pos", {0, bytes}), 1);
    EXPECT_EQ(host_call("set_music_pos", {0, bytes + 1}), 0);
    EXPECT_EQ(host_call("set_music_pos", {0, -1}), MIN_INT);
    // Channel 24 and a negative time both give -1024, a different answer from the position calls.
    EXPECT_EQ(host_call("set_music_time", {24, 0}), -1024);
    EXPECT_EQ(host_call("set_music_time", {0, -1}), -1024);
    EXPECT_EQ(host_call("set_music_time", {0, 1}), 0); // past the whole seconds
    EXPECT_EQ(host_call("set_music_time", {0, 0}), 1);
    // Channel -1 stops every music channel and reports the one that was playing.
    EXPECT_EQ(host_call("stop_music", {-1}), 1);
    EXPECT_EQ(host_call("musics_playing"), 0);
    // With no music channels, channel 0 gives 0 for a time and MIN_INT for a position.
    apply_setup({{"music_channels", 0}});
    EXPECT_EQ(host_call("set_music_time", {0, 0}), 0);
    EXPECT_EQ(host_call("set_music_pos", {0, 0}), MIN_INT);
    // A stream that plays to its end frees its channel.
    apply_setup({{"music_channels", 1}});
    ASSERT_EQ(host_call("music", {0}), 0);
    // 700 ms of frames outlasts the 0.5 s tone, so the stream has ended by now.
    play_for(700);
    EXPECT_EQ(host_call("is_playing_music", {0}), 0);
    EXPECT_EQ(host_call("musics_playing"), 0);
}

// The functions every kind has, through the one family core.
TEST_F(Music, SharedChannelFunctionsAcrossKinds)
{
    make_tone("tone.wav", 2.0);
    script("make_xm.py' made.xm");
    script("make_midi.py' made.mid");
    struct kind_case {
        const char* kind; // song, music, midi
        const char* file;
        // The kind number that channel_info takes for this kind's channels: 2 for song, 3 for
        // music, 4 for midi.
        int32_t channel_kind;
    };
    const kind_case kinds[] = {{"song", "made.xm", 2}, {"music", "tone.wav", 3}, {"midi", "made.mid", 4}};
    for (const kind_case& k : kinds) {
        SCOPED_TRACE(k.kind);
        const std::string K = k.kind;
        // Function names are built from the kind, for example load_song, set_music_volume and
        // fade_midi_on. Each load takes slot 0 and plays on channel 0.
        ASSERT_EQ(host_call(("load_" + K).c_str(), {k.file}), 0);
        ASSERT_EQ(host_call(K.c_str(), {0}), 0);
        struct set_case {
            std::string function;
            // stored is what channel_info returns under selector after the call. A selector of 0
            // skips the read.
            int32_t channel, value, result, selector, stored;
        };
        // Out-of-range values are clamped: volume 300 stores 256, speed 2000 stores 1024 and pan
        // -5 stores 0. Channel 24 and a loop of 2 are refused with MIN_INT.
        const set_case sets[] = {
            {"set_" + K + "_volume", 0, 300, 1, 3, 256}, {"set_" + K + "_speed", 0, 2000, 1, 4, 1024},
            {"set_" + K + "_pan", 0, -5, 1, 5, 0},       {"set_" + K + "_loop", 0, 1, 1, 1, 1},
            {"set_" + K + "_loopcount", 0, 2, 1, 2, 2},  {"set_" + K + "_volume", 24, 10, MIN_INT, 0, 0},
            {"set_" + K + "_loop", 0, 2, MIN_INT, 0, 0}, {"set_" + K + "_volume", 0, 10, 0, 0, 0}, // free after stop
        };
        for (const set_case& s : sets) {
            // Only the last case stops channel 0 first, so setting a free channel returns 0.
            if (s.result == 0)
                host_call(("stop_" + K).c_str(), {0});
            EXPECT_EQ(host_call(s.function.c_str(), {s.channel, s.value}), s.result) << s.function;
            if (s.selector != 0) {
                EXPECT_EQ(host_call("channel_info", {k.channel_kind, 0, s.selector}), s.stored) << s.function;
            }
        }
        // The kind is played again after the stop, so the fade calls act on a live channel.
        ASSERT_EQ(host_call(K.c_str(), {0}), 0);
        // Speed 64 sets the volume at once; a gradual fade is marked while
        // the updater moves it.
        EXPECT_EQ(host_call(("fade_" + K).c_str(), {0, 0, 64}), 1);
        // The loop stops at the first voice outside "Sound Group". If no voice matches, voice
        // keeps whatever was read last.
        platform_audio_voice voice{};
        for (int32_t v = 0; v < 64; ++v)
            if (platform_audio_get_voice(v, &voice) && std::string(voice.group) != "Sound Group")
                break;
        // The fade to 0 at speed 64 has left that voice at volume 0 before any frame runs.
        EXPECT_EQ(voice.volume, 0.0f);
        // A fade speed of 0 is refused.
        EXPECT_EQ(host_call(("fade_" + K).c_str(), {0, 1, 0}), MIN_INT);
        EXPECT_EQ(host_call(("fade_" + K + "_on").c_str(), {0}), 1);
        frame_after(100);
        // After fade_on and 100 ms of frames, the fade is still under way.
        EXPECT_EQ(host_call(("is_fading_" + K).c_str(), {0}), 1);
        EXPECT_EQ(host_call(("fade_" + K + "_off").c_str(), {0}), 0); // a fade was moving
        EXPECT_EQ(host_call(("get_" + K + "_id").c_str(), {0}), 0);
        EXPECT_EQ(host_call(("get_" + K + "_id").c_str(), {24}), MIN_INT);
        EXPECT_EQ(host_call(("is_playing_" + K).c_str(), {24}), 0);
        // Unload with -1 releases the one file, and afterwards nothing plays on channel 0. get_id
        // on channel 0 then gives -1, not the MIN_INT of an out-of-range channel.
        EXPECT_EQ(host_call(("unload_" + K).c_str(), {-1}), 1);
        EXPECT_EQ(host_call(("is_playing_" + K).c_str(), {0}), 0);
        EXPECT_EQ(host_call(("get_" + K + "_id").c_str(), {0}), -1);
    }
}

} // namespace
