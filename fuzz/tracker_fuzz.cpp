// libFuzzer target of tracker modules (MOD, S3M, XM, IT) through the audio engine: played for a moment, their
// positions read and set by order, row and pattern.
#include "audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= FUZZ_MAX_LEN)
        fuzz_audio_file(data, size, FUZZ_AUDIO_PLAY);
    return 0;
}
