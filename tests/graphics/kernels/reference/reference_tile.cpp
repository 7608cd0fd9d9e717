// Tiled fills: the source mapping of a tile and the pixel rule of its slot.
#include "reference_model.h"

namespace ref {

bool tile_supported(int32_t depth, alpha_class cls, int32_t row, int32_t tile_column)
{
    if (tile_column < 0 || tile_column > 1)
        return false;
    if (depth == 8 && (cls != opaque || row != 0))
        return false;
    return put_supported(depth, cls, row, put_column_of_tile(tile_column));
}

void tile_run(const put_mode& mode, const tile_rect& rect, const picture& src, picture* dst)
{
    for (int32_t r = 0; r < rect.height; ++r) {
        for (int32_t c = 0; c < rect.width; ++c) {
            const uint32_t s = src.at((rect.start_col + c) % src.width, (rect.start_row + r) % src.height);
            uint32_t& d = dst->at(rect.x0 + c, rect.y0 + r);
            uint32_t out = 0;
            if (put_pixel(mode, s, d, &out))
                d = out;
        }
    }
}

} // namespace ref
