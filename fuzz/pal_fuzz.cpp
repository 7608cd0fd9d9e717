// libFuzzer target of the palette finder of load_pal, which reads PAL, FPG,
// FNT, MAP and PCX files.
#include "fuzz_harness.h"
#include "graphics/formats/pal_file.h"

static void load(FILE* stream)
{
    uint8_t rgb[PALETTE_BYTES];
    uint32_t checksum;
    pal_read_stream(stream, rgb, &checksum);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0)
        fuzz_each_depth(data, size, load);
    return 0;
}
