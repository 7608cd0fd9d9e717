// Tables by id: each id's table, its family's shape and, for a render-mode-2
// table, the slots holding MMX kernels, made from the table list
// (TRV_KERNEL_TABLES). The slot lookup and the name registry both read it.
#include <stddef.h>

#include "mmx/mmx_slots.h"
#include "tables/kernel_families.h"
#include "tables/kernel_table_lines.h"

namespace {

constexpr table_line line(kernel_table_id id, const char* name, family_shape f, int32_t render_mode, std::nullptr_t)
{
    return {{name, f.kind, f.depth, shape_rows(f), shape_columns(f), render_mode, f.global_alpha, f.source_alpha},
            f,
            table_slots[static_cast<int32_t>(id)],
            twin_slots(id),
            nullptr,
            0};
}

template <size_t N>
constexpr table_line line(kernel_table_id id, const char* name, family_shape f, int32_t render_mode,
                          const mmx_override (&mmx_slots)[N])
{
    table_line l = line(id, name, f, render_mode, nullptr);
    l.mmx_slots = mmx_slots;
    l.mmx_slot_count = static_cast<int32_t>(N);
    return l;
}

// In kernel_table_id order, from the one table list.
#define TRV_TABLE_LINE(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) \
    line(kernel_table_id::kind##_##name, #kind "_table_" #name,                               \
         family_shape{kernel_kind::kind, depth, global_alpha, source_alpha}, render_mode, mmx_slots),
const table_line lines[] = {TRV_KERNEL_TABLES(TRV_TABLE_LINE)};
#undef TRV_TABLE_LINE
static_assert(sizeof lines / sizeof lines[0] == static_cast<size_t>(kernel_table_id::count));

} // namespace

const table_line& kernel_table_line(kernel_table_id table)
{
    return lines[static_cast<int32_t>(table)];
}

const kernel_table_info& kernel_table_describe(kernel_table_id table)
{
    return kernel_table_line(table).info;
}

void (*kernel_slot(kernel_table_id table, int32_t row, int32_t column))()
{
    if (static_cast<int32_t>(table) < 0 || table >= kernel_table_id::count)
        return nullptr;
    const table_line& e = kernel_table_line(table);
    if (row < 0 || row >= e.info.rows || column < 0 || column >= e.info.columns)
        return nullptr;
    return table_slot(e.slots, e.twin_slots, row * e.info.columns + column);
}

// The slots are read as one row-major run of kernels.
static_assert(sizeof(put_rows) == sizeof(put_kernel) * blend_rows * put_columns);
static_assert(sizeof(tile_rows) == sizeof(put_kernel) * blend_rows * tile_columns);
