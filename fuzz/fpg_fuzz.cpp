// libFuzzer target of the FPG loaders: any bytes load or fail with an error,
// never reading or writing outside their buffers.
#include "graphics/resources/collection_functions.h"
#include "graphics/resources/collections.h"
#include "graphics/formats/fpg_file.h"
#include "graphics_harness.h"

// Collections made once for the one-graphic loads, which load a graphic
// and unload it again.
static int32_t kept[2];

// One load an input: a whole collection into a new number, as scripts load
// one, or one graphic into a kept collection.
static void load(FILE* stream, size_t choice)
{
    const size_t which = choice % 3;
    if (which == 0) {
        if (int32_t file = choose_fpg_number(); file >= 0)
            fpg_load_stream(stream, file);
        return;
    }
    // A code the fixtures hold first, or one further on.
    const int32_t file = kept[which - 1];
    int32_t code = 0;
    if (fpg_load_one_stream(stream, file, which == 1 ? 1 : 7, &code) == 0 && code != 0)
        fuzz_call(script_unload_fpg_map, {file, code});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (kept[0] == 0) {
        kept[0] = fuzz_call(script_new_fpg, {});
        kept[1] = fuzz_call(script_new_fpg, {});
    }
    if (size > 0 && size <= FUZZ_MAX_LEN)
        fuzz_graphic_input(data, size, load);
    return 0;
}
