// libFuzzer target of the text module's FNT reader, run at every screen
// depth with the palette forced or not, the font freed after each load.
#include "fnt_fuzz_support.h"
#include "fuzz_harness.h"

static void load(FILE* stream)
{
    fuzz_read_fnt(fuzz_host(), stream);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0)
        fuzz_each_depth(data, size, load);
    return 0;
}
