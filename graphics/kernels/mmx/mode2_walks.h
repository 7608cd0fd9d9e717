// The walks a render-mode-2 kernel is made of. A mode-2 kernel is defined by
// what its MMX walk leaves: the pixels, the blit_state cells (the row steps
// in bytes, the group counts or the pass steps, the lane cells, the tile row
// counter) and an empty x87 tag word. On i386 the MMX walk runs. On x86-64,
// where no byte the blit reads is one it writes, a plain kernel with the MMX
// kernel's pixels draws the rectangle instead (its rows take 128-bit lanes or
// wider, chosen at load), mostly the plain kernel of the same slot, so both
// render modes run the same code; the cells are then written as the MMX walk
// leaves them. No MMX instruction runs, so the tag word stays empty. Where
// the bytes meet, the MMX walk runs everywhere: its visiting order decides
// the picture then.
#pragma once

#include <stdint.h>

#include "mmx/mmx_put_walk.h"
#include "mmx/mmx_tile_walk.h"
#include "rules/alpha_bytes.h"
#include "put/put_walk.h"
#include "tables/kernel_families.h"
#include "tile/tile_walk.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace mode2 {

// Calls the one compiled kernel both render modes share. Hidden from the
// optimiser, the call is not inlined here: an inlined copy is compiled anew
// and need not run as fast as the plain kernel itself.
template <void (*Kernel)()>
inline void call_shared_kernel()
{
    void (*kernel)() = Kernel;
    asm("" : "+r"(kernel));
    kernel();
}

// The plain kernel of a slot, called through its plain family's table
// rather than named: an MMX source that named it would compile it again,
// where the plain family's source compiles it once for both render modes.
template <typename PlainFamily, int Row, kernel_variant V>
void plain_slot_kernel()
{
    constexpr family_shape f = PlainFamily::shape;
    constexpr kernel_table_id table = listed_table_of(f.kind, f.depth, f.global_alpha, f.source_alpha, 1);
    static_assert(table != kernel_table_id::count, "a render-mode-2 family's plain twin serves render mode 1");
    table_slots[static_cast<int32_t>(table)][Row * shape_columns(f) + variant_column(f, Row, V)]();
}

// Runs the plain kernel and returns true, or returns false (and draws
// nothing) where the MMX walk must draw the put. The plain walk's pass cells
// are its own: the MMX walks leave them as they were or write their own.
template <put_kernel Plain, typename Pixel, bool Mirrored>
inline bool put_by_plain_kernel()
{
#if defined(__x86_64__)
    blit_state_record& st = blit_state;
    const int32_t dir = Mirrored ? -1 : 1;
    const int32_t s0 = st.src_y * st.src_graphic->width + st.src_x;
    const int32_t d0 = st.dst_y * st.dst_graphic->width + st.dst_x;
    const int32_t src_stride = st.src_row_step + dir * st.blit_width;
    const int32_t dst_stride = st.dst_row_step + st.blit_width;
    if (put_bytes_meet<Pixel, Mirrored>(st, s0, d0, src_stride, dst_stride))
        return false;
    const int32_t pass_src_step = st.pass_src_step, pass_dst_step = st.pass_dst_step;
    call_shared_kernel<Plain>();
    st.pass_src_step = pass_src_step;
    st.pass_dst_step = pass_dst_step;
    return true;
#else
    return false;
#endif
}

// The cells a walk leaves, each from blit_state as the dispatcher wrote it.
template <typename MmxRule>
void row_walk_cells()
{
    mmx_walk::store_row_walk_cells<typename MmxRule::pixel>(blit_state);
    MmxRule::store_cells();
}

template <template <bool> class MmxRule>
void row_walk_cells_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel)
        row_walk_cells<MmxRule<true>>();
    else
        row_walk_cells<MmxRule<false>>();
}

template <typename Pixel, bool Mirrored>
void column_pass_cells()
{
    const int32_t width = blit_state.blit_width;
    // The last pass run: the third or the second from column W AND ~7 on,
    // else the first alone, which adds the W AND 7 = 0 columns it skips.
    mmx_walk::store_pass_steps<Pixel, Mirrored>(blit_state, (width & 7) != 0 ? width : 0);
}

inline void no_cells() {}

template <typename MmxRule>
void tile_cells()
{
    MmxRule::store_cells();
    mmx_tile::count_down_rows(blit_state, blit_state.tile_region_height);
}

template <template <bool> class MmxRule>
void tile_cells_by_dst_alpha()
{
    if (blit_state.dst_graphic->alpha_channel)
        tile_cells<MmxRule<true>>();
    else
        tile_cells<MmxRule<false>>();
}

// A filter tile onto a target with an alpha channel runs the plain loop
// even in its MMX form, and leaves no cell.
template <typename MmxRule>
void tile_cells_without_dst_alpha()
{
    if (!blit_state.dst_graphic->alpha_channel)
        tile_cells<MmxRule>();
}

