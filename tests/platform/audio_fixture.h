// The audio engine on its own for a test: a fresh folder to work in, a
// system made and initialised with four voices, and shell helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "audio_api.h"
#include "audio_control.h"
#include "platform.h"
#include "support/scratch_folder.h"

// Each test works in a fresh scratch folder, starts from reset platform and audio state, and gets
// a system at 44100 Hz PCM16 initialised with four voices. A test that releases sys itself sets it
// to null so that TearDown skips the release.
struct AudioEngine : ::testing::Test {
    scratch_folder scratch;
    audio_system* sys = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(scratch.enter("trv-audio"));
        // Both resets run before create, so state steered by an earlier test does not carry over
        // into this one.
        platform_reset();
        platform_audio_reset();
        ASSERT_EQ(audio_system_create(&sys), AUDIO_OK);
        ASSERT_EQ(audio_system_set_software_format(sys, 44100, AUDIO_FORMAT_PCM16, 0, 0, 1), AUDIO_OK);
        ASSERT_EQ(audio_system_init(sys, 4, 0, nullptr), AUDIO_OK);
    }
    void TearDown() override
    {
        if (sys) {
            EXPECT_EQ(audio_system_release(sys), AUDIO_OK);
        }
        platform_reset();
        platform_audio_reset();
        scratch.leave();
    }
    // A nonzero exit status fails the test and reports the command. An ASSERT returns only from
    // shell itself, so the calling test carries on.
    static void shell(const std::string& command) { ASSERT_EQ(system(command.c_str()), 0) << command; }
    // Reads only the first line of the command's output and parses it with atof. A failed popen,
    // empty output or text that is not a number all give 0.0.
    static double number(const std::string& command)
    {
        std::string line;
        FILE* pipe = popen(command.c_str(), "r");
        for (int c = pipe ? fgetc(pipe) : EOF; c != EOF && c != '\n'; c = fgetc(pipe))
            line.push_back((char)c);
        if (pipe)
            pclose(pipe);
        return atof(line.c_str());
    }
    // Writes a 440 Hz sine at half volume, mono 16-bit at 44100 Hz, of the given length, then
    // loads it. Returns null, with a nonfatal failure, if loading fails.
    audio_sound* tone(const char* file, double seconds)
    {
        shell("sox -q -n -r 44100 -c 1 -b 16 " + std::string(file) + " synth " + std::to_string(seconds) +
              " sine 440 vol 0.5");
        audio_sound* s = nullptr;
        EXPECT_EQ(audio_system_create_sound(sys, file, AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK);
        return s;
    }
};
