// libFuzzer target of the audio engine's WAV and AIFF sounds, and of its
// headerless 8- and 16-bit data through the read callback: the same bytes
// both ways, each played for a moment.
#include "audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= FUZZ_MAX_LEN) {
        fuzz_audio_file(data, size, FUZZ_AUDIO_PLAY);
        fuzz_audio_raw(data, size);
    }
    return 0;
}
