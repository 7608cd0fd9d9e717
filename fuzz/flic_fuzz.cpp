// libFuzzer target of the FLI/FLC reader and decoders: the input is a whole
// animation, opened from memory and played through twice its frame count
// (rewinds included) into a canvas of exactly its size, capped, and a
// palette of exactly 768 bytes, so the sanitizers see any read past a chunk
// or write past the canvas or the palette. Built without the graphics module,
// so it also builds natively.
#include <stdlib.h>
#include <string.h>

#include "flic_format.h"

namespace {

constexpr int32_t MAX_SIDE = 320; // larger headers play on a clipped canvas
constexpr int32_t MAX_READS = 40;

uint8_t* palette; // exactly 768 bytes, so overruns are caught
bool palette_fails;

int32_t get_palette(uint8_t* out)
{
    if (palette_fails)
        return 0;
    memcpy(out, palette, FLI_PALETTE_BYTES);
    return 1;
}

int32_t set_palette(const uint8_t* in)
{
    memcpy(palette, in, FLI_PALETTE_BYTES);
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // fmemopen reads from memory the fuzzer owns; a copy keeps it read-only.
    void* copy = malloc(size);
    memcpy(copy, data, size);
    FILE* stream = fmemopen(copy, size, "rb");
    if (!stream) {
        free(copy);
        return 0;
    }
    palette = (uint8_t*)calloc(1, FLI_PALETTE_BYTES);
    palette_fails = size > 12 && (data[12] & 0x80) != 0;
    fli_player player = {};
    if (fli_open_stream(&player, stream)) {
        int32_t w = fli_width(&player), h = fli_height(&player);
        w = w > MAX_SIDE ? MAX_SIDE : w;
        h = h > MAX_SIDE ? MAX_SIDE : h;
        if (w > 0 && h > 0) {
            flic_canvas canvas = {(uint8_t*)malloc((size_t)w * h), w, h, w};
            memset(canvas.pixels, 0, (size_t)w * h);
            const flic_palette_access access = {get_palette, set_palette};
            int32_t reads = 2 * fli_frame_count(&player) + 2;
            reads = reads > MAX_READS ? MAX_READS : reads;
            for (int32_t k = 0; k < reads; ++k)
                if (fli_read_frame(&player, &canvas, &access) == FLIC_DAMAGED)
                    break;
            free(canvas.pixels);
        }
    }
    fli_release(&player); // closes the stream, opened or refused
    free(palette);
    free(copy);
    return 0;
}
