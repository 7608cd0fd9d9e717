// The audio engine's shared state: the engine record and its lock, the
// liveness of handles, and the logged, fault-injectable entry of a call.
#include <stdarg.h>
#include <stdio.h>

#include <algorithm>

#include "platform/audio/audio_internal.h"

// Starts with no system, driver count 1, emulation off, no CD drive list and a 1000/60 ms update
// step, the same values platform_audio_reset restores.
audio_engine_state audio_engine = {nullptr, {}, AUDIO_ENGINE_VERSION, 1, false, {}, false, 1000.0 / 60.0};

std::recursive_mutex& audio_mutex(void)
{
    // Built on first call, so every caller shares one mutex whatever order statics start in. It is
    // recursive so a thread holding it can enter another locked call.
    static std::recursive_mutex mutex;
    return mutex;
}

std::string audio_format_args(const char* format, ...)
{
    // vsnprintf cuts longer text to 511 characters plus the terminator.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

bool audio_enter(const char* call, const std::string& details, int32_t* result)
{
    std::string line = std::string("audio ") + call;
    if (!details.empty())
        line += " " + details;
    platform_log_call(line.c_str());
    // True when a result has been injected for this call name; the caller then returns *result
    // instead of doing the work.
    return platform_injected_result(call, result) != 0;
}

bool audio_group_live(const audio_group* g)
{
    if (g == nullptr || audio_engine.system == nullptr)
        return false;
    const std::vector<audio_group*>& groups = audio_engine.system->groups;
    // A group counts as live only while it sits in the current system's list, so a released
    // group's pointer fails here.
    return std::find(groups.begin(), groups.end(), g) != groups.end();
}

bool audio_sound_live(const audio_sound* s)
{
    return s != nullptr &&
           std::find(audio_engine.sounds.begin(), audio_engine.sounds.end(), s) != audio_engine.sounds.end();
}
