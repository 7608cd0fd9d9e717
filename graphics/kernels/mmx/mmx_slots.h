// The slots of each render-mode-2 table that hold an MMX kernel (the rest
// are read from the plain table), with rows named after their blend
// mode. Each listed slot has a kernel name of its own (put16_mmx_screenblend,
// ...). Until a family's MMX kernels land, those names stand for the plain
// kernels.
#pragma once

#include "tables/kernel_families.h"

// Every slot of the one 8-bit row, ghost included.
inline constexpr mmx_override put8_mmx_slots[] = {{row_solid, row_solid, mmx_every}};
inline constexpr mmx_override tile8_mmx_slots[] = {{row_solid, row_solid, mmx_every}};

// Opaque 16 bits: every slot but the fx_solid row's mirrored, ghost and no-key
// slots, the whole fx_averageblend row, and the no-key slots of the channel
// blends and of fx_invert.
inline constexpr mmx_override put16_mmx_slots[] = {
    // clang-format off
    {row_solid, row_solid, mmx_key_only},     {row_additiveblend, row_multiplyblend, mmx_every},
    {row_screenblend, row_screenblend, mmx_every}, {row_rblend, row_gbblend, mmx_keyed},
    {row_andblend, row_xorblend, mmx_every},  {row_invert, row_invert, mmx_keyed},
    // clang-format on
    {row_rinvert, row_tint, mmx_every}};

// Global alpha 16 bits: every slot.
inline constexpr mmx_override put16a_mmx_slots[] = {{row_solid, row_tint, mmx_every}};

// 32 bits, opaque and global alpha: the fx_additiveblend row and the no-key
// slots of fx_subtractiveblend, fx_multiplyblend and fx_screenblend.
inline constexpr mmx_override put32_mmx_slots[] = {{row_additiveblend, row_additiveblend, mmx_every},
                                                   {row_subtractiveblend, row_multiplyblend, mmx_nokey},
                                                   {row_screenblend, row_screenblend, mmx_nokey}};
inline constexpr mmx_override put32a_mmx_slots[] = {{row_additiveblend, row_additiveblend, mmx_every},
                                                    {row_subtractiveblend, row_multiplyblend, mmx_nokey},
                                                    {row_screenblend, row_screenblend, mmx_nokey}};

// Opaque 16-bit tiles: every slot. Global alpha: all but fx_rgblend,
// fx_rbblend and fx_gbblend.
inline constexpr mmx_override tile16_mmx_slots[] = {{row_solid, row_tint, mmx_every}};
inline constexpr mmx_override tile16a_mmx_slots[] = {{row_solid, row_bblend, mmx_every},
                                                     {row_andblend, row_tint, mmx_every}};

// Opaque 32-bit tiles: the key column only for fx_andblend, fx_orblend and
// fx_xorblend; the no-key column but for fx_multiplyblend, fx_averageblend and
// the channel blends. Global alpha: the no-key column of every row that has
// one (fx_orblend and fx_xorblend share their plain key kernel).
inline constexpr mmx_override tile32_mmx_slots[] = {{row_solid, row_subtractiveblend, mmx_nokey},
                                                    {row_screenblend, row_screenblend, mmx_nokey},
                                                    {row_andblend, row_xorblend, mmx_every},
                                                    {row_invert, row_tint, mmx_nokey}};
inline constexpr mmx_override tile32a_mmx_slots[] = {{row_solid, row_tint, mmx_nokey}};

// Source-alpha tiles: plain kernels in both render modes.
inline constexpr mmx_override no_mmx_slots[] = {{0, -1, 0}};
