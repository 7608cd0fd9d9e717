// The kernel choice every blit dispatcher makes the same way: by destination
// depth, flags column, blend row, alpha, render mode and, at 32 bits, the
// source's alpha channel. The choice also prepares the class operands the
// chosen kernel reads (blit_alpha, the tint cells) and, for an 8-bit ghost
// blit, brings the ghost table up to date.
//
// The choice runs for every blit, however small, so the lookup is inline
// here: a call and the request handed through memory would cost a small
// sprite as much as its pixels.
#pragma once

#include <stdint.h>

#include <array>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/kernel_tables.h"

struct kernel_request {
    const graphic* target;
    const graphic* source;
    int32_t column;      // flags AND 15; 0..11 for put and span, 0 or 1 for tile
    int32_t row;         // blend row 0..29
    int32_t alpha;       // 0..255
    int32_t fxcolor;     // fx_tint only
    int32_t fxintensity; // fx_tint only
};

// The put or span kernel for the request, or null when none may run, with
// its class operands prepared.
void (*choose_kernel(kernel_kind kind, const kernel_request& request))();

// The table and slot choose_kernel reads, without preparing anything: for
// tests and for a reference sweep that wants to name the slot it runs.
struct kernel_slot_position {
    kernel_table_id table;
    int32_t row;
    int32_t column;
};
bool locate_kernel(kernel_kind kind, const kernel_request& request, int32_t render_mode, kernel_slot_position* out);

// A chosen kernel: the kernel, its slot, and which class operands it reads.
struct chosen_kernel {
    void (*kernel)();
    kernel_slot_position slot;
    int32_t depth;
    bool global_alpha; // reads blit_alpha
    bool tint;         // reads the tint cells (row fx_tint above 8 bits)
};

// The depths the tables serve, in the order of the choice index below.
inline constexpr int32_t table_depths[] = {8, 16, 32};
inline constexpr int32_t depth_count = sizeof table_depths / sizeof table_depths[0];

// The position of a depth in table_depths, -1 for a depth without tables:
// looked up by whole bytes, since a blit asks it every time.
inline constexpr int32_t deepest_table_depth = 32;
inline constexpr std::array<int32_t, deepest_table_depth / 8 + 1> depth_positions = [] {
    std::array<int32_t, deepest_table_depth / 8 + 1> p{};
    for (int32_t& v : p)
        v = -1;
    for (int32_t i = 0; i < depth_count; ++i)
        p[table_depths[i] / 8] = i;
    return p;
}();

constexpr int32_t depth_index(int32_t depth)
{
    return depth >= 0 && depth <= deepest_table_depth && depth % 8 == 0 ? depth_positions[depth / 8] : -1;
}

// What the choice needs of a table, so it reads no table line: its slots as
// one row-major run and its shape.
struct served_table {
    kernel_table_id table;
    const put_kernel* slots;
    const put_kernel* twin_slots; // a render-mode-2 table's plain twin, for the slots it has no kernel of its own
    int32_t rows, columns;
    bool global_alpha;
};

// The table that serves each kind, depth and class (global alpha, source
// alpha, render mode 2), made from the table list at compile time
// (kernel_choice.cpp); a table of kernel_table_id::count where nothing
// serves.
inline constexpr int32_t table_choice_count = 3 * depth_count * 8;
extern const std::array<served_table, table_choice_count> table_choice;

constexpr int32_t table_choice_index(kernel_kind kind, int32_t depth_position, bool global_alpha, bool source_alpha,
                                     bool mmx)
{
    return (static_cast<int32_t>(kind) * depth_count + depth_position) * 8 + (global_alpha ? 4 : 0) +
           (source_alpha ? 2 : 0) + (mmx ? 1 : 0);
}

inline bool is_ghost_column(int32_t column)
{
    return column >= column_ghost && column < column_nokey;
}

// The slot for the request in a render mode and the kernel in it (null for
// an empty slot), without preparing anything.
inline bool locate_chosen_kernel(kernel_kind kind, const kernel_request& r, int32_t mode, chosen_kernel* out)
{
    if (r.target == nullptr)
        return false;
    const int32_t depth = r.target->depth;
    const int32_t depth_position = depth_index(depth);
    if (depth_position < 0)
        return false; // no graphic has another depth
    int32_t column = r.column, row = r.row;
    bool opaque = r.alpha == 255;
    if (kind == kernel_kind::tile) {
        // Flags 0 take the key column, 8 the no-key column; anything else
        // has no tile kernel.
        if (column != 0 && column != column_nokey)
            return false;
        column = column == 0 ? 0 : 1;
    } else {
        if (column < 0 || column > last_put_column)
            return false;
        if (is_ghost_column(column)) { // a ghost blit ignores mode and alpha
            opaque = true;
            row = row_solid;
        }
    }
    const bool source_alpha = r.source != nullptr && r.source->alpha_channel;
    const served_table& t = table_choice[table_choice_index(kind, depth_position, !opaque, source_alpha, mode == 2)];
    if (t.table == kernel_table_id::count)
        return false;
    if (t.rows == 1)
        row = 0;
    else if (row < 0 || row >= blend_rows)
        return false;
    if (t.columns == 1)
        column = 0;
    out->kernel = table_slot(t.slots, t.twin_slots, row * t.columns + column);
    out->slot = {t.table, row, column};
    out->depth = depth;
    out->global_alpha = t.global_alpha;
    out->tint = depth != 8 && row == row_tint;
    return true;
}

// Whether an 8-bit ghost blit may run: false when there is no ghost table
// (it is only built for 8-bit screens, but 8-bit graphics can outlive a
// change of depth); else the table is brought up to date.
bool ghost_table_ready();

// The kernel for the request in the current render mode; false when none may
// run (a depth without tables, a column outside 0..11, an 8-bit ghost blit
// without a ghost table). Brings the ghost table up to date for an 8-bit
// ghost blit; writes no kernel operand.
inline bool choose_kernel_slot(kernel_kind kind, const kernel_request& request, chosen_kernel* out)
{
    if (!locate_chosen_kernel(kind, request, render_mode, out) || out->kernel == nullptr)
        return false;
    if (kind != kernel_kind::tile && out->depth == 8 && is_ghost_column(request.column))
        return ghost_table_ready();
    return true;
}

// Writes the tint cells for row fx_tint at the kernel's depth. Takes values,
// not the request, so that an inlined choice keeps the request in registers.
void set_tint_operands(int32_t depth, int32_t fxcolor, int32_t fxintensity);

// Writes the class operands the chosen kernel reads, as
// prepare_kernel_operands does for its slot.
inline void set_class_operands(const chosen_kernel& k, const kernel_request& request)
{
    if (k.global_alpha)
        blit_state.blit_alpha = request.alpha;
    if (k.tint)
        set_tint_operands(k.depth, request.fxcolor, request.fxintensity);
}

// Writes blit_alpha and the tint cells as a dispatcher does for the kernel in
// that slot: blit_alpha for global-alpha tables, the tint for row fx_tint.
void prepare_kernel_operands(const kernel_slot_position& slot, const kernel_request& request);
