// libFuzzer target of Ogg Vorbis and Opus sounds through the audio engine, played for a moment; only inputs that
// start as Ogg files.
#include "audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= FUZZ_MAX_LEN && fuzz_audio_signed(data, size, "OggS"))
        fuzz_audio_file(data, size, FUZZ_AUDIO_PLAY);
    return 0;
}
