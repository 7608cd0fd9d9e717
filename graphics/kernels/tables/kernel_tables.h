// The kernel tables: constant arrays of put, span and tile kernels indexed by
// blend-mode row and flags column, one per depth, alpha class and render mode.
// A render-mode-2 table holds its MMX slots alone; any slot without an MMX
// kernel is read from its plain twin, the same slot of the plain table.
// Ghost columns hold kernels only in row 0 of the opaque tables; those other
// ghost slots are null and no dispatcher reads them. Every other slot of a
// table other than render mode 2 holds a kernel (kernel_placeholder until
// the kernel's family lands).
#pragma once

#include <array>
#include <type_traits>
#include <stdint.h>

#include "tables/blend_rows.h"
#include "tables/blit_state.h"

inline constexpr int put_columns = 12; // flags AND 15, 12..15 refused
inline constexpr int span_columns = 12;
inline constexpr int tile_columns = 2; // 0: key, 1: no key

// Flags columns of the put and span tables.
inline constexpr int32_t column_hmirror_bit = 1;
inline constexpr int32_t column_vmirror_bit = 2;
inline constexpr int32_t column_ghost = 4; // 4..7
inline constexpr int32_t column_nokey = 8; // 8..11
inline constexpr int32_t last_put_column = 11;

using put_row = std::array<put_kernel, put_columns>;
using span_row = std::array<span_kernel, span_columns>;
using tile_row = std::array<tile_kernel, tile_columns>;
using put_rows = std::array<put_row, blend_rows>;
using span_rows = std::array<span_row, blend_rows>;
using tile_rows = std::array<tile_row, blend_rows>;
using tile_column = std::array<tile_kernel, blend_rows>; // source-alpha tiles: one per row

// The one kernel that stands in every slot whose family has not landed: it
// draws nothing and leaves blit_state alone.
void kernel_placeholder();

enum class kernel_kind : int32_t { put, span, tile };

// Every kernel table, once:
//   X(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots)
// kind and name give the table's id (kernel_table_id::put_mmx_16a), its
// variable (put_table_mmx_16a) and its printed name; kind, depth and the two
// alpha flags are its family's shape and decide the table's type. Render
// mode 1: a table with a render-mode-2 twin; 2: that twin, whose slots listed
// in mmx_slots (mmx/mmx_slots.h) hold MMX kernels; 0: a table both render
// modes use. The ids, the declarations below, the table list that the slot
// lookup and the name registry read, and the kernel choice all come from it.
// clang-format off
#define TRV_KERNEL_TABLES(X)                                   \
    X(put,  8,        8,  false, false, 1, nullptr)            \
    X(put,  mmx_8,    8,  false, false, 2, put8_mmx_slots)     \
    X(put,  16,       16, false, false, 1, nullptr)            \
    X(put,  16a,      16, true,  false, 1, nullptr)            \
    X(put,  32,       32, false, false, 1, nullptr)            \
    X(put,  32a,      32, true,  false, 1, nullptr)            \
    X(put,  32p,      32, false, true,  0, nullptr)            \
    X(put,  32pa,     32, true,  true,  0, nullptr)            \
    X(put,  mmx_16,   16, false, false, 2, put16_mmx_slots)    \
    X(put,  mmx_16a,  16, true,  false, 2, put16a_mmx_slots)   \
    X(put,  mmx_32,   32, false, false, 2, put32_mmx_slots)    \
    X(put,  mmx_32a,  32, true,  false, 2, put32a_mmx_slots)   \
    X(span, 8,        8,  false, false, 0, nullptr)            \
    X(span, 16,       16, false, false, 0, nullptr)            \
    X(span, 16a,      16, true,  false, 0, nullptr)            \
    X(span, 32,       32, false, false, 0, nullptr)            \
    X(span, 32a,      32, true,  false, 0, nullptr)            \
    X(span, 32p,      32, false, true,  0, nullptr)            \
    X(span, 32pa,     32, true,  true,  0, nullptr)            \
    X(tile, 8,        8,  false, false, 1, nullptr)            \
    X(tile, 16,       16, false, false, 1, nullptr)            \
    X(tile, 16a,      16, true,  false, 1, nullptr)            \
    X(tile, 32,       32, false, false, 1, nullptr)            \
    X(tile, 32a,      32, true,  false, 1, nullptr)            \
    X(tile, 32p,      32, false, true,  1, nullptr)            \
    X(tile, 32pa,     32, true,  true,  1, nullptr)            \
    X(tile, mmx_8,    8,  false, false, 2, tile8_mmx_slots)    \
    X(tile, mmx_16,   16, false, false, 2, tile16_mmx_slots)   \
    X(tile, mmx_16a,  16, true,  false, 2, tile16a_mmx_slots)  \
    X(tile, mmx_32,   32, false, false, 2, tile32_mmx_slots)   \
    X(tile, mmx_32a,  32, true,  false, 2, tile32a_mmx_slots)  \
    X(tile, mmx_32p,  32, false, true,  2, no_mmx_slots)       \
    X(tile, mmx_32pa, 32, true,  true,  2, no_mmx_slots)
