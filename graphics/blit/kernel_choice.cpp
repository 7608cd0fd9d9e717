#include "graphics/blit/kernel_choice.h"

#include <algorithm>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/replace/replace_color.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/color/palette.h"
#include "graphics/blit/renderers.h"

namespace {

using id = kernel_table_id;

constexpr int32_t kind_count = 3;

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

constexpr int32_t key_index(const table_key& k)
{
    return table_choice_index(k.kind, depth_index(k.depth), k.global_alpha, k.source_alpha, k.mmx);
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

#define TRV_SERVED_TABLE(kind, name, depth, global_alpha, source_alpha, render_mode, mmx_slots) \
    {id::kind##_##name,                                                                         \
     first_slot(kind##_table_##name),                                                           \
     twin_slots(id::kind##_##name),                                                             \
     depth == 8 ? 1 : blend_rows,                                                               \
     kernel_kind::kind == kernel_kind::tile ? (source_alpha ? 1 : tile_columns) : put_columns,  \
     global_alpha},
constexpr served_table served_tables[] = {TRV_KERNEL_TABLES(TRV_SERVED_TABLE)};
#undef TRV_SERVED_TABLE

static_assert(table_choice_count == kind_count * depth_count * 8);
constexpr served_table no_table = {id::count, nullptr, nullptr, 0, 0, false};

constexpr std::array<served_table, table_choice_count> make_table_choice()
{
    std::array<served_table, table_choice_count> choice{};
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

} // namespace

constexpr std::array<served_table, table_choice_count> table_choice = make_table_choice();

namespace {

static_assert(table_choice[key_index({kernel_kind::put, 8, true, true, true})].table == id::put_mmx_8);
static_assert(table_choice[key_index({kernel_kind::put, 16, true, true, false})].table == id::put_16a);
static_assert(table_choice[key_index({kernel_kind::put, 32, true, true, true})].table == id::put_32pa);
static_assert(table_choice[key_index({kernel_kind::span, 16, false, false, true})].table == id::span_16);
static_assert(table_choice[key_index({kernel_kind::tile, 32, false, true, true})].table == id::tile_mmx_32p);

} // namespace

bool ghost_table_ready()
{
    if (ghost_table == nullptr)
        return false;
    // A palette change leaves the table stale until the next ghost blit.
    if (palette_flags.ghost_rebuild_pending)
        rebuild_ghost_table();
    return true;
}

bool locate_kernel(kernel_kind kind, const kernel_request& request, int32_t mode, kernel_slot_position* out)
{
    chosen_kernel k;
    if (!locate_chosen_kernel(kind, request, mode, &k))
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

void set_tint_operands(int32_t depth, int32_t fxcolor, int32_t fxintensity)
{
    blit_state.tint_intensity = std::clamp(fxintensity, 0, 255);
    const uint32_t c = static_cast<uint32_t>(fxcolor);
    if (depth == 16) {
        blit_state.tint_r = (c >> 11) & 31;
        blit_state.tint_g = (c >> 5) & 63;
        blit_state.tint_b = c & 31;
    } else {
        blit_state.tint_r = (c >> 16) & 255;
        blit_state.tint_g = (c >> 8) & 255;
        blit_state.tint_b = c & 255;
    }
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
