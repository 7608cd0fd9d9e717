// Edge values per depth and the mix that draws from them.
#include "random_pixels.h"

namespace harness {

namespace {

// Each depth's table is read only through pick, which takes its size from the array type, so
// adding an entry needs no count changed elsewhere.
const uint32_t edges8[] = {0, 1, 254, 255};
const uint32_t edges16[] = {0x0000, 0x0001, 0xFFFE, 0xFFFF, 0xF800, 0x07E0, 0x001F, 0xFFE0,
                            0xF81F, 0x07FF, 0xF7DE, 0x0821, 0x8410, 0x7BEF, 0x0020, 0x0800};
const uint32_t edges32[] = {0x00000000, 0x00000001, 0xFFFFFFFE, 0xFFFFFFFF, 0xFF000000, 0x00FFFFFF, 0x80000000,
                            0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00, 0x00FF00FF, 0x0000FFFF, 0x01010101,
                            0x7F7F7F7F, 0x80808080, 0xFEFEFEFE, 0x00FEFEFE, 0x01000000, 0x00010101};
const uint32_t alpha_bytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};

template <size_t n>
uint32_t pick(std::mt19937& rng, const uint32_t (&values)[n])
{
    // The index is rng() % n, so every call consumes exactly one generator value.
    return values[rng() % n];
}

} // namespace

uint32_t pixel_source::pixel(int32_t depth)
{
    // kind is drawn on every call before the depth is looked at, so each pixel uses at least two
    // generator values and one draw in three takes a listed edge value.
    const uint32_t kind = rng() % 3;
    switch (depth) {
    case 8: return kind == 0 ? pick(rng, edges8) : rng() & 0xFFu;
    case 16: return kind == 0 ? pick(rng, edges16) : rng() & 0xFFFFu;
    // Any depth other than 8 or 16 takes the 32-bit mix: a third whole-word edges, a third a
    // listed alpha byte over random color bits, a third a raw word.
    default:
        if (kind == 0)
            return pick(rng, edges32);
        if (kind == 1)
            return (pick(rng, alpha_bytes) << 24) | (rng() & 0xFFFFFFu);
        return rng();
    }
}

} // namespace harness
