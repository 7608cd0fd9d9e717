// MIDI files: channels and lengths against a Python reading and timidity,
// the synthesizer's output, the loader's errors and a missing sound font.
#include "media_host.h"

namespace {

// Fixture for the MIDI tests. info returns midi_info's raw figure for a slot, so the -1 and
// MIN_INT answers the tests expect pass through unchanged.
struct Midi : MediaHost {
    int32_t info(int32_t slot, const char* selector) { return host_call("midi_info", {slot, constant(selector)}); }
    void TearDown() override
    {
        // This runs even when a test fails before its own unsetenv, so the missing-font setting in
        // LoaderErrorsAndSlots cannot reach a later test.
        unsetenv("TRV_SOUNDFONT");
        MediaHost::TearDown();
    }
};

TEST_F(Midi, ChannelsAndLengthMatchOtherReaders)
{
    // make_midi.py writes the test file. The quote right after the script name closes the one that
    // script() opens before the script path.
    script("make_midi.py' made.mid");
    // The first load into an empty table takes slot 0, which the info calls below read.
    ASSERT_EQ(host_call("load_midi", {"made.mid"}), 0);
    // The channel count must equal what make_midi.py --channels prints for the same file.
    EXPECT_EQ(info(0, "mid_channels"),
              atoi(shell_line("/usr/bin/python3 '" TRV_SOUND_SCRIPTS "/make_midi.py' --channels made.mid").c_str()));
    // timidity renders a tail after the last note: its silence is cut.
    shell("timidity -x 'soundfont /usr/share/sounds/sf2/TimGM6mb.sf2' -Ow -o rendered.wav made.mid >/dev/null 2>&1");
    // Reversing, dropping the start until sound above 0.1% lasts 0.01 s, then reversing back trims
    // only the trailing silence.
    shell("sox rendered.wav cut.wav reverse silence 1 0.01 0.1% reverse");
    // Against the trimmed render, a one-second window is allowed. The exact figure is pinned on
    // the next line.
    EXPECT_NEAR(info(0, "mid_lengthms"), number("soxi -D cut.wav") * 1000.0, 1000.0);
    EXPECT_EQ(info(0, "mid_lengthms"), 3000);
    // mid_length is the whole seconds of mid_lengthms: 3000 ms gives 3.
    EXPECT_EQ(info(0, "mid_length"), 3);
    EXPECT_EQ(info(0, "mid_frequency"), 44100);
    // A raw selector number, outside the named ones, is answered with -1.
    EXPECT_EQ(host_call("midi_info", {0, 12}), -1);
    // mid_name gives a text handle, which text_at reads back as the name passed to load_midi.
    EXPECT_EQ(text_at(info(0, "mid_name")), "made.mid");
    // This part runs only when the game packages were fetched. Otherwise it is passed over, and
    // the checks on made.mid above still count.
    if (take_game_file("coconut_run2.mid")) {
        // The file goes to slot 1, because made.mid still holds slot 0.
        ASSERT_EQ(host_call("load_midi", {"coconut_run2.mid"}), 1);
        EXPECT_EQ(info(1, "mid_channels"),
                  atoi(shell_line("/usr/bin/python3 '" TRV_SOUND_SCRIPTS "/make_midi.py' --channels coconut_run2.mid")
                           .c_str()));
        // mido reads the length directly, as a second reader beside the channel script.
        const double seconds = number(
            "/usr/bin/python3 -c \"import mido; "
            "print(mido.MidiFile('coconut_run2.mid').length)\"");
        EXPECT_NEAR(info(1, "mid_lengthms"), seconds * 1000.0, 1000.0);
    }
}

TEST_F(Midi, SynthesizerPlaysAndChannelVolumesSilence)
{
    script("make_midi.py' made.mid");
    ASSERT_EQ(host_call("load_midi", {"made.mid"}), 0);
    // midi returns the channel the play took. The first play gets channel 0.
    ASSERT_EQ(host_call("midi", {0}), 0);
    // Capture writes the mixed output to the file until stop, while play_for advances the audio
    // frames in between.
    ASSERT_EQ(platform_audio_capture_start("open.wav"), 1);
    play_for(800);
    platform_audio_capture_stop();
    const double open = rms_of("open.wav");
    // The synthesizer's open output must rise above 0.002 RMS.
    EXPECT_GT(open, 0.002);
    // Every channel of the file is set to volume 0, and each call returns 1.
    const int32_t channels = info(0, "mid_channels");
    for (int32_t c = 0; c < channels; ++c)
        EXPECT_EQ(host_call("set_midi_channelvolume", {0, c, 0}), 1);
    // Reading channel 0 back shows that the zero was stored.
    EXPECT_EQ(host_call("get_midi_channelvolume", {0, 0}), 0);
    ASSERT_EQ(host_call("midi", {0}), 0);
    ASSERT_EQ(platform_audio_capture_start("silent.wav"), 1);
    play_for(800);
    platform_audio_capture_stop();
    // Silence here means less than a fiftieth of the open level. For example, an open level of
    // 0.02 allows up to 0.0004.
    EXPECT_LT(rms_of("silent.wav"), open / 50.0);
    // channels is one past the last channel index, so it is refused with MIN_INT.
    EXPECT_EQ(host_call("mute_midichannel", {0, channels}), MIN_INT);
    EXPECT_EQ(host_call("mute_midichannel", {0, 0}), 1);
    EXPECT_EQ(host_call("is_muted_midichannel", {0, 0}), 1);
}

// A held organ note on channel 0: a mute, an unmute or a volume change
// reaches it from the first block mixed after the call.
TEST_F(Midi, ChannelVolumesReachTheSoundingNote)
{
    script("make_midi.py' --held held.mid");
    ASSERT_EQ(host_call("load_midi", {"held.mid"}), 0);
    ASSERT_EQ(host_call("midi", {0}), 0);
    ASSERT_EQ(platform_audio_capture_start("open.wav"), 1);
    // The note sounds for 200 ms before the steps begin, and it must reach 0.01 RMS.
    play_for(200);
    platform_audio_capture_stop();
    const double open = rms_of("open.wav");
    ASSERT_GT(open, 0.01);
    struct step {
        const char* call;
        std::vector<host_arg> args;
        double level; // of the held note's level at full volume
    };
    // clang-format off
    const step steps[] = {
        {"mute_midichannel", {0, 0}, 0.0},
        {"unmute_midichannel", {0, 0}, 1.0},
        {"set_midi_channelvolume", {0, 0, 128}, 0.5},
        {"set_midi_channelvolume", {0, 0, 0}, 0.0},
        {"set_midi_channelvolume", {0, 0, 256}, 1.0},
    };
    // clang-format on
    double full = 0.0; // measured once the note sounds again, past its attack
    // The steps run in order on the same sounding note. Each one makes its call, captures 300 ms
    // and measures it.
    for (const step& c : steps) {
        // The last argument, the channel for mute and unmute or the volume for the setters, labels
        // any failure.
        const std::string what = std::string(c.call) + " " + std::to_string(c.args.back().value);
        EXPECT_EQ(host_call_args(c.call, c.args), 1) << what;
        ASSERT_EQ(platform_audio_capture_start("step.wav"), 1);
        play_for(300);
        platform_audio_capture_stop();
        // A zero level must be exact silence: the peak sample, not only the RMS, must be 0.
        if (c.level == 0.0) {
            EXPECT_EQ(peak_of("step.wav"), 0.0) << what;
            continue;
        }
        const double level = rms_of("step.wav");
        // The unmute is the first nonzero step, so its level becomes full. After that, volume 128
        // must give about 0.5 of full and volume 256 about 1.0, each within 0.05.
        if (full == 0.0) {
            full = level;
            // full must be more than half the opening level, which shows the unmute restored the
            // note.
            EXPECT_GT(full, open / 2) << what;
        }
        EXPECT_NEAR(level / full, c.level, 0.05) << what;
    }
}

TEST_F(Midi, LoaderErrorsAndSlots)
{
    script("make_midi.py' made.mid");
    // A tracker module saved under a .mod name, which the MIDI loader must refuse.
    script("make_xm.py' made.mod");
    // A twelve-byte file that the loader must refuse as junk.
    write_bytes("junk.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 9});
    struct load_case {
        const char* file;
        int32_t result;
        std::string errors;
    };
    // clang-format off
    const load_case cases[] = {
        {"made.mod", MIN_INT, "184 LOAD_MIDI made.mod"},
        {"missing.mid", MIN_INT, "188 LOAD_MIDI missing.mid"},
        {"junk.mid", MIN_INT, "167 LOAD_MIDI junk.mid"},
        {"made.mid", 0, ""},
    };
    // clang-format on
    for (const load_case& c : cases) {
        // Each refused load returns MIN_INT and takes no slot, so made.mid, loaded last, still
        // lands in slot 0.
        EXPECT_EQ(host_call("load_midi", {c.file}), c.result) << c.file;
        // take_errors returns the error lines gathered since the last take, so each case sees only
        // its own error line.
        EXPECT_EQ(take_errors(), c.errors) << c.file;
    }
    // Without a sound font a MIDI file is refused, never played as silence.
    setenv("TRV_SOUNDFONT", "/nonexistent/font.sf2", 1);
    // With TRV_SOUNDFONT naming a missing file, the load fails with the same code that the junk
    // file gets.
    EXPECT_EQ(host_call("load_midi", {"made.mid"}), MIN_INT);
    EXPECT_EQ(take_errors(), "167 LOAD_MIDI made.mid");
    unsetenv("TRV_SOUNDFONT");
    // This load goes to slot 1, because made.mid holds slot 0 from the case table.
    EXPECT_EQ(host_call("load_midi", {"made.mid"}), 1);
    // Slot 5 holds nothing, so playing it gives -1.
    EXPECT_EQ(host_call("midi", {5}), -1);
    // Slot 128 is refused outright with MIN_INT.
    EXPECT_EQ(host_call("play_midi", {128}), MIN_INT);
    // Slot -1 unloads every loaded MIDI file and returns how many there were, here 2.
    EXPECT_EQ(host_call("unload_midi", {-1}), 2);
    EXPECT_EQ(host_call("audiolib_info", {constant("audlib_mids_loaded")}), 0);
}

} // namespace
