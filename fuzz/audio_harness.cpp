#include "audio_harness.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/audio/audio_api.h"
#include "platform/audio/audio_control.h"

// A decoded sound may hold this many samples here (256 KB as floats): a few
// bytes of a compressed format can claim or decode to far more, and the
// engine refuses what passes its cap. A lower cap reaches that refusal
// without filling memory under the sanitizers on every such input.
static const uint64_t FUZZ_SAMPLE_LIMIT = 1u << 16;

static audio_system* fuzz_system(void)
{
    static audio_system* sys;
    if (sys == nullptr) {
        if (audio_system_create(&sys) != AUDIO_OK || audio_system_init(sys, 4, 0, nullptr) != AUDIO_OK)
            abort();
        platform_audio_set_sample_limit(FUZZ_SAMPLE_LIMIT);
    }
    return sys;
}

// The input as the one memory file's contents; its path.
static const char* input_file(const uint8_t* data, size_t size)
{
    static int fd = -1;
    static char path[64];
    if (fd < 0) {
        fd = memfd_create("fuzz-input", 0);
        if (fd < 0)
            abort();
        snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    }
    if ((size > 0 && pwrite(fd, data, size, 0) != (ssize_t)size) || ftruncate(fd, (off_t)size) != 0)
        abort();
    return path;
}

static const uint32_t time_units[] = {AUDIO_TIMEUNIT_MS,       AUDIO_TIMEUNIT_PCM,    AUDIO_TIMEUNIT_PCMBYTES,
                                      AUDIO_TIMEUNIT_MODORDER, AUDIO_TIMEUNIT_MODROW, AUDIO_TIMEUNIT_MODPATTERN};

static void ask_length(audio_sound* sound)
{
    uint32_t length = 0;
    for (uint32_t unit : time_units)
        audio_sound_get_length(sound, &length, unit);
}

// Plays the sound fast and looping for a moment, reads its position in
// every unit, moves it back by bytes and on to the second order of a tracker
// song, and plays on. (Moving by bytes far into a song would render all the
// way there, which is slow under the sanitizers and finds nothing new.)
static void play_briefly(audio_system* sys, audio_sound* sound)
{
    audio_channel* channel = nullptr;
    if (audio_system_play_sound(sys, -1, sound, 0, &channel) != AUDIO_OK)
        return;
    audio_channel_set_frequency(channel, 96000.0f);
    audio_channel_set_mode(channel, AUDIO_LOOP_NORMAL);
    audio_channel_set_loop_count(channel, 2);
    platform_audio_advance(30.0);
    uint32_t position = 0;
    for (uint32_t unit : time_units)
        audio_channel_get_position(channel, &position, unit);
    audio_channel_get_position(channel, &position, AUDIO_TIMEUNIT_PCMBYTES);
    audio_channel_set_position(channel, position / 2, AUDIO_TIMEUNIT_PCMBYTES);
    audio_channel_set_position(channel, 1, AUDIO_TIMEUNIT_MODORDER);
    platform_audio_advance(10.0);
}

void fuzz_audio_file(const uint8_t* data, size_t size, enum fuzz_audio_use use)
{
    audio_system* sys = fuzz_system();
    // A MIDI file only opens here: playing one loads the General MIDI sound
    // font (megabytes; half a second under the sanitizers) for each input,
    // and a third of the wav and mpeg corpora grew to be MIDI files, which
    // held those targets near 150 inputs a second. The midi target reads
    // them through the engine.
    if (use == FUZZ_AUDIO_PLAY && fuzz_audio_signed(data, size, "MThd"))
        use = FUZZ_AUDIO_OPEN;
    audio_sound* sound = nullptr;
    if (audio_system_create_sound(sys, input_file(data, size), AUDIO_LOOP_OFF, nullptr, &sound) != AUDIO_OK)
        return;
    ask_length(sound);
    if (use == FUZZ_AUDIO_PLAY)
        play_briefly(sys, sound);
    audio_sound_release(sound);
}

static int32_t flip_sign(audio_sound*, void* data, uint32_t length)
{
    for (uint32_t k = 0; k < length; ++k)
        static_cast<uint8_t*>(data)[k] ^= 0x80u;
    return 0;
}

void fuzz_audio_raw(const uint8_t* data, size_t size)
{
    audio_system* sys = fuzz_system();
    // The length claimed may exceed the file.
    const uint8_t shape = size > 0 ? data[0] : 0;
    audio_create_info info = {sizeof info,
                              (uint32_t)size + (shape & 0x10u ? 4096u : 0u),
                              1 + (shape & 1),
                              8000 + 1000 * (shape >> 5),
                              shape & 2 ? AUDIO_FORMAT_PCM16 : AUDIO_FORMAT_PCM8,
                              shape & 4 ? flip_sign : nullptr};
    audio_sound* sound = nullptr;
    if (audio_system_create_sound(sys, input_file(data, size), AUDIO_OPEN_RAW, &info, &sound) != AUDIO_OK)
        return;
    ask_length(sound);
    play_briefly(sys, sound);
    audio_sound_release(sound);
}

bool fuzz_audio_signed(const uint8_t* data, size_t size, const char* signature)
{
    const size_t length = strlen(signature);
    return size >= length && memcmp(data, signature, length) == 0;
}
