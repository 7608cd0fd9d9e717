// The walk of a put and the color replacement over a whole picture.
#include "reference_model.h"

namespace ref {

void put_run(const put_mode& mode, const put_rect& rect, const picture* src, picture* dst)
{
    const int32_t hstep = column_hmirror(mode.column) ? -1 : 1;
    const int32_t vstep = column_vmirror(mode.column) ? -1 : 1;
    // Destination column i of rectangle row j shows source column
    // src_x + hstep * i of source row src_y + vstep * j. The kernels visit
    // the columns below the last multiple of four over every row first and
    // the rest over every row afterwards; each pixel sees what earlier ones
    // wrote, which matters only when src and dst are one picture.
    const int32_t split = rect.width - rect.width % 4;
    const int32_t bands[2][2] = {{0, split}, {split, rect.width}};
    for (const auto& band : bands) {
        for (int32_t j = 0; j < rect.height; ++j) {
            for (int32_t i = band[0]; i < band[1]; ++i) {
                const uint32_t s = src->at(rect.src_x + hstep * i, rect.src_y + vstep * j);
                uint32_t& d = dst->at(rect.dst_x + i, rect.dst_y + j);
                uint32_t out = 0;
                if (put_pixel(mode, s, d, &out))
                    d = out;
            }
        }
    }
}

void replace_color(int32_t depth, picture* pic, int32_t from, int32_t to, bool low_bits_only)
{
    const uint32_t mask = depth == 8 ? 0xFFu : depth == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    const int64_t wanted =
        low_bits_only ? (int64_t)((uint32_t)from & mask) : (depth == 32 ? (int64_t)(uint32_t)from : (int64_t)from);
    for (uint32_t& p : pic->px) {
        if ((int64_t)p == wanted)
            p = (uint32_t)to & mask;
    }
}

} // namespace ref
