// libFuzzer target of the FPG loaders: any bytes load or fail with an error,
// never reading or writing outside their buffers.
#include "graphics/resources/collections.h"
#include "graphics/formats/fpg_file.h"
#include "fuzz_harness.h"

static void load(FILE* stream)
{
    int32_t file = choose_fpg_number();
    if (file >= 0)
        fpg_load_stream(stream, file);
    rewind(stream);
    // One graphic into collections 1 and 2: a code the fixtures hold first
    // and one further on.
    int32_t code;
    fpg_load_one_stream(stream, 1, 1, &code);
    rewind(stream);
    fpg_load_one_stream(stream, 2, 7, &code);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0)
        fuzz_each_depth(data, size, load);
    return 0;
}
