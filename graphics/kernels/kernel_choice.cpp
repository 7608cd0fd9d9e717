/*
 * Maps a blit request to one kernel and loads that kernel's operands. locate_kernel picks a table
 * from the kernel kind, target depth, opacity and source alpha, plus a row and a column within it,
 * using the MMX tables in render mode 2. prepare_kernel_operands writes the global alpha and the
 * tint into blit_state. choose_kernel runs both, refuses 8-bit ghost blits when there is no ghost
 * table, and returns the slot's kernel. A request that locate or the ghost check refuses returns
 * null before blit_state is touched.
 */
#include "kernels/kernel_choice.h"

#include "graphics/core/graphics_state.h"
#include "kernels/blit_state.h"
#include "kernels/ghost_table_access.h"

namespace {

using id = kernel_table_id;

bool is_ghost_column(int32_t column) { return column >= column_ghost && column < column_nokey; }

// Put and span tables.
bool locate_put_or_span(kernel_kind kind, const kernel_request& r, bool mmx, kernel_slot_position* out) {
    if (r.column < 0 || r.column > last_put_column) return false;
    const bool put = kind == kernel_kind::put;
    const bool ghost = is_ghost_column(r.column);
    const bool source_alpha = r.source != nullptr && r.source->alpha_channel;
    const bool opaque = ghost || r.alpha == 255;   // a ghost blit ignores mode and alpha
    // A ghost blit always uses the solid row, whatever row the request asked for.
    const int32_t row = ghost ? row_solid : r.row;
    id table;
    switch (r.target->depth) {
        // The 8-bit tables have one row and no blended variants, so the column is taken as it is
        // and the row check is never reached.
        case 8:
            *out = {put ? (mmx ? id::put_mmx_8 : id::put_8) : id::span_8, 0, r.column};
            return true;
        case 16:
            if (opaque)
                table = put ? (mmx ? id::put_mmx_16 : id::put_16) : id::span_16;
            else
                table = put ? (mmx ? id::put_mmx_16a : id::put_16a) : id::span_16a;
            break;
        case 32:
            if (source_alpha)   // the source-alpha tables serve both render modes
                table = opaque ? (put ? id::put_32p : id::span_32p) : (put ? id::put_32pa : id::span_32pa);
            else if (opaque)
                table = put ? (mmx ? id::put_mmx_32 : id::put_32) : id::span_32;
            else
                table = put ? (mmx ? id::put_mmx_32a : id::put_32a) : id::span_32a;
            break;
        default:
            return false;   // no graphic has another depth
    }
    // The row is checked only here, after depth 16 or 32 has chosen a table.
    if (row < 0 || row >= blend_rows) return false;
    *out = {table, row, r.column};
    return true;
}

// Tile tables: flags 0 take the key column, 8 the no-key column, anything
// else has no tile kernel.
bool locate_tile(const kernel_request& r, bool mmx, kernel_slot_position* out) {
    int32_t column;
    if (r.column == 0)
        column = 0;
    else if (r.column == column_nokey)
        column = 1;
    else
        return false;
    const bool opaque = r.alpha == 255;
    switch (r.target->depth) {
        case 8:
            *out = {mmx ? id::tile_mmx_8 : id::tile_8, 0, column};
            return true;
        case 16:
            *out = {opaque ? (mmx ? id::tile_mmx_16 : id::tile_16) : (mmx ? id::tile_mmx_16a : id::tile_16a), r.row,
                    column};
            break;
        case 32:
            // The source-alpha tile tables use column 0 for both the key and the no-key request.
            if (r.source != nullptr && r.source->alpha_channel)
                *out = {opaque ? (mmx ? id::tile_mmx_32p : id::tile_32p) : (mmx ? id::tile_mmx_32pa : id::tile_32pa),
                        r.row, 0};
            else
                *out = {opaque ? (mmx ? id::tile_mmx_32 : id::tile_32) : (mmx ? id::tile_mmx_32a : id::tile_32a),
                        r.row, column};
            break;
        default:
            return false;
    }
    // out is already filled by this point, but a row outside 0..blend_rows-1 still refuses the
    // tile.
    return r.row >= 0 && r.row < blend_rows;
}

int32_t clamp_byte(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

bool locate_kernel(kernel_kind kind, const kernel_request& request, int32_t mode, kernel_slot_position* out) {
    if (request.target == nullptr) return false;
    // Render mode 2 selects the MMX tables; any other mode selects the plain ones.
    const bool mmx = mode == 2;
    return kind == kernel_kind::tile ? locate_tile(request, mmx, out) : locate_put_or_span(kind, request, mmx, out);
}

void prepare_kernel_operands(const kernel_slot_position& slot, const kernel_request& request) {
    const kernel_table_info& info = kernel_table_describe(slot.table);
    if (info.global_alpha) blit_state.blit_alpha = request.alpha;
    // Only the tint row of a 16- or 32-bit table takes tint operands.
    if (info.depth == 8 || slot.row != row_tint) return;
    // Intensity is clamped to 0..255, so 300 becomes 255.
    blit_state.tint_intensity = clamp_byte(request.fxintensity);
    const uint32_t c = static_cast<uint32_t>(request.fxcolor);
    // A 16-bit color is RGB565, so 0xF800 gives r 31, g 0, b 0. A 32-bit color gives 8-bit
    // channels, so 0xFF8000 gives 255, 128, 0.
    if (info.depth == 16) {
        blit_state.tint_r = (c >> 11) & 31;
        blit_state.tint_g = (c >> 5) & 63;
        blit_state.tint_b = c & 31;
    } else {
        blit_state.tint_r = (c >> 16) & 255;
        blit_state.tint_g = (c >> 8) & 255;
        blit_state.tint_b = c & 255;
    }
}

void (*choose_kernel(kernel_kind kind, const kernel_request& request))() {
    kernel_slot_position slot;
    if (!locate_kernel(kind, request, render_mode, &slot)) return nullptr;
    if (kind != kernel_kind::tile && request.target->depth == 8 && is_ghost_column(request.column)) {
        // The ghost kernels read the table: refuse the blit when there is
        // none (it is only built for 8-bit screens, but 8-bit graphics can
        // outlive a change of depth), else bring it up to date.
        if (kernel_ghost_table() == nullptr) return nullptr;
        refresh_ghost_table_if_pending();
    }
    prepare_kernel_operands(slot, request);
    return kernel_slot(slot.table, slot.row, slot.column);
}
