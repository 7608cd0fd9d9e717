// Samples decoded by the engine checked against sox on fixtures made here:
// lengths against soxi, and the mix of one sample against the signal sox
// makes of it.
#include "sound_host.h"

namespace {

struct SoundDecoding : SoundHost {
    static double number(const std::string& command) { return atof(shell_line(command).c_str()); }

    // RMS amplitude of one channel of a file (1 left, 2 right), as sox measures it.
    static double rms_of(const std::string& file, int channel)
    {
        return number("sox '" + file + "' -n remix " + std::to_string(channel) +
                      " stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'");
    }
};

TEST_F(SoundDecoding, LengthsMatchSoxi)
{
    make_tone("tone.wav", 1.3);
    shell("sox -q tone.wav tone.ogg");
    shell("lame --quiet tone.wav tone.mp3");
    shell("twolame --quiet tone.wav tone.mp2");
    shell("sox -q tone.wav -b 8 tone8.wav");
    struct format_case {
        const char* file;
        const char* type;
        int32_t bytes_per_frame;
        int32_t tolerance; // frames
    };
    // MPEG frames carry the encoder's delay and padding, which decoders
    // trim or keep differently: up to three frames of 1152 samples apart.
    // clang-format off
    const format_case cases[] = {
        {"tone.wav", "Microsoft WAV", 2, 0}, {"tone8.wav", "Microsoft WAV", 1, 0}, {"tone.ogg", "Ogg vorbis", 2, 0},
        {"tone.mp3", "MPEG Layer 3", 2, 3456}, {"tone.mp2", "MPEG Layer 2", 2, 3456},
    };
    // clang-format on
    int32_t slot = 0;
    for (const format_case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(host_call("load_sound", {c.file}), slot);
        const double samples = number(std::string("soxi -s ") + c.file);
        const double rate = number(std::string("soxi -r ") + c.file);
        const int32_t bytes = host_call("sound_info", {slot, constant("snd_size")});
        EXPECT_NEAR(bytes / c.bytes_per_frame, samples, c.tolerance);
        EXPECT_NEAR(host_call("sound_info", {slot, constant("snd_lengthms")}), samples * 1000.0 / rate,
                    1.0 + c.tolerance * 1000.0 / rate);
        EXPECT_EQ(host_call("sound_info", {slot, constant("snd_frequency")}), (int32_t)rate);
        EXPECT_EQ(host_call("sound_info", {slot, constant("snd_length")}), 1);
        EXPECT_EQ(text_at(host_call("sound_info", {slot, constant("snd_type")})), c.type);
        ++slot;
    }
}

TEST_F(SoundDecoding, MixOfOneSampleMatchesSox)
{
    make_tone("tone.wav", 1.0);
    shell("sox -q tone.wav half.wav vol 0.5");
    ASSERT_EQ(host_call("load_sound", {"tone.wav"}), 0);
    struct mix_case {
        int32_t pan;
        double left, right; // expected signal on each side, as a share of half.wav
    };
    // clang-format off
    const mix_case cases[] = {{256, 1.0, 1.0}, {0, 1.0, 0.0}, {512, 0.0, 1.0}, {384, 0.5, 1.0}};
    // clang-format on
    const double expected = rms_of("half.wav", 1);
    ASSERT_GT(expected, 0.17);
    for (const mix_case& c : cases) {
        SCOPED_TRACE(c.pan);
        ASSERT_EQ(host_call("sound_set_attrib", {0, constant("snd_attrib_pan"), c.pan, 0}), 1);
        ASSERT_EQ(platform_audio_capture_start("mix.wav"), 1);
        ASSERT_EQ(host_call("sound", {0, 128, 256}), 0);
        platform_audio_advance(1000.0);
        platform_audio_capture_stop();
        // Within half a percent of the RMS (16-bit rounding on both sides).
        EXPECT_NEAR(rms_of("mix.wav", 1), expected * c.left, 0.005 * expected + 1e-4);
        EXPECT_NEAR(rms_of("mix.wav", 2), expected * c.right, 0.005 * expected + 1e-4);
        EXPECT_DOUBLE_EQ(number("soxi -D mix.wav"), number("soxi -D half.wav"));
        host_run_frames(1);
        EXPECT_EQ(host_call("sounds_playing"), 0) << "the sample played to its end";
    }
}

TEST_F(SoundDecoding, ResamplingKeepsPitchAndLength)
{
    // 11025 Hz source played at its own frequency on a 44100 Hz output: the
    // mix lasts as long as the source and keeps its 440 Hz.
    make_tone("low.wav", 1.0, 11025);
    ASSERT_EQ(host_call("load_sound", {"low.wav"}), 0);
    ASSERT_EQ(platform_audio_capture_start("mix.wav"), 1);
    ASSERT_EQ(host_call("sound", {0}), 0);
    platform_audio_advance(1200.0);
    platform_audio_capture_stop();
    const double trimmed = number(
        "sox mix.wav -n silence 1 0.001 1% reverse silence 1 0.001 1% reverse stat 2>&1 | "
        "sed -n 's/^Length (seconds): *//p'");
    EXPECT_NEAR(trimmed, 1.0, 0.002);
    const double frequency = number(
        "sox mix.wav -n remix 1 trim 0 0.9 stat 2>&1 | "
        "sed -n 's/^Rough *frequency: *//p'");
    EXPECT_NEAR(frequency, 440.0, 5.0);
}

} // namespace
