// Which slots the model knows, the color key policy, and the 8-bit rules.
#include "reference_model.h"

namespace ref {

uint32_t rule8(const put_mode& mode, uint32_t s, uint32_t d)
{
    if (column_ghost(mode.column))
        return mode.ghost_table[(size_t)(s & 255u) * 256u + (d & 255u)];
    return s & 255u;
}

bool put_supported(int32_t depth, alpha_class cls, int32_t row, int32_t column)
{
    if (column < 0 || column >= column_count)
        return false;
    if (depth == 8)
        return cls == opaque;
    if (row < 0 || row >= row_count)
        return false;
    // Ghost slots exist only in the fx_solid row of the opaque tables and of
    // the full-opacity source-alpha table.
    if (column_ghost(column) && (row != row_solid || (cls != opaque && !(depth == 32 && cls == source_alpha))))
        return false;
    if (depth == 16)
        return cls == opaque || cls == global_alpha;
    return depth == 32;
}

// Whether a slot's kernel leaves a source word 0 untouched.
static bool skips_zero_source(const put_mode& mode)
{
    if (mode.depth != 8 && (mode.row == row_or || mode.row == row_xor)) {
        // The opaque or/xor kernels test no key (a zero source changes
        // nothing anyway); the global-alpha ones skip it in every column.
        return mode.cls != opaque;
    }
    return !column_nokey(mode.column);
}

bool put_pixel(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out)
{
    // A source with its own alpha channel has no color key: its alpha byte
    // decides which pixels are drawn.
    if (mode.depth == 32 && (mode.cls == source_alpha || mode.cls == source_alpha_global))
        return rule32_source_alpha(mode, s, d, out);
    if (s == 0 && skips_zero_source(mode))
        return false;
    switch (mode.depth) {
    case 8: *out = rule8(mode, s, d); return true;
    case 16: *out = mode.cls == global_alpha ? rule16_global_alpha(mode, s, d) : rule16_opaque(mode, s, d); return true;
    default: *out = mode.cls == global_alpha ? rule32_global_alpha(mode, s, d) : rule32_opaque(mode, s, d); return true;
    }
}

} // namespace ref
