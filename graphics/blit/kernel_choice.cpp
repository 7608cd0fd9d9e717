#include "graphics/blit/kernel_choice.h"

#include <algorithm>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/replace/replace_color.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/color/palette.h"
#include "graphics/blit/renderers.h"

namespace {

using id = kernel_table_id;

bool is_ghost_column(int32_t column)
{
    return column >= column_ghost && column < column_nokey;
}

// The depths the tables serve, in the order of the choice index below.
constexpr int32_t table_depths[] = {8, 16, 32};
constexpr int32_t depth_count = sizeof table_depths / sizeof table_depths[0];
constexpr int32_t kind_count = 3;

// The position of a depth in table_depths, -1 for a depth without tables:
// looked up by whole bytes, since a blit asks it every time.
constexpr int32_t deepest = 32;
constexpr std::array<int32_t, deepest / 8 + 1> depth_positions = [] {
    std::array<int32_t, deepest / 8 + 1> p{};
    for (int32_t& v : p)
        v = -1;
    for (int32_t i = 0; i < depth_count; ++i)
        p[table_depths[i] / 8] = i;
    return p;
}();

constexpr int32_t depth_index(int32_t depth)
{
    return depth >= 0 && depth <= deepest && depth % 8 == 0 ? depth_positions[depth / 8] : -1;
}

// The table that serves a blit, by kind, depth, whether global alpha and the
// source's alpha weigh it and whether render mode 2 runs, made from the table
// list once at compile time. A class the depth has no table for falls back
// to the plainer one (8-bit blits ignore alpha, 16-bit ones the source's
// alpha), a render mode without a table of its own to the plain table;
// count where nothing serves.
struct table_key {
    kernel_kind kind;
    int32_t depth;
    bool global_alpha, source_alpha, mmx;
};

// Eight classes a kind and depth: global alpha, source alpha, render mode 2.
constexpr int32_t class_bits(bool global_alpha, bool source_alpha, bool mmx)
{
    return (global_alpha ? 4 : 0) | (source_alpha ? 2 : 0) | (mmx ? 1 : 0);
}

constexpr int32_t key_index(const table_key& k)
{
    return (static_cast<int32_t>(k.kind) * depth_count + depth_index(k.depth)) * 8 +
           class_bits(k.global_alpha, k.source_alpha, k.mmx);
}

constexpr bool every_depth_served()
{
    for (const listed_table& l : listed_tables)
        if (depth_index(l.depth) < 0)
            return false;
    return true;
}
static_assert(every_depth_served(), "a table's depth is missing from table_depths");

constexpr id exact_table(const table_key& k, int32_t render_mode)
{
    return listed_table_of(k.kind, k.depth, k.global_alpha, k.source_alpha, render_mode);
}

constexpr id serving_table(table_key k)
{
    const table_key tries[] = {k,
                               {k.kind, k.depth, k.global_alpha, false, k.mmx},
                               {k.kind, k.depth, false, k.source_alpha, k.mmx},
                               {k.kind, k.depth, false, false, k.mmx}};
    for (const table_key& t : tries)
        for (int32_t mode : {t.mmx ? 2 : 1, 0, 1}) {
            const id found = exact_table(t, mode);
            if (found != id::count)
                return found;
        }
    return id::count;
}

// What the choice needs of a table, so it reads no table line: its slots as
// one row-major run and its shape.
struct served_table {
    id table;
    const put_kernel* slots;
    const put_kernel* twin_slots; // a render-mode-2 table's plain twin, for the slots it has no kernel of its own
    int32_t rows, columns;
    bool global_alpha;
};

#define TRV_SERVED_TABLE(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) \
    {id::kind##_##name,                                                                         \
     first_slot(kind##_table_##name),                                                           \
     twin_slots(id::kind##_##name),                                                             \
     depth == 8 ? 1 : blend_rows,                                                               \
     kernel_kind::kind == kernel_kind::tile ? (source_alpha ? 1 : tile_columns) : put_columns,  \
     global_alpha},
constexpr served_table served_tables[] = {TRV_KERNEL_TABLES(TRV_SERVED_TABLE)};
#undef TRV_SERVED_TABLE

constexpr int32_t key_count = kind_count * depth_count * 8;
constexpr served_table no_table = {id::count, nullptr, nullptr, 0, 0, false};

constexpr std::array<served_table, key_count> make_table_choice()
{
    std::array<served_table, key_count> choice{};
    for (int32_t kind = 0; kind < kind_count; ++kind)
        for (int32_t depth : table_depths)
            for (int32_t bits = 0; bits < 8; ++bits) {
                const table_key k = {static_cast<kernel_kind>(kind), depth, (bits & 4) != 0, (bits & 2) != 0,
                                     (bits & 1) != 0};
                const id t = serving_table(k);
                choice[key_index(k)] = t == id::count ? no_table : served_tables[static_cast<int32_t>(t)];
            }
    return choice;
}

constexpr std::array<served_table, key_count> table_choice = make_table_choice();

static_assert(table_choice[key_index({kernel_kind::put, 8, true, true, true})].table == id::put_mmx_8);
static_assert(table_choice[key_index({kernel_kind::put, 16, true, true, false})].table == id::put_16a);
static_assert(table_choice[key_index({kernel_kind::put, 32, true, true, true})].table == id::put_32pa);
static_assert(table_choice[key_index({kernel_kind::span, 16, false, false, true})].table == id::span_16);
static_assert(table_choice[key_index({kernel_kind::tile, 32, false, true, true})].table == id::tile_mmx_32p);

// The slot for the request in a render mode and the kernel in it (null for
// an empty slot), without preparing anything.
bool locate(kernel_kind kind, const kernel_request& r, int32_t mode, chosen_kernel* out)
{
    if (r.target == nullptr || depth_index(r.target->depth) < 0)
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
    const served_table& t = table_choice[key_index({kind, r.target->depth, !opaque, source_alpha, mode == 2})];
    if (t.table == id::count)
        return false;
    if (t.rows == 1)
        row = 0;
    else if (row < 0 || row >= blend_rows)
        return false;
    if (t.columns == 1)
        column = 0;
    out->kernel = table_slot(t.slots, t.twin_slots, row * t.columns + column);
    out->slot = {t.table, row, column};
    out->depth = r.target->depth;
    out->global_alpha = t.global_alpha;
    out->tint = out->depth != 8 && row == row_tint;
    return true;
}

// Refills the ghost table from the active palette when a palette change left
// it stale; nothing when there is no table.
void refresh_ghost_table_if_pending()
{
    if (ghost_table != nullptr && palette_flags.ghost_rebuild_pending)
        rebuild_ghost_table();
}

} // namespace

bool locate_kernel(kernel_kind kind, const kernel_request& request, int32_t mode, kernel_slot_position* out)
{
    chosen_kernel k;
    if (!locate(kind, request, mode, &k))
        return false;
    *out = k.slot;
    return true;
}

void prepare_kernel_operands(const kernel_slot_position& slot, const kernel_request& request)
{
    const kernel_table_info& info = kernel_table_describe(slot.table);
    chosen_kernel k = {nullptr, slot, info.depth, info.global_alpha, info.depth != 8 && slot.row == row_tint};
    set_class_operands(k, request);
}

void set_class_operands(const chosen_kernel& k, const kernel_request& request)
{
    if (k.global_alpha)
        blit_state.blit_alpha = request.alpha;
    if (!k.tint)
        return;
    blit_state.tint_intensity = std::clamp(request.fxintensity, 0, 255);
    const uint32_t c = static_cast<uint32_t>(request.fxcolor);
    if (k.depth == 16) {
        blit_state.tint_r = (c >> 11) & 31;
        blit_state.tint_g = (c >> 5) & 63;
        blit_state.tint_b = c & 31;
    } else {
        blit_state.tint_r = (c >> 16) & 255;
        blit_state.tint_g = (c >> 8) & 255;
        blit_state.tint_b = c & 255;
    }
}

bool choose_kernel_slot(kernel_kind kind, const kernel_request& request, chosen_kernel* out)
{
    if (!locate(kind, request, render_mode, out) || out->kernel == nullptr)
        return false;
    if (kind != kernel_kind::tile && out->depth == 8 && is_ghost_column(request.column)) {
        // The ghost kernels read the table: refuse the blit when there is
        // none (it is only built for 8-bit screens, but 8-bit graphics can
        // outlive a change of depth), else bring it up to date.
        if (ghost_table == nullptr)
            return false;
        refresh_ghost_table_if_pending();
    }
    return true;
}

void (*choose_kernel(kernel_kind kind, const kernel_request& request))()
{
    chosen_kernel k;
    if (!choose_kernel_slot(kind, request, &k))
        return nullptr;
    set_class_operands(k, request);
    return k.kernel;
}

// The routine goes by the graphic's own depth whatever the screen's, so the
// screen depth only matters to callers that expect it.
replace_color_routine choose_replace_color_kernel(int32_t mode, int32_t)
{
    return mode == 2 ? replace_color_by_depth_mmx : replace_color_by_depth;
}
