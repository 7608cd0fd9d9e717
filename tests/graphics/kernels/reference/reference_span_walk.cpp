// The span walk and which span slots exist.
#include "reference_channels.h"
#include "reference_span.h"

namespace ref {

bool span_supported(int32_t depth, alpha_class cls, int32_t row, int32_t column)
{
    if (column < 0 || column >= column_count)
        return false;
    if (depth == 8)
        return cls == opaque;
    if (row < 0 || row >= row_count)
        return false;
    // Ghost kernels sit in the fx_solid row of the opaque tables and of the
    // source-alpha table; the dispatcher reads no other ghost slot.
    if (column_ghost(column) && (row != row_solid || (cls != opaque && cls != source_alpha)))
        return false;
    if (depth == 16)
        return cls == opaque || cls == global_alpha;
    return depth == 32;
}

bool span_pixel(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out)
{
    return put_pixel(mode, s, d, out);
}

static int32_t position_at(int32_t start, int32_t step, int32_t i)
{
    const uint32_t p = (uint32_t)start + (uint32_t)step * (uint32_t)i; // wraps like the kernel's adds
    return floor_div((int32_t)p, 65536);
}

int32_t span_sample_x(const span_row& row, int32_t i)
{
    return position_at(row.src_x, row.src_x_step, i);
}
int32_t span_sample_y(const span_row& row, int32_t i)
{
    return position_at(row.src_y, row.src_y_step, i);
}

void span_run(const put_mode& mode, const span_row& row, const picture* src, picture* dst)
{
    for (int32_t i = 0; i < row.width; ++i) {
        const uint32_t s = src->at(span_sample_x(row, i), span_sample_y(row, i));
        uint32_t& d = dst->at(row.dst_x + i, row.dst_y);
        uint32_t out = 0;
        if (span_pixel(mode, s, d, &out))
            d = out;
    }
}

} // namespace ref
