// libFuzzer target of the palette finder of load_pal, which reads PAL, FPG,
// FNT, MAP and PCX files.
#include "graphics_harness.h"
#include "graphics/formats/pal_file.h"

static void load(FILE* stream, size_t)
{
    uint8_t rgb[PALETTE_BYTES];
    uint32_t checksum;
    pal_read_stream(stream, rgb, &checksum);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && size <= FUZZ_MAX_LEN)
        fuzz_graphic_input(data, size, load);
    return 0;
}
