// libFuzzer target of MIDI files through the audio engine's own reading of the file (channels and length); never
// played, which would load a sound font for every input. Only inputs that start as MIDI files do.
#include "audio_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= FUZZ_MAX_LEN && fuzz_audio_signed(data, size, "MThd"))
        fuzz_audio_file(data, size, FUZZ_AUDIO_OPEN);
    return 0;
}
