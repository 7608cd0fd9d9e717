// libFuzzer target of the MAP loader.
#include "fuzz_harness.h"
#include "graphics/formats/map_file.h"

static void load(FILE* stream)
{
    fuzz_single_graphic(stream, map_load_stream);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0)
        fuzz_each_depth(data, size, load);
    return 0;
}
