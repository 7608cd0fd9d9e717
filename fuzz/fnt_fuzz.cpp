// libFuzzer target of the text module's FNT reader over the graphics
// module's device table, at every screen depth with the palette forced or
// not; each font read is freed at once.
#include "graphics_harness.h"
#include "text_fonts.h"

static void load(FILE* stream, size_t)
{
    text_state.hc = fuzz_host();
    static struct font_record slot;
    slot = {};
    if (read_fnt(stream, &slot, "fuzz") == 0 && slot.map)
        text_device()->free_graphic(slot.map);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && size <= FUZZ_MAX_LEN)
        fuzz_graphic_input(data, size, load);
    return 0;
}
