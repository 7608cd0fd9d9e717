// The sound module in the stand-in host after the process-control module, on
// the headless audio engine, in a fresh working folder. Fades run on a tick
// count the test moves; fixtures are made with sox in the folder.
#pragma once

#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio_control.h"
#include "host/host_fixture.h"
#include "platform.h"
#include "support/scratch_folder.h"

class SoundHost : public HostTest {
protected:
    scratch_folder scratch;
    static inline uint32_t ticks = 0;

    static uint32_t test_ticks(void) { return ticks; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(scratch.enter("trv-sound"));
        platform_reset();
        platform_audio_reset();
        ticks = 1000;
        platform_set_tick_source(test_ticks);
        before_start();
        ASSERT_TRUE(host_start({"stdmain", "sound"}));
        platform_clear_call_log();
    }

    void TearDown() override
    {
        HostTest::TearDown();
        platform_audio_capture_stop();
        platform_reset();
        platform_audio_reset();
        scratch.leave();
    }

    virtual void before_start() {}

    void restart()
    {
        host_stop();
        ASSERT_TRUE(host_start({"stdmain", "sound"}));
        platform_clear_call_log();
    }

    static int32_t constant(const char* name)
    {
        int32_t value = 0;
        EXPECT_TRUE(host_constant(name, &value)) << name;
        return value;
    }

    static int32_t& audio_setup(const char* member)
    {
        return *host_mem(host_global_offset((std::string("audio_setup.") + member).c_str()));
    }
    static int32_t& setup(const char* member)
    {
        return *host_mem(host_global_offset((std::string("setup.") + member).c_str()));
    }
    static int32_t& channel_mark(int32_t index) { return *host_mem(host_global_offset("channel") + index); }

    // Runs a shell command in the test folder; fails the test when it fails.
    static void shell(const std::string& command) { ASSERT_EQ(system(command.c_str()), 0) << command; }

    // The first line a command prints.
    static std::string shell_line(const std::string& command)
    {
        std::string line;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return line;
        for (int c = fgetc(pipe); c != EOF && c != '\n'; c = fgetc(pipe))
            line.push_back((char)c);
        pclose(pipe);
        return line;
    }

    // A 16-bit mono sine of seconds at rate into path (any format sox writes).
    static void make_tone(const std::string& path, double seconds, int32_t rate = 44100, const char* extra = "")
    {
        shell("sox -q -n -r " + std::to_string(rate) + " -c 1 -b 16 " + extra + " '" + path + "' synth " +
              std::to_string(seconds) + " sine 440 vol 0.5");
    }

    static void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }

    static std::string group_parent(const char* name)
    {
        char parent[64] = "";
        float volume = 0.f;
        int32_t paused = 0;
        if (!platform_audio_group(name, &volume, &paused, parent, sizeof parent))
            return "(none)";
        return parent;
    }
    static float group_volume(const char* name)
    {
        float volume = -1.f;
        platform_audio_group(name, &volume, nullptr, nullptr, 0);
        return volume;
    }

    // The call-log lines that start with "audio " + call.
    static std::vector<std::string> calls(const std::string& call)
    {
        std::vector<std::string> lines;
        std::string log = platform_call_log(), line, want = "audio " + call;
        for (char c : log) {
            if (c != '\n') {
                line += c;
                continue;
            }
            if (line.compare(0, want.size(), want) == 0)
                lines.push_back(line);
            line.clear();
        }
        return lines;
    }

    // The run-time errors recorded since the last take, as "code NAME file".
    static std::string take_errors()
    {
        std::string text;
        for (const host_error& e : host_errors())
            text += (text.empty() ? "" : "; ") + std::to_string(e.code) + " " + e.function + " " + e.file_name;
        host_errors().clear();
        return text;
    }

    static std::string text_at(int32_t offset) { return host_text(offset); }

    // Moves the fade clock and runs one frame.
    static void frame_after(uint32_t ms)
    {
        ticks += ms;
        host_run_frames(1);
    }
};