// clang-format on

// The type of a table by its shape: one row at 8 bits, one column for the
// source-alpha tiles; put and span tables share their types.
template <kernel_kind Kind, int32_t Depth, bool SourceAlpha>
struct family_table {
    using type = std::conditional_t<Depth == 8, put_row, put_rows>;
};
template <int32_t Depth, bool SourceAlpha>
struct family_table<kernel_kind::tile, Depth, SourceAlpha> {
    using type = std::conditional_t<Depth == 8, tile_row, std::conditional_t<SourceAlpha, tile_column, tile_rows>>;
};

// A table's slots as one row-major run of kernels.
template <typename Table>
constexpr const put_kernel* first_slot(const Table& table)
{
    if constexpr (std::is_same_v<Table, put_rows> || std::is_same_v<Table, tile_rows>)
        return table[0].data();
    else
        return table.data();
}

#define TRV_TABLE_DECLARATION(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) \
    extern const family_table<kernel_kind::kind, depth, source_alpha>::type kind##_table_##name;
TRV_KERNEL_TABLES(TRV_TABLE_DECLARATION)
#undef TRV_TABLE_DECLARATION

// Every table by id, for the dispatchers' choice and for tests that sweep the
// slots: look a slot up, set blit_state as a dispatcher would, call it.
#define TRV_TABLE_ID(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) kind##_##name,
enum class kernel_table_id : int32_t { TRV_KERNEL_TABLES(TRV_TABLE_ID) count };
#undef TRV_TABLE_ID

// Each table's shape and render mode, by id.
struct listed_table {
    kernel_kind kind;
    int32_t depth;
    bool global_alpha, source_alpha;
    int32_t render_mode;
};
#define TRV_LISTED_TABLE(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) \
    {kernel_kind::kind, depth, global_alpha, source_alpha, render_mode},
inline constexpr listed_table listed_tables[] = {TRV_KERNEL_TABLES(TRV_LISTED_TABLE)};
#undef TRV_LISTED_TABLE

// The table of a shape in a render mode, or count.
constexpr kernel_table_id listed_table_of(kernel_kind kind, int32_t depth, bool global_alpha, bool source_alpha,
                                          int32_t render_mode)
{
    for (int32_t t = 0; t < static_cast<int32_t>(kernel_table_id::count); ++t) {
        const listed_table& l = listed_tables[t];
        if (l.kind == kind && l.depth == depth && l.global_alpha == global_alpha && l.source_alpha == source_alpha &&
            l.render_mode == render_mode)
            return static_cast<kernel_table_id>(t);
    }
    return kernel_table_id::count;
}

// The plain twin of a render-mode-2 table: the render-mode-1 table of its
// shape. Any other table has none (count).
constexpr kernel_table_id plain_twin(kernel_table_id table)
{
    const listed_table& m = listed_tables[static_cast<int32_t>(table)];
    if (m.render_mode != 2)
        return kernel_table_id::count;
    return listed_table_of(m.kind, m.depth, m.global_alpha, m.source_alpha, 1);
}

// Every table's slots as one row-major run, by id, and the run a table's
// empty slots are read from: its plain twin's, or none (null).
#define TRV_TABLE_SLOTS(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) \
    first_slot(kind##_table_##name),
inline constexpr const put_kernel* table_slots[] = {TRV_KERNEL_TABLES(TRV_TABLE_SLOTS)};
#undef TRV_TABLE_SLOTS

constexpr const put_kernel* twin_slots(kernel_table_id table)
{
    const kernel_table_id twin = plain_twin(table);
    return twin == kernel_table_id::count ? nullptr : table_slots[static_cast<int32_t>(twin)];
}

// The kernel at a position of a table's run: the table's own, else its
// plain twin's (null where neither has one).
inline put_kernel table_slot(const put_kernel* slots, const put_kernel* twin, int32_t index)
{
    const put_kernel k = slots[index];
    return k == nullptr && twin != nullptr ? twin[index] : k;
}

struct kernel_table_info {
    const char* name; // "put_table_mmx_16", ...
    kernel_kind kind;
    int32_t depth;       // 8, 16 or 32
    int32_t rows;        // 1 for the 8-bit tables
    int32_t columns;     // 12, 2, or 1 for the source-alpha tile tables
    int32_t render_mode; // 1, 2, or 0 for a table used in both modes
    bool global_alpha;   // its kernels read blit_alpha (names ending in a or pa)
    bool source_alpha;   // its kernels blend by the source's alpha byte (32p, 32pa)
};

const kernel_table_info& kernel_table_describe(kernel_table_id table);

// The kernel in (row, column) of a table, or null for an empty slot or a
// position outside the table. One-row tables take row 0, one-column tables
// column 0.
void (*kernel_slot(kernel_table_id table, int32_t row, int32_t column))();