#if defined(__x86_64__)
// A 32-bit put whose groups of four and eight take one plain rule and whose
// last W AND 3 pixels of a row take another: the keyed MMX kernels that
// test the key in their single pixels alone. The bytes do not meet.
template <template <bool> class GroupRule, template <bool> class SingleRule, bool Mirrored, bool DstAlpha>
void groups_then_singles()
{
    const blit_state_record& st = blit_state;
    const int32_t dir = Mirrored ? -1 : 1;
    const int32_t s0 = st.src_y * st.src_graphic->width + st.src_x;
    const int32_t d0 = st.dst_y * st.dst_graphic->width + st.dst_x;
    const int32_t src_stride = st.src_row_step + dir * st.blit_width;
    const int32_t dst_stride = st.dst_row_step + st.blit_width;
    const uint32_t* src = static_cast<const uint32_t*>(st.src_graphic->pixels) + s0;
    uint32_t* dst = static_cast<uint32_t*>(st.dst_graphic->pixels) + d0;
    const int32_t singles = st.blit_width & 3, groups = st.blit_width - singles;
    if (groups > 0) {
        const GroupRule<DstAlpha> rule;
        plain_rows<GroupRule<DstAlpha>, Mirrored>(rule, src, src_stride, dst, dst_stride, groups, st.blit_height);
    }
    if (singles > 0) {
        const SingleRule<DstAlpha> rule;
        plain_rows<SingleRule<DstAlpha>, Mirrored>(rule, src + dir * groups, src_stride, dst + groups, dst_stride,
                                                   singles, st.blit_height);
    }
}
#endif

template <template <bool> class GroupRule, template <bool> class SingleRule, bool Mirrored>
void groups_then_singles_by_dst_alpha()
{
#if defined(__x86_64__)
    if (blit_state.dst_graphic->alpha_channel)
        groups_then_singles<GroupRule, SingleRule, Mirrored, true>();
    else
        groups_then_singles<GroupRule, SingleRule, Mirrored, false>();
#endif
}

} // namespace mode2

// A render-mode-2 put kernel: the plain kernel and the cells of the exact
// walk, or the exact walk.
template <put_kernel ExactWalk, put_kernel Plain, typename Pixel, bool Mirrored, void (*Cells)()>
void mode2_put()
{
    if (mode2::put_by_plain_kernel<Plain, Pixel, Mirrored>())
        Cells();
    else
        ExactWalk();
}

// The row walk of an MMX lane rule.
template <typename MmxRule, put_kernel Plain, bool Mirrored>
void mode2_row_walk()
{
    mode2_put<mmx_row_walk<MmxRule, Mirrored>, Plain, typename MmxRule::pixel, Mirrored,
              mode2::row_walk_cells<MmxRule>>();
}

// The 32-bit row walk, with the lane rule of the target's alpha-channel flag.
template <template <bool> class MmxRule, put_kernel Plain, bool Mirrored>
void mode2_row_walk_by_dst_alpha()
{
    mode2_put<mmx_row_walk_by_dst_alpha<MmxRule, Mirrored>, Plain, uint32_t, Mirrored,
              mode2::row_walk_cells_by_dst_alpha<MmxRule>>();
}

// The column passes of a keyed copy.
template <typename MmxRule, put_kernel Plain, bool Mirrored>
void mode2_column_passes()
{
    mode2_put<mmx_column_passes<MmxRule, Mirrored>, Plain, typename MmxRule::pixel, Mirrored,
              mode2::column_pass_cells<typename MmxRule::pixel, Mirrored>>();
}

// A render-mode-2 tile kernel: where the target's rectangle does not meet
// the source, the plain kernel (it draws runs between the source's wraps)
// and the cells the MMX tile walk leaves; else that walk.
template <tile_kernel ExactWalk, tile_kernel Plain, typename Pixel, void (*Cells)()>
void mode2_tile()
{
#if defined(__x86_64__)
    if (!tile_bytes_meet<Pixel>(blit_state)) {
        mode2::call_shared_kernel<Plain>();
        Cells();
        return;
    }
#endif
    ExactWalk();
}

template <typename MmxRule, tile_kernel Plain>
void mode2_tile_walk()
{
    mode2_tile<mmx_tile_walk<MmxRule>, Plain, typename MmxRule::pixel, mode2::tile_cells<MmxRule>>();
}

// The 32-bit tile walk, with the lane rule of the target's alpha-channel flag.
template <template <bool> class MmxRule, tile_kernel Plain>
void mode2_tile_walk_by_dst_alpha()
{
    mode2_tile<mmx_tile_walk_by_dst_alpha<MmxRule>, Plain, uint32_t, mode2::tile_cells_by_dst_alpha<MmxRule>>();
}

// A 32-bit filter tile: the plain loop onto a target with an alpha channel.
template <typename MmxRule, typename PlainAlphaRule, tile_kernel Plain>
void mode2_tile_walk_or_plain()
{
    mode2_tile<mmx_tile_walk_or_plain<MmxRule, PlainAlphaRule>, Plain, uint32_t,
               mode2::tile_cells_without_dst_alpha<MmxRule>>();
}

// A plain 32-bit rule whose pixels keep the target's alpha byte, for the
// MMX tiles that write it back where the plain kernel of the slot does not.
template <typename Plain>
struct rule_keeping_target_alpha {
    using pixel = uint32_t;
    Plain plain;
    void operator()(pixel s, pixel* d) const
    {
        const uint32_t alpha = *d & 0xFF000000u;
        plain(s, d);
        *d = (*d & 0x00FFFFFFu) | alpha;
    }
};

#if defined(__x86_64__)
// In the plain rule's lanes, at every width its own rows take.
template <typename Plain>
requires has_wide_lanes<Plain>
struct wide_lanes<rule_keeping_target_alpha<Plain>> {
    template <typename V>
    static TRV_LANE V apply(const rule_keeping_target_alpha<Plain>& rule, V s, V d)
    {
        // A rule that can keep the A byte on its own does it for less.
        if constexpr (requires { wide_lanes<Plain>::keeping_target_alpha(rule.plain, s, d); })
            return wide_lanes<Plain>::keeping_target_alpha(rule.plain, s, d);
        else
            return (wide_lanes<Plain>::apply(rule.plain, s, d) & ~alpha_bits) | (d & alpha_bits);
    }
};
#endif
