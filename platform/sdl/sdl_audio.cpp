// Sound output of the SDL backend: an SDL audio device at the rate and
// format the engine was set up with, whose callback pulls the engine's mix.
#include <SDL.h>
#include <math.h>

#include <string>
#include <vector>

#include "platform/audio/audio_api.h"
#include "platform/audio/audio_internal.h"
#include "platform/audio/audio_mixer.h"
#include "platform/sdl/sdl_internal.h"

namespace {
struct sdl_audio_state {
    bool started = false; // the audio subsystem is up
    SDL_AudioDeviceID device = 0;
    SDL_AudioFormat format = AUDIO_S16SYS;
    std::vector<float> mix; // the callback's buffer, sized at open
    std::string name;
};
sdl_audio_state out;

bool start_audio()
{
    if (!out.started)
        out.started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return out.started;
}

// The engine's output formats as SDL formats; SDL has no 24-bit samples, so
// those go out in 32 bits.
SDL_AudioFormat sdl_format(int32_t format)
{
    switch (format) {
    case AUDIO_FORMAT_PCM8: return AUDIO_S8;
    case AUDIO_FORMAT_PCM24:
    case AUDIO_FORMAT_PCM32: return AUDIO_S32SYS;
    case AUDIO_FORMAT_PCMFLOAT: return AUDIO_F32SYS;
    default: return AUDIO_S16SYS;
    }
}

float clipped(float v)
{
    return v > 1.f ? 1.f : (v < -1.f ? -1.f : v);
}

void pull(void*, Uint8* stream, int bytes)
{
    const int32_t sample_bytes = SDL_AUDIO_BITSIZE(out.format) / 8;
    const uint32_t samples = (uint32_t)bytes / (uint32_t)sample_bytes;
    if (out.mix.size() < samples)
        out.mix.resize(samples); // only when a driver asks for more than it said
    float* mix = out.mix.data();
    for (uint32_t k = 0; k < samples; ++k)
        mix[k] = 0.f;
    audio_pull(mix, samples / 2u);
    for (uint32_t k = 0; k < samples; ++k) {
        const float v = clipped(mix[k]);
        switch (out.format) {
        case AUDIO_S8: ((int8_t*)stream)[k] = (int8_t)lrintf(v * 127.f); break;
        case AUDIO_S32SYS: ((int32_t*)stream)[k] = (int32_t)lrint((double)v * 2147483647.0); break;
        case AUDIO_F32SYS: ((float*)stream)[k] = v; break;
        default: ((int16_t*)stream)[k] = (int16_t)lrintf(v * 32767.f); break;
        }
    }
}
} // namespace

int32_t sdl_audio_driver_count(void)
{
    if (!start_audio())
        return 0;
    // A driver that cannot list its devices has its default one.
    const int n = SDL_GetNumAudioDevices(0);
    return n > 0 ? n : 1;
}

const char* sdl_audio_driver_name(int32_t driver)
{
    if (!start_audio())
        return "";
    const char* name = SDL_GetNumAudioDevices(0) > 0 ? SDL_GetAudioDeviceName(driver, 0) : nullptr;
    if (!name)
        name = SDL_GetCurrentAudioDriver();
    out.name = name ? name : "";
    return out.name.c_str();
}

int32_t sdl_audio_open(int32_t driver, int32_t rate, int32_t format)
{
    if (!start_audio())
        return 0;
    sdl_audio_close();
    SDL_AudioSpec want = {};
    want.freq = rate;
    want.format = sdl_format(format);
    want.channels = 2;
    want.samples = 1024;
    want.callback = pull;
    SDL_AudioSpec got = {};
    const char* name = SDL_GetNumAudioDevices(0) > 0 ? SDL_GetAudioDeviceName(driver, 0) : nullptr;
    // No changes allowed: SDL converts to what the hardware takes, so the
    // callback always writes the engine's format.
    out.device = SDL_OpenAudioDevice(name, 0, &want, &got, 0);
    if (out.device == 0)
        return 0;
    out.format = got.format;
    out.mix.assign((size_t)got.samples * 2u, 0.f);
    SDL_PauseAudioDevice(out.device, 0);
    return 1;
}

void sdl_audio_close(void)
{
    if (out.device == 0)
        return;
    SDL_CloseAudioDevice(out.device);
    out.device = 0;
}
