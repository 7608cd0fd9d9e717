// libFuzzer target of FLAC sounds through the audio engine, which checks a FLAC file's metadata before the decoder
// sees it; only inputs that start as FLAC files.
#include "audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= FUZZ_MAX_LEN && fuzz_audio_signed(data, size, "fLaC"))
        fuzz_audio_file(data, size, FUZZ_AUDIO_PLAY);
    return 0;
}
