/*
 * Points the text state at the given context, reads one FNT into a static slot that is zeroed
 * before each read, and frees the map at once when the read succeeds.
 */
#include "fnt_fuzz_support.h"

#include "text_fonts.h"

void fuzz_read_fnt(struct host_context* hc, FILE* stream)
{
    text_state.hc = hc;
    static struct font_record slot;
    slot = {};
    if (read_fnt(stream, &slot, "fuzz") == 0 && slot.map)
        text_device()->free_graphic(slot.map);
}
