// Loading, playing, describing and unloading samples.
#include "sound_host.h"

namespace {

using SoundEffects = SoundHost;

// Tests drive the sound module through the host fixture: samples are made with sox or written as
// raw bytes in the scratch folder, loaded into numbered slots, played on channels, read back with
// sound_info and channel_info, and unloaded. A failing call returns MIN_INT, and file failures are
// also recorded as "code NAME file" entries, which take_errors drains so each check sees only its
// own. Slot ids and channel numbers go to the lowest free one, so later expectations in a test
// depend on the loads and plays that came before. Playback is checked on the headless engine's
// voices through platform_audio_get_voice.
TEST_F(SoundEffects, LoadRejections)
{
    make_tone("a.wav", 0.1);
    make_tone("a.ogg", 0.1);
    // An empty errors string means the call records no error; the first two rows fail on their
    // arguments alone.
    struct load_case {
        const char* function;
        std::vector<host_arg> args;
        int32_t result;
        std::string errors;
    };
    // clang-format off
    const load_case cases[] = {
        {"load_sound", {"a.wav", 2}, MIN_INT, ""},
        {"load_sound", {"a.wav", 1, -1}, MIN_INT, ""},
        {"load_sound", {"a.xyz"}, MIN_INT, "192 LOAD_SOUND a.xyz"},
        {"load_sound", {"missing.mp3"}, MIN_INT, "128 LOAD_SOUND missing.mp3"},
        {"load_pcm", {"a.doc"}, MIN_INT, "192 LOAD_PCM a.doc"},
        {"load_wav", {"missing.wav"}, MIN_INT, "128 LOAD_WAV missing.wav"},
        {"load_wav", {"a.ogg"}, 0, ""},   // the extension chooses, not the loader
    };
    // clang-format on
    for (const load_case& c : cases) {
        // Calling through host_call_args lets rows with different argument counts share this loop.
        EXPECT_EQ(host_call_args(c.function, c.args), c.result) << c.function;
        EXPECT_EQ(take_errors(), c.errors) << c.function;
    }
    // A file the engine cannot decode is error 128 too.
    write_bytes("junk.wav", std::vector<uint8_t>(100, 7));
    // A hundred bytes of 7 give the engine nothing it can decode, so the load fails as a missing
    // file does.
    EXPECT_EQ(host_call("load_wav", {"junk.wav"}), MIN_INT);
    EXPECT_EQ(take_errors(), "128 LOAD_WAV junk.wav");
    // A bad string offset is refused with a clear error.
    EXPECT_EQ(host_call("load_sound", {-12345}), MIN_INT);
    // Only the count of errors is checked here, not their text.
    EXPECT_EQ(host_errors().size(), 1u);
}

TEST_F(SoundEffects, RawPcmLoadsAsUnsignedEightBit)
{
    // At 11025 Hz, 22050 one-byte mono samples last 2 seconds, which gives snd_length 2 and
    // snd_lengthms 2000.
    std::vector<uint8_t> bytes(22050);
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = k % 2 ? 0xFF : 0x00; // full-scale square wave around 0x80
    shell("mkdir -p pcm");
    write_bytes("pcm/boom.pcm", bytes);
    // The file sits under pcm/ but is named without it, and it still loads, so load_pcm looks in
    // that folder; the arguments give loop 1 and loop count 3.
    ASSERT_EQ(host_call("load_pcm", {"boom.pcm", 1, 3}), 0);
    // clang-format off
    const std::pair<const char*, int32_t> figures[] = {
        {"snd_loop", 1}, {"snd_loopcount", 3}, {"snd_volume", 256}, {"snd_speed", 256}, {"snd_pan", 256},
        {"snd_frequency", 11025}, {"snd_length", 2}, {"snd_lengthms", 2000}, {"snd_size", 22050},
    };
    // clang-format on
    for (const auto& f : figures)
        EXPECT_EQ(host_call("sound_info", {0, constant(f.first)}), f.second) << f.first;
    // Text selectors return a string offset, which text_at reads.
    EXPECT_EQ(text_at(host_call("sound_info", {0, constant("snd_type")})), "PCM data");
    EXPECT_EQ(text_at(host_call("sound_info", {0, constant("snd_format")})), "PCM");
    EXPECT_EQ(text_at(host_call("sound_info", {0, constant("snd_name")})), "boom.pcm");
    // 0x00 and 0xFF are the extremes once the sign is flipped: the mix at
    // full volume, pan centre, swings from -1 to almost +1.
    ASSERT_EQ(host_call("sound", {0}), 0);
    ASSERT_EQ(platform_audio_capture_start("mix.wav"), 1);
    platform_audio_advance(100);
    platform_audio_capture_stop();
    const std::string stat = shell_line("sox mix.wav -n stat 2>&1 | grep 'Maximum amplitude'");
    // With the sign flipped, 0x00 becomes -128/128 = -1.0 and 0xFF becomes 127/128, about 0.992,
    // so the peak line should contain 0.99.
    EXPECT_NE(stat.find("0.99"), std::string::npos) << stat;
}

// Id 200 is out of range and slot 3 is in range but free; numeric selectors give MIN_INT for the
// first and -1 for the second, while text selectors give "(null)".
TEST_F(SoundEffects, InfoOfFreeAndBadSlots)
{
    // clang-format off
    const struct { int32_t id; const char* selector; int32_t result; const char* text; } cases[] = {
        {200, "snd_name", 0, "(null)"}, {200, "snd_volume", MIN_INT, nullptr}, {-1, "snd_type", 0, "(null)"},
        {3, "snd_format", 0, "(null)"}, {3, "snd_length", -1, nullptr}, {3, "snd_loop", -1, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        int32_t got = host_call("sound_info", {c.id, constant(c.selector)});
        if (c.text) {
            EXPECT_EQ(text_at(got), c.text) << c.id << " " << c.selector;
        } else {
            EXPECT_EQ(got, c.result) << c.id << " " << c.selector;
        }
    }
    // Raw selector numbers that are not among the named ones still give -1 on free slot 3.
    EXPECT_EQ(host_call("sound_info", {3, 13}), -1);
    EXPECT_EQ(host_call("sound_info", {3, 0}), -1);
}

TEST_F(SoundEffects, SetAttrib)
{
    make_tone("a.wav", 0.5);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("sound", {0}), 0);
    // Attributes 1 to 5 are loop, loop count, volume, speed and pan, as the figure read back in
    // each row shows; stored is that figure's value after the call.
    struct attrib_case {
        int32_t id, attribute, value, apply, result;
        const char* figure;
        int32_t stored;
    };
    // clang-format off
    const attrib_case cases[] = {
        {0, 3, 300, 0, 1, "snd_volume", 256},
        {0, 3, 100, 1, 1, "snd_volume", 100},
        {0, 4, 2000, 0, 1, "snd_speed", 1024},
        {0, 5, -4, 1, 1, "snd_pan", 0},
        {0, 1, 1, 1, 1, "snd_loop", 1},
        {0, 1, 2, 0, MIN_INT, "snd_loop", 1},
        {0, 2, -1, 0, MIN_INT, "snd_loopcount", 0},
        {0, 2, 5, 0, 1, "snd_loopcount", 5},
        {0, 6, 1, 0, MIN_INT, nullptr, 0},
        {0, 3, 1, 2, MIN_INT, nullptr, 0},
        {128, 3, 1, 0, MIN_INT, nullptr, 0},
        {7, 3, 1, 0, 0, nullptr, 0},
    };
    // clang-format on
    for (const attrib_case& c : cases) {
        // Out-of-range values clamp (volume 300 to 256, speed 2000 to 1024, pan -4 to 0). Bad
        // values, attributes, apply flags and ids return MIN_INT. Free slot 7 returns 0.
        EXPECT_EQ(host_call("sound_set_attrib", {c.id, c.attribute, c.value, c.apply}), c.result)
            << c.attribute << " " << c.value;
        if (c.figure) {
            EXPECT_EQ(host_call("sound_info", {0, constant(c.figure)}), c.stored) << c.figure;
        }
    }
    // Applied to the playing channel: volume 100 and pan 0 (hard left).
    platform_audio_voice voice;
    // Channel 0 has been playing since the sound call above, and only rows with apply 1 reach it,
    // so it ends with volume 100 and pan 0.
    ASSERT_TRUE(platform_audio_get_voice(0, &voice));
    EXPECT_FLOAT_EQ(voice.volume, 100.0f / 256.0f);
    // Pan maps from 0 to 512 onto -1 to +1 as (pan - 256) / 256, so 0 gives -1.0.
    EXPECT_FLOAT_EQ(voice.pan, -1.0f);
    EXPECT_EQ(voice.looping, 1);
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_pan")}), 0);
}

// With apply 1 every active sound channel follows, whatever it plays, each
// at its own sample's frequency.
TEST_F(SoundEffects, SetAttribAppliedReachesEveryChannel)
{
    // The two sample rates make each channel's frequency follow its own sample when the speed is
    // doubled.
    make_tone("a.wav", 2.0, 22050);
    make_tone("b.wav", 2.0, 11025);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    ASSERT_EQ(host_call("load_sound", {"b.wav"}), 1);
    ASSERT_EQ(host_call("sound", {0}), 0);
    ASSERT_EQ(host_call("sound", {1}), 1);
    ASSERT_EQ(host_call("sound_set_attrib", {0, constant("snd_attrib_speed"), 512, 1}), 1);
    ASSERT_EQ(host_call("sound_set_attrib", {0, constant("snd_attrib_pan"), 128, 1}), 1);
    // Speed 512 doubles the rate: 22050 becomes 44100 and 11025 becomes 22050. Pan 128 gives (128
    // - 256) / 256 = -0.5.
    const float frequencies[2] = {44100.0f, 22050.0f};
    for (int32_t c = 0; c < 2; ++c) {
        platform_audio_voice voice;
        ASSERT_TRUE(platform_audio_get_voice(c, &voice));
        EXPECT_FLOAT_EQ(voice.frequency, frequencies[c]) << c;
        EXPECT_FLOAT_EQ(voice.pan, -0.5f) << c;
        EXPECT_EQ(host_call("channel_info", {constant("channel_sound"), c, constant("chn_sound_speed")}), 512);
    }
    // The slot's frequency stays the sample's own.
    EXPECT_EQ(host_call("sound_info", {0, constant("snd_frequency")}), 22050);
}

TEST_F(SoundEffects, PlayArguments)
{
    make_tone("a.wav", 2.0, 22050);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    // With apply 0 these set only the slot's defaults: volume 200, speed 128 and pan 384, used
    // below by the one-argument play.
    ASSERT_EQ(host_call("sound_set_attrib", {0, 3, 200, 0}), 1);
    ASSERT_EQ(host_call("sound_set_attrib", {0, 4, 128, 0}), 1);
    ASSERT_EQ(host_call("sound_set_attrib", {0, 5, 384, 0}), 1);
    // One argument: the slot's volume, speed and pan.
    ASSERT_EQ(host_call("play_sound", {0}), 0);
    platform_audio_voice voice;
    ASSERT_TRUE(platform_audio_get_voice(0, &voice));
    EXPECT_FLOAT_EQ(voice.volume, 200.0f / 256.0f);
    // Speed 128 halves 22050 to 11025, and pan 384 gives (384 - 256) / 256 = 0.5.
    EXPECT_FLOAT_EQ(voice.frequency, 11025.0f);
    EXPECT_FLOAT_EQ(voice.pan, 0.5f);
    EXPECT_STREQ(voice.group, "Sound Group");
    EXPECT_EQ(host_call("channel_info", {1, 0, constant("chn_sound_pan")}), 384);
    // Entry 0 of the module's channel global reads 1 once that channel is playing.
    EXPECT_EQ(channel_mark(0), 1);
    // Speed 0 plays at speed 8; volume is clamped.
    ASSERT_EQ(host_call("sound", {0, 999, 0}), 1);
    ASSERT_TRUE(platform_audio_get_voice(1, &voice));
    // 22050 x 8 / 256 = 689.06, which is truncated to 689.
    EXPECT_FLOAT_EQ(voice.frequency, 689.0f); // 22050 x 8 / 256, in whole hertz
    EXPECT_FLOAT_EQ(voice.volume, 1.0f);
    EXPECT_EQ(host_call("channel_info", {1, 1, constant("chn_sound_speed")}), 8);
    // Loop and loop count given; 0 means forever.
    ASSERT_EQ(host_call("sound", {0, 256, 256, 1, 0}), 2);
    ASSERT_TRUE(platform_audio_get_voice(2, &voice));
    EXPECT_EQ(voice.looping, 1);
    // A loop count of 0 shows on the voice as -1 loops left.
    EXPECT_EQ(voice.loops_left, -1);
    EXPECT_EQ(host_call("channel_info", {1, 2, constant("chn_sound_loop")}), 1);
    // Rejections.
    // clang-format off
    const std::vector<std::vector<host_arg>> rejected = {
        {128}, {-1}, {0, 256, 256, 2}, {0, 256, 256, 1, -2}, {0, 0}, {0, 256, 256, 0, 0, 0},
    };
    // clang-format on
    for (const auto& args : rejected)
        EXPECT_EQ(host_call_args("sound", args), MIN_INT) << args.size();
    // The three plays above fill channels 0 to 2, and no rejected call starts a channel.
    EXPECT_EQ(host_call("sounds_playing"), 3);
    EXPECT_EQ(host_call("channels_playing"), 3);
}

TEST_F(SoundEffects, ReservedChannels)
{
    make_tone("a.wav", 1.0);
    ASSERT_EQ(host_call("load_sound", {"a.wav"}), 0);
    // There are 64 channels, so 65 is refused, as is a negative count.
    EXPECT_EQ(host_call("reserve_sound_channels", {65}), MIN_INT);
    EXPECT_EQ(host_call("reserve_sound_channels", {-1}), MIN_INT);
    // After reserving 4, automatic picks start at channel 4; channels 0 to 3 are reached only by
    // naming one.
    ASSERT_EQ(host_call("reserve_sound_channels", {4}), 1);
    EXPECT_EQ(host_call("sound", {0}), 4);
    EXPECT_EQ(host_call("sound", {0}), 5);
    // The two-argument form names a channel: 4 is already playing, so the call fails, while 2 is
    // free.
    EXPECT_EQ(host_call("sound", {0, 4}), MIN_INT);
    EXPECT_EQ(host_call("sound", {0, 2}), 2);
    EXPECT_EQ(host_call("sound", {0, 2}), MIN_INT) << "taken";
    // The sixth argument also names a channel, here reserved channel 3.
    EXPECT_EQ(host_call("sound", {0, 200, 256, 0, 0, 3}), 3);
    // The free channels past the reserved ones run out.
    for (int32_t k = 6; k < 64; ++k)
        ASSERT_EQ(host_call("sound", {0}), k);
    // Automatic picks go up to channel 63, and the next one finds no free channel.
    EXPECT_EQ(host_call("sound", {0}), MIN_INT);
}

TEST_F(SoundEffects, UnloadStopsItsChannelsOnly)
{
    make_tone("a.wav", 1.0);
    make_tone("b.wav", 1.0);
    make_tone("c.wav", 1.0);
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        ASSERT_GE(host_call("load_sound", {name}), 0);
    ASSERT_EQ(host_call("sound", {0}), 0);
    ASSERT_EQ(host_call("sound", {1}), 1);
    ASSERT_EQ(host_call("sound", {0}), 2);
    // Unloading slot 0 stops channels 0 and 2, which play it, and leaves channel 1, which plays
    // slot 1.
    EXPECT_EQ(host_call("unload_wav", {0}), 1);
    EXPECT_EQ(host_call("sounds_playing"), 1);
    EXPECT_EQ(host_call("get_sound_id", {1}), 1);
    // A stopped channel reports sound id -1.
    EXPECT_EQ(host_call("get_sound_id", {0}), -1);
    // A free slot unloads with result 0 and no error.
    EXPECT_EQ(host_call("unload_pcm", {0}), 0) << "already free";
    EXPECT_EQ(host_call("unload_sound", {128}), MIN_INT);
    EXPECT_EQ(host_call("unload_sound", {-2}), MIN_INT);
    // -1 unloads every loaded slot and returns how many there were: here 2, since slot 0 is
    // already free.
    EXPECT_EQ(host_call("unload_sound", {-1}), 2);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_snds_loaded")}), 0);
    EXPECT_EQ(host_call("sounds_playing"), 0);
    EXPECT_EQ(platform_audio_live_sounds(), 0);
    // All three at once.
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        ASSERT_GE(host_call("load_sound", {name}), 0);
    EXPECT_EQ(host_call("unload_sound", {-1}), 3);
}

TEST_F(SoundEffects, SlotsRunOut)
{
    make_tone("a.wav", 0.05);
    for (int32_t k = 0; k < 128; ++k)
        ASSERT_EQ(host_call("load_sound", {"a.wav"}), k);
    // A full table fails with MIN_INT and, unlike a file failure, records no error.
    EXPECT_EQ(host_call("load_sound", {"a.wav"}), MIN_INT);
    EXPECT_TRUE(take_errors().empty());
    ASSERT_EQ(host_call("unload_sound", {77}), 1);
    // Freeing slot 77 makes it the lowest free slot, so the next load gets it.
    EXPECT_EQ(host_call("load_sound", {"a.wav"}), 77);
}

TEST_F(SoundEffects, LoaderNameStaysAfterAFailedLoadWav)
{
    make_tone("a.wav", 0.05);
    EXPECT_EQ(host_call("load_wav", {"nothing.wav"}), MIN_INT);
    EXPECT_EQ(host_call("load_sound", {"nothing.wav"}), MIN_INT);
    // After a failed load_wav, a failing load_sound also reports LOAD_WAV.
    EXPECT_EQ(take_errors(), "128 LOAD_WAV nothing.wav; 128 LOAD_WAV nothing.wav");
    // A successful load_sound brings its own name back into later error reports.
    EXPECT_EQ(host_call("load_sound", {"a.wav"}), 0);
    EXPECT_EQ(host_call("load_sound", {"nothing.wav"}), MIN_INT);
    EXPECT_EQ(take_errors(), "128 LOAD_SOUND nothing.wav");
}

} // namespace
