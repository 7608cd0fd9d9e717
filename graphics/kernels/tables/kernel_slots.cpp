// Tables by id: the one place that maps an id to its table and shape.
#include <stddef.h>

#include "tables/kernel_tables.h"

namespace {

using slot_reader = void (*(*)(const void* table, int32_t row, int32_t column))();

// Readers by shape; the position is already checked against the shape.
template <typename Table>
void (*read_rows(const void* table, int32_t row, int32_t column))() {
    return (*static_cast<const Table*>(table))[row][column];
}

template <typename Table>
void (*read_columns(const void* table, int32_t, int32_t column))() {
    return (*static_cast<const Table*>(table))[column];
}

void (*read_rows_only(const void* table, int32_t row, int32_t))() {
    return (*static_cast<const tile_column*>(table))[row];
}

struct table_entry {
    kernel_table_info info;
    const void* table;
    slot_reader read;
};

const table_entry& entry_of(kernel_table_id table) {
    using k = kernel_kind;
    static const table_entry entries[] = {
        {{"put_table_8", k::put, 8, 1, put_columns, 1, false, false}, &put_table_8, read_columns<put_row>},
        {{"put_table_mmx_8", k::put, 8, 1, put_columns, 2, false, false}, &put_table_mmx_8, read_columns<put_row>},
        {{"put_table_16", k::put, 16, blend_rows, put_columns, 1, false, false}, &put_table_16, read_rows<put_rows>},
        {{"put_table_16a", k::put, 16, blend_rows, put_columns, 1, true, false}, &put_table_16a, read_rows<put_rows>},
        {{"put_table_32", k::put, 32, blend_rows, put_columns, 1, false, false}, &put_table_32, read_rows<put_rows>},
        {{"put_table_32a", k::put, 32, blend_rows, put_columns, 1, true, false}, &put_table_32a, read_rows<put_rows>},
        {{"put_table_32p", k::put, 32, blend_rows, put_columns, 0, false, true}, &put_table_32p, read_rows<put_rows>},
        {{"put_table_32pa", k::put, 32, blend_rows, put_columns, 0, true, true}, &put_table_32pa, read_rows<put_rows>},
        {{"put_table_mmx_16", k::put, 16, blend_rows, put_columns, 2, false, false}, &put_table_mmx_16, read_rows<put_rows>},
        {{"put_table_mmx_16a", k::put, 16, blend_rows, put_columns, 2, true, false}, &put_table_mmx_16a, read_rows<put_rows>},
        {{"put_table_mmx_32", k::put, 32, blend_rows, put_columns, 2, false, false}, &put_table_mmx_32, read_rows<put_rows>},
        {{"put_table_mmx_32a", k::put, 32, blend_rows, put_columns, 2, true, false}, &put_table_mmx_32a, read_rows<put_rows>},
        {{"span_table_8", k::span, 8, 1, span_columns, 0, false, false}, &span_table_8, read_columns<span_row>},
        {{"span_table_16", k::span, 16, blend_rows, span_columns, 0, false, false}, &span_table_16, read_rows<span_rows>},
        {{"span_table_16a", k::span, 16, blend_rows, span_columns, 0, true, false}, &span_table_16a, read_rows<span_rows>},
        {{"span_table_32", k::span, 32, blend_rows, span_columns, 0, false, false}, &span_table_32, read_rows<span_rows>},
        {{"span_table_32a", k::span, 32, blend_rows, span_columns, 0, true, false}, &span_table_32a, read_rows<span_rows>},
        {{"span_table_32p", k::span, 32, blend_rows, span_columns, 0, false, true}, &span_table_32p, read_rows<span_rows>},
        {{"span_table_32pa", k::span, 32, blend_rows, span_columns, 0, true, true}, &span_table_32pa, read_rows<span_rows>},
        {{"tile_table_8", k::tile, 8, 1, tile_columns, 1, false, false}, &tile_table_8, read_columns<tile_row>},
        {{"tile_table_16", k::tile, 16, blend_rows, tile_columns, 1, false, false}, &tile_table_16, read_rows<tile_rows>},
        {{"tile_table_16a", k::tile, 16, blend_rows, tile_columns, 1, true, false}, &tile_table_16a, read_rows<tile_rows>},
        {{"tile_table_32", k::tile, 32, blend_rows, tile_columns, 1, false, false}, &tile_table_32, read_rows<tile_rows>},
        {{"tile_table_32a", k::tile, 32, blend_rows, tile_columns, 1, true, false}, &tile_table_32a, read_rows<tile_rows>},
        {{"tile_table_32p", k::tile, 32, blend_rows, 1, 1, false, true}, &tile_table_32p, read_rows_only},
        {{"tile_table_32pa", k::tile, 32, blend_rows, 1, 1, true, true}, &tile_table_32pa, read_rows_only},
        {{"tile_table_mmx_8", k::tile, 8, 1, tile_columns, 2, false, false}, &tile_table_mmx_8, read_columns<tile_row>},
        {{"tile_table_mmx_16", k::tile, 16, blend_rows, tile_columns, 2, false, false}, &tile_table_mmx_16, read_rows<tile_rows>},
        {{"tile_table_mmx_16a", k::tile, 16, blend_rows, tile_columns, 2, true, false}, &tile_table_mmx_16a, read_rows<tile_rows>},
        {{"tile_table_mmx_32", k::tile, 32, blend_rows, tile_columns, 2, false, false}, &tile_table_mmx_32, read_rows<tile_rows>},
        {{"tile_table_mmx_32a", k::tile, 32, blend_rows, tile_columns, 2, true, false}, &tile_table_mmx_32a, read_rows<tile_rows>},
        {{"tile_table_mmx_32p", k::tile, 32, blend_rows, 1, 2, false, true}, &tile_table_mmx_32p, read_rows_only},
        {{"tile_table_mmx_32pa", k::tile, 32, blend_rows, 1, 2, true, true}, &tile_table_mmx_32pa, read_rows_only},
    };
    static_assert(sizeof entries / sizeof entries[0] == static_cast<size_t>(kernel_table_id::count));
    return entries[static_cast<int32_t>(table)];
}

}  // namespace

const kernel_table_info& kernel_table_describe(kernel_table_id table) { return entry_of(table).info; }

void (*kernel_slot(kernel_table_id table, int32_t row, int32_t column))() {
    if (static_cast<int32_t>(table) < 0 || table >= kernel_table_id::count) return nullptr;
    const table_entry& e = entry_of(table);
    if (row < 0 || row >= e.info.rows || column < 0 || column >= e.info.columns) return nullptr;
    return e.read(e.table, row, column);
}
