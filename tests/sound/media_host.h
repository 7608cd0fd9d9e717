// The sound module with the files songs, music and MIDI tests play: game
// music fetched once from Debian packages (tests that need it skip when it
// cannot be had), files the scripts in data/ write, and captures measured
// with sox.
#pragma once

#include "sound_host.h"

class MediaHost : public SoundHost {
protected:
    static double number(const std::string& command) { return atof(shell_line(command).c_str()); }

    // A figure sox's stat gives of a file's first channel, by its label.
    static double stat_of(const std::string& file, const std::string& label)
    {
        return number("sox '" + file + "' -n remix 1 stat 2>&1 | sed -n 's/^" + label + ": *//p'");
    }
    static double rms_of(const std::string& file) { return stat_of(file, "RMS *amplitude"); }
    // The largest absolute sample.
    static double peak_of(const std::string& file) { return stat_of(file, "Maximum amplitude"); }

    // The game music folder, or "" when the packages cannot be had.
    static std::string game_music()
    {
        static int fetched = -1;
        const std::string folder = TRV_SOUND_DATA_DIR;
        if (fetched < 0)
            fetched = system(("sh '" TRV_SOUND_SCRIPTS "/fetch_game_music.sh' '" + folder + "'").c_str()) == 0;
        return fetched ? folder : "";
    }

    // Copies a fetched file into the test folder; false (and a skip) when
    // the game music is missing.
    bool take_game_file(const char* name)
    {
        const std::string folder = game_music();
        if (folder.empty())
            return false;
        shell("cp '" + folder + "/" + name + "' .");
        return true;
    }

    static void script(const std::string& arguments) { shell("/usr/bin/python3 '" TRV_SOUND_SCRIPTS "/" + arguments); }

    // Sets audio_setup members and applies them.
    void apply_setup(std::initializer_list<std::pair<const char*, int32_t>> members)
    {
        for (const auto& m : members)
            audio_setup(m.first) = m.second;
        host_call("refresh_audio_setup", {0});
        platform_clear_call_log();
    }

    // Runs frames of audio (one update each) for ms milliseconds.
    static void play_for(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 17)
            frame_after(17);
    }
};

#define SKIP_WITHOUT_GAME_MUSIC(ok) \
    if (!(ok))                      \
    GTEST_SKIP() << "game music packages could not be fetched"
