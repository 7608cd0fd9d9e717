// The kernel tables: constant arrays of put, span and tile kernels indexed by
// blend-mode row and flags column, one per depth, alpha class and render mode.
// A render-mode-2 table is its plain twin with the MMX slots overridden, so
// any slot without an MMX kernel holds the plain kernel of the same slot.
// Ghost columns hold kernels only in row 0 of the opaque tables; those other
// ghost slots are null and no dispatcher reads them. Every other slot holds a
// kernel (kernel_placeholder until the kernel's family lands).
#pragma once

#include <array>
#include <stdint.h>

#include "tables/blend_rows.h"
#include "tables/blit_state.h"

inline constexpr int put_columns = 12;      // flags AND 15, 12..15 refused
inline constexpr int span_columns = 12;
inline constexpr int tile_columns = 2;      // 0: key, 1: no key

// Flags columns of the put and span tables.
inline constexpr int32_t column_hmirror_bit = 1;
inline constexpr int32_t column_vmirror_bit = 2;
inline constexpr int32_t column_ghost = 4;        // 4..7
inline constexpr int32_t column_nokey = 8;        // 8..11
inline constexpr int32_t last_put_column = 11;

using put_row = std::array<put_kernel, put_columns>;
using span_row = std::array<span_kernel, span_columns>;
using tile_row = std::array<tile_kernel, tile_columns>;
using put_rows = std::array<put_row, blend_rows>;
using span_rows = std::array<span_row, blend_rows>;
using tile_rows = std::array<tile_row, blend_rows>;
using tile_column = std::array<tile_kernel, blend_rows>;   // source-alpha tiles: one per row

// The one kernel that stands in every slot whose family has not landed: it
// draws nothing and leaves blit_state alone.
void kernel_placeholder();

// Put tables.
extern const put_row put_table_8;
extern const put_row put_table_mmx_8;
extern const put_rows put_table_16;
extern const put_rows put_table_16a;
extern const put_rows put_table_32;
extern const put_rows put_table_32a;
extern const put_rows put_table_32p;     // both render modes
extern const put_rows put_table_32pa;    // both render modes
extern const put_rows put_table_mmx_16;
extern const put_rows put_table_mmx_16a;
extern const put_rows put_table_mmx_32;
extern const put_rows put_table_mmx_32a;

// Span tables (the same in both render modes).
extern const span_row span_table_8;
extern const span_rows span_table_16;
extern const span_rows span_table_16a;
extern const span_rows span_table_32;
extern const span_rows span_table_32a;
extern const span_rows span_table_32p;
extern const span_rows span_table_32pa;

// Tile tables.
extern const tile_row tile_table_8;
extern const tile_rows tile_table_16;
extern const tile_rows tile_table_16a;
extern const tile_rows tile_table_32;
extern const tile_rows tile_table_32a;
extern const tile_column tile_table_32p;
extern const tile_column tile_table_32pa;
extern const tile_row tile_table_mmx_8;
extern const tile_rows tile_table_mmx_16;
extern const tile_rows tile_table_mmx_16a;
extern const tile_rows tile_table_mmx_32;
extern const tile_rows tile_table_mmx_32a;
extern const tile_column tile_table_mmx_32p;
extern const tile_column tile_table_mmx_32pa;

// Every table by id, for the dispatchers' choice and for tests that sweep the
// slots: look a slot up, set blit_state as a dispatcher would, call it.
enum class kernel_table_id : int32_t {
    put_8, put_mmx_8, put_16, put_16a, put_32, put_32a, put_32p, put_32pa,
    put_mmx_16, put_mmx_16a, put_mmx_32, put_mmx_32a,
    span_8, span_16, span_16a, span_32, span_32a, span_32p, span_32pa,
    tile_8, tile_16, tile_16a, tile_32, tile_32a, tile_32p, tile_32pa,
    tile_mmx_8, tile_mmx_16, tile_mmx_16a, tile_mmx_32, tile_mmx_32a, tile_mmx_32p, tile_mmx_32pa,
    count
};

enum class kernel_kind : int32_t { put, span, tile };

struct kernel_table_info {
    const char* name;       // "put_table_mmx_16", ...
    kernel_kind kind;
    int32_t depth;          // 8, 16 or 32
    int32_t rows;           // 1 for the 8-bit tables
    int32_t columns;        // 12, 2, or 1 for the source-alpha tile tables
    int32_t render_mode;    // 1, 2, or 0 for a table used in both modes
    bool global_alpha;      // its kernels read blit_alpha (names ending in a or pa)
    bool source_alpha;      // its kernels blend by the source's alpha byte (32p, 32pa)
};

const kernel_table_info& kernel_table_describe(kernel_table_id table);

// The kernel in (row, column) of a table, or null for an empty slot or a
// position outside the table. One-row tables take row 0, one-column tables
// column 0.
void (*kernel_slot(kernel_table_id table, int32_t row, int32_t column))();
