// libFuzzer target of MPEG layer 1 to 3 sounds (MP2, MP3, behind ID3 tags or junk) through the audio engine.
#include "audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= FUZZ_MAX_LEN)
        fuzz_audio_file(data, size, FUZZ_AUDIO_PLAY);
    return 0;
}
