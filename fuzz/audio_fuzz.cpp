// libFuzzer target of the audio engine's own decoding paths: bytes that
// start like a WAV file through the container path, and any bytes as raw 8-
// and 16-bit data through the read callback, each played and mixed for a
// moment. Nothing may read or write outside its buffers. The other
// containers and MPEG go straight to their libraries, which are fuzzed by
// their own projects.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "audio_api.h"
#include "audio_control.h"

static audio_system* fuzz_system(void)
{
    static audio_system* sys;
    if (sys == nullptr) {
        if (audio_system_create(&sys) != AUDIO_OK || audio_system_init(sys, 4, 0, nullptr) != AUDIO_OK)
            abort();
    }
    return sys;
}

static int32_t flip_sign(audio_sound*, void* data, uint32_t length)
{
    for (uint32_t k = 0; k < length; ++k)
        static_cast<uint8_t*>(data)[k] ^= 0x80u;
    return 0;
}

static void play_briefly(audio_system* sys, audio_sound* sound)
{
    audio_channel* channel = nullptr;
    if (audio_system_play_sound(sys, -1, sound, 0, &channel) == AUDIO_OK) {
        audio_channel_set_frequency(channel, 96000.0f);
        audio_channel_set_mode(channel, AUDIO_LOOP_NORMAL);
        audio_channel_set_loop_count(channel, 2);
        platform_audio_advance(30.0);
        uint32_t position = 0;
        audio_channel_get_position(channel, &position, AUDIO_TIMEUNIT_PCMBYTES);
        audio_channel_set_position(channel, position, AUDIO_TIMEUNIT_PCMBYTES);
    }
    uint32_t length = 0;
    audio_sound_get_length(sound, &length, AUDIO_TIMEUNIT_MS);
    audio_sound_release(sound);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/trv-audio-fuzz-" + std::to_string((long)getpid());
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    audio_system* sys = fuzz_system();
    audio_sound* sound = nullptr;
    const bool wav = size >= 4 && (memcmp(data, "RIFF", 4) == 0 || memcmp(data, "RIFX", 4) == 0);
    if (wav && audio_system_create_sound(sys, path.c_str(), AUDIO_LOOP_OFF, nullptr, &sound) == AUDIO_OK)
        play_briefly(sys, sound);
    // The first byte chooses the raw shape; the length claimed may exceed the file.
    const uint8_t shape = size > 0 ? data[0] : 0;
    audio_create_info info = {sizeof info,
                              (uint32_t)size + (shape & 0x10u ? 4096u : 0u),
                              1 + (shape & 1),
                              8000 + 1000 * (shape >> 5),
                              shape & 2 ? AUDIO_FORMAT_PCM16 : AUDIO_FORMAT_PCM8,
                              shape & 4 ? flip_sign : nullptr};
    if (audio_system_create_sound(sys, path.c_str(), AUDIO_OPEN_RAW, &info, &sound) == AUDIO_OK)
        play_briefly(sys, sound);
    return 0;
}
