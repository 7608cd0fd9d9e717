// Tables by id: the one list that maps an id to its table, its family's shape
// and, for a render-mode-2 table, the slots holding MMX kernels. The slot
// lookup and the name registry both read it.
#include <stddef.h>

#include "mmx/mmx_slots.h"
#include "tables/kernel_families.h"
#include "tables/kernel_table_lines.h"

namespace {

template <typename Table>
constexpr const put_kernel* first_slot(const Table& table) {
    if constexpr (std::is_same_v<Table, put_rows> || std::is_same_v<Table, tile_rows>)
        return table[0].data();
    else
        return table.data();
}

template <typename Table>
constexpr table_line line(const char* name, family_shape f, int32_t render_mode, const Table& table,
                          const mmx_override* mmx_slots = nullptr, int32_t mmx_slot_count = 0) {
    return {{name, f.kind, f.depth, shape_rows(f), shape_columns(f), render_mode, f.global_alpha, f.source_alpha},
            f,
            first_slot(table),
            mmx_slots,
            mmx_slot_count};
}

template <typename Table, size_t N>
constexpr table_line mmx_line(const char* name, family_shape f, const Table& table, const mmx_override (&slots)[N]) {
    return line(name, f, 2, table, slots, static_cast<int32_t>(N));
}

using k = kernel_kind;
constexpr family_shape put8{k::put, 8, false, false}, put16{k::put, 16, false, false},
    put16a{k::put, 16, true, false}, put32{k::put, 32, false, false}, put32a{k::put, 32, true, false},
    put32p{k::put, 32, false, true}, put32pa{k::put, 32, true, true};
constexpr family_shape span8{k::span, 8, false, false}, span16{k::span, 16, false, false},
    span16a{k::span, 16, true, false}, span32{k::span, 32, false, false}, span32a{k::span, 32, true, false},
    span32p{k::span, 32, false, true}, span32pa{k::span, 32, true, true};
constexpr family_shape tile8{k::tile, 8, false, false}, tile16{k::tile, 16, false, false},
    tile16a{k::tile, 16, true, false}, tile32{k::tile, 32, false, false}, tile32a{k::tile, 32, true, false},
    tile32p{k::tile, 32, false, true}, tile32pa{k::tile, 32, true, true};

// In kernel_table_id order. Render mode 1: a table with a render-mode-2
// twin; 0: a table both render modes use.
const table_line lines[] = {
    line("put_table_8", put8, 1, put_table_8),
    mmx_line("put_table_mmx_8", put8, put_table_mmx_8, put8_mmx_slots),
    line("put_table_16", put16, 1, put_table_16),
    line("put_table_16a", put16a, 1, put_table_16a),
    line("put_table_32", put32, 1, put_table_32),
    line("put_table_32a", put32a, 1, put_table_32a),
    line("put_table_32p", put32p, 0, put_table_32p),
    line("put_table_32pa", put32pa, 0, put_table_32pa),
    mmx_line("put_table_mmx_16", put16, put_table_mmx_16, put16_mmx_slots),
    mmx_line("put_table_mmx_16a", put16a, put_table_mmx_16a, put16a_mmx_slots),
    mmx_line("put_table_mmx_32", put32, put_table_mmx_32, put32_mmx_slots),
    mmx_line("put_table_mmx_32a", put32a, put_table_mmx_32a, put32a_mmx_slots),
    line("span_table_8", span8, 0, span_table_8),
    line("span_table_16", span16, 0, span_table_16),
    line("span_table_16a", span16a, 0, span_table_16a),
    line("span_table_32", span32, 0, span_table_32),
    line("span_table_32a", span32a, 0, span_table_32a),
    line("span_table_32p", span32p, 0, span_table_32p),
    line("span_table_32pa", span32pa, 0, span_table_32pa),
    line("tile_table_8", tile8, 1, tile_table_8),
    line("tile_table_16", tile16, 1, tile_table_16),
    line("tile_table_16a", tile16a, 1, tile_table_16a),
    line("tile_table_32", tile32, 1, tile_table_32),
    line("tile_table_32a", tile32a, 1, tile_table_32a),
    line("tile_table_32p", tile32p, 1, tile_table_32p),
    line("tile_table_32pa", tile32pa, 1, tile_table_32pa),
    mmx_line("tile_table_mmx_8", tile8, tile_table_mmx_8, tile8_mmx_slots),
    mmx_line("tile_table_mmx_16", tile16, tile_table_mmx_16, tile16_mmx_slots),
    mmx_line("tile_table_mmx_16a", tile16a, tile_table_mmx_16a, tile16a_mmx_slots),
    mmx_line("tile_table_mmx_32", tile32, tile_table_mmx_32, tile32_mmx_slots),
    mmx_line("tile_table_mmx_32a", tile32a, tile_table_mmx_32a, tile32a_mmx_slots),
    mmx_line("tile_table_mmx_32p", tile32p, tile_table_mmx_32p, no_mmx_slots),
    mmx_line("tile_table_mmx_32pa", tile32pa, tile_table_mmx_32pa, no_mmx_slots),
};
static_assert(sizeof lines / sizeof lines[0] == static_cast<size_t>(kernel_table_id::count));

}  // namespace

const table_line& kernel_table_line(kernel_table_id table) { return lines[static_cast<int32_t>(table)]; }

const kernel_table_info& kernel_table_describe(kernel_table_id table) { return kernel_table_line(table).info; }

void (*kernel_slot(kernel_table_id table, int32_t row, int32_t column))() {
    if (static_cast<int32_t>(table) < 0 || table >= kernel_table_id::count) return nullptr;
    const table_line& e = kernel_table_line(table);
    if (row < 0 || row >= e.info.rows || column < 0 || column >= e.info.columns) return nullptr;
    return e.slots[row * e.info.columns + column];
}

// The slots are read as one row-major run of kernels.
static_assert(sizeof(put_rows) == sizeof(put_kernel) * blend_rows * put_columns);
static_assert(sizeof(tile_rows) == sizeof(put_kernel) * blend_rows * tile_columns);
