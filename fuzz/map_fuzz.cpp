// libFuzzer target of the MAP loader.
#include "graphics_harness.h"
#include "graphics/formats/map_file.h"

// The choice is unused: every input goes to the MAP loader, into a free code of file 0.
static void load(FILE* stream, size_t)
{
    fuzz_single_graphic(stream, map_load_stream);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && size <= FUZZ_MAX_LEN)
        fuzz_graphic_input(data, size, load);
    return 0;
}
