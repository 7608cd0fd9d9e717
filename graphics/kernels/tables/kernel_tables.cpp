// The kernel tables. Each render-mode-2 table starts as a copy of its plain
// twin and overrides the slots that have an MMX kernel, so every other slot
// holds the plain kernel of the same slot by construction.
#include "tables/kernel_tables.h"

#include "tables/kernel_names.h"

void kernel_placeholder() {}

namespace {

// Put and span rows: columns 2, 3 repeat 0, 1 (vertical mirroring is the
// dispatcher's), 4..7 are ghost, 8..11 no key. Ghost slots exist only in
// row 0 of the opaque tables; elsewhere they stay null.
constexpr put_row put_slots(put_kernel key, put_kernel key_hmirror, put_kernel nokey, put_kernel nokey_hmirror) {
    // put_slots lays the row out purely by position, so argument order decides the columns. For
    // example, put_slots(k, kh, n, nh) yields {k, kh, k, kh, null, null, null, null, n, nh, n,
    // nh}. Passing the key pair a second time as the no-key pair, as the fx_orblend and
    // fx_xorblend rows do, puts one kernel in both the key and the no-key columns of that row.
    return {key, key_hmirror, key, key_hmirror, nullptr, nullptr, nullptr, nullptr,
            nokey, nokey_hmirror, nokey, nokey_hmirror};
}

constexpr put_row put_slots_ghost(put_kernel key, put_kernel key_hmirror, put_kernel ghost,
                                  put_kernel ghost_hmirror, put_kernel nokey, put_kernel nokey_hmirror) {
    return {key, key_hmirror, key, key_hmirror, ghost, ghost_hmirror, ghost, ghost_hmirror,
            nokey, nokey_hmirror, nokey, nokey_hmirror};
}

// Overwrites only the key pair of a row that already holds kernels. Ghost columns 4..7 and no-key
// columns 8..11 are left as they were. An MMX builder uses it to give a copied row MMX key kernels
// while its no-key kernels stay plain.
constexpr void set_key_slots(put_row& row, put_kernel key, put_kernel key_hmirror) {
    // Each chained assignment writes one kernel to both the direct and the repeated column.
    // Writing only row[0] would leave column 2 on the plain kernel, so the two vertical
    // orientations of one draw would run different kernels.
    row[0] = row[2] = key;
    row[1] = row[3] = key_hmirror;
}

// This is the no-key counterpart of set_key_slots. Only columns 8..11 change, so the key columns
// and any ghost kernels of the row keep their plain values.
constexpr void set_nokey_slots(put_row& row, put_kernel nokey, put_kernel nokey_hmirror) {
    // Columns 8 and 10 take one kernel, and 9 and 11 the other, matching the layout put_slots
    // builds. make_put_table_mmx_32 uses this to give fx_subtractiveblend MMX no-key kernels while
    // its key kernels stay plain.
    row[8] = row[10] = nokey;
    row[9] = row[11] = nokey_hmirror;
}

// A span kernel walks one row at 16.16 steps, so mirroring never needs a
// kernel of its own: each group of four columns shares one kernel.
constexpr span_row span_slots(span_kernel key, span_kernel nokey) {
    // For example, span_slots(k, n) gives {k, k, k, k, null, null, null, null, n, n, n, n}. That
    // is twelve entries with the same column meaning as a put row, so a span table is indexed by
    // the same column numbers as a put table. The mirrored columns 1 and 3 just repeat k.
    return {key, key, key, key, nullptr, nullptr, nullptr, nullptr, nokey, nokey, nokey, nokey};
}

// This is the span counterpart of put_slots_ghost: one ghost kernel fills all of columns 4..7. It
// is used for the 8-bit span row and for row_solid of span_table_16, span_table_32 and
// span_table_32p.
constexpr span_row span_slots_ghost(span_kernel key, span_kernel ghost, span_kernel nokey) {
    return {key, key, key, key, ghost, ghost, ghost, ghost, nokey, nokey, nokey, nokey};
}

}  // namespace

// The 8-bit family is a single put_row rather than put_rows. When a table has one row, the
// registry leaves the row part out of the kernel names, so these slots are named from the stem
// put8 and the variant suffix alone. The ghost pair is present, as in the solid rows of the deeper
// opaque tables.
constexpr put_row put_table_8 =
    put_slots_ghost(put8, put8_hmirror, put8_ghost, put8_ghost_hmirror, put8_nokey, put8_nokey_hmirror);
// Every slot here holds an MMX kernel, ghost pair included. No slot keeps a kernel of put_table_8,
// so the twin fallback never applies to this row.
constexpr put_row put_table_mmx_8 = put_slots_ghost(put8_mmx, put8_mmx_hmirror, put8_mmx_ghost,
                                                    put8_mmx_ghost_hmirror, put8_mmx_nokey, put8_mmx_nokey_hmirror);
// This is one row with one kernel per four-column group: span8 in 0..3, span8_ghost in 4..7 and
// span8_nokey in 8..11. No render-mode-2 counterpart is defined beside it.
constexpr span_row span_table_8 = span_slots_ghost(span8, span8_ghost, span8_nokey);
// A tile row has two columns only, key then no-key, with no mirror or ghost columns. tile8 serves
// draws that drop key pixels and tile8_nokey serves draws that keep them.
constexpr tile_row tile_table_8 = {tile8, tile8_nokey};
// Both columns are replaced by MMX kernels, so in render mode 2 no 8-bit tile slot falls back to
// tile_table_8.
constexpr tile_row tile_table_mmx_8 = {tile8_mmx, tile8_mmx_nokey};

// The thirty rows must stay in row_* index order. The MMX builders patch rows by those indices,
// and the registry names row r by blend_row_names[r], so inserting or reordering a row here alone
// would pair kernels with wrong names and wrong MMX patches. Only row_solid carries ghost kernels.
// kernel_slot reads slot row*columns+column; with twelve columns, row_orblend (index 13) column 9
// is slot 165, which holds put16_orblend_hmirror because that row repeats its key pair as the
// no-key pair.
constexpr put_rows put_table_16 = {{
    put_slots_ghost(put16_solid, put16_solid_hmirror, put16_solid_ghost, put16_solid_ghost_hmirror, put16_solid_nokey, put16_solid_nokey_hmirror),
    put_slots(put16_additiveblend, put16_additiveblend_hmirror, put16_additiveblend_nokey, put16_additiveblend_nokey_hmirror),
    put_slots(put16_subtractiveblend, put16_subtractiveblend_hmirror, put16_subtractiveblend_nokey, put16_subtractiveblend_nokey_hmirror),
    put_slots(put16_multiplyblend, put16_multiplyblend_hmirror, put16_multiplyblend_nokey, put16_multiplyblend_nokey_hmirror),
    put_slots(put16_averageblend, put16_averageblend_hmirror, put16_averageblend_nokey, put16_averageblend_nokey_hmirror),
    put_slots(put16_screenblend, put16_screenblend_hmirror, put16_screenblend_nokey, put16_screenblend_nokey_hmirror),
    put_slots(put16_rblend, put16_rblend_hmirror, put16_rblend_nokey, put16_rblend_nokey_hmirror),
    put_slots(put16_gblend, put16_gblend_hmirror, put16_gblend_nokey, put16_gblend_nokey_hmirror),
    put_slots(put16_bblend, put16_bblend_hmirror, put16_bblend_nokey, put16_bblend_nokey_hmirror),
    put_slots(put16_rgblend, put16_rgblend_hmirror, put16_rgblend_nokey, put16_rgblend_nokey_hmirror),
    put_slots(put16_rbblend, put16_rbblend_hmirror, put16_rbblend_nokey, put16_rbblend_nokey_hmirror),
    put_slots(put16_gbblend, put16_gbblend_hmirror, put16_gbblend_nokey, put16_gbblend_nokey_hmirror),
    put_slots(put16_andblend, put16_andblend_hmirror, put16_andblend_nokey, put16_andblend_nokey_hmirror),
    put_slots(put16_orblend, put16_orblend_hmirror, put16_orblend, put16_orblend_hmirror),
    put_slots(put16_xorblend, put16_xorblend_hmirror, put16_xorblend, put16_xorblend_hmirror),
    put_slots(put16_invert, put16_invert_hmirror, put16_invert_nokey, put16_invert_nokey_hmirror),
    put_slots(put16_rinvert, put16_rinvert_hmirror, put16_rinvert_nokey, put16_rinvert_nokey_hmirror),
    put_slots(put16_ginvert, put16_ginvert_hmirror, put16_ginvert_nokey, put16_ginvert_nokey_hmirror),
    put_slots(put16_binvert, put16_binvert_hmirror, put16_binvert_nokey, put16_binvert_nokey_hmirror),
    put_slots(put16_rginvert, put16_rginvert_hmirror, put16_rginvert_nokey, put16_rginvert_nokey_hmirror),
    put_slots(put16_rbinvert, put16_rbinvert_hmirror, put16_rbinvert_nokey, put16_rbinvert_nokey_hmirror),
    put_slots(put16_gbinvert, put16_gbinvert_hmirror, put16_gbinvert_nokey, put16_gbinvert_nokey_hmirror),
    put_slots(put16_grayscale, put16_grayscale_hmirror, put16_grayscale_nokey, put16_grayscale_nokey_hmirror),
    put_slots(put16_rscale, put16_rscale_hmirror, put16_rscale_nokey, put16_rscale_nokey_hmirror),
    put_slots(put16_gscale, put16_gscale_hmirror, put16_gscale_nokey, put16_gscale_nokey_hmirror),
    put_slots(put16_bscale, put16_bscale_hmirror, put16_bscale_nokey, put16_bscale_nokey_hmirror),
    put_slots(put16_rgscale, put16_rgscale_hmirror, put16_rgscale_nokey, put16_rgscale_nokey_hmirror),
    put_slots(put16_rbscale, put16_rbscale_hmirror, put16_rbscale_nokey, put16_rbscale_nokey_hmirror),
    put_slots(put16_gbscale, put16_gbscale_hmirror, put16_gbscale_nokey, put16_gbscale_nokey_hmirror),
    put_slots(put16_tint, put16_tint_hmirror, put16_tint_nokey, put16_tint_nokey_hmirror),
}};

// This is the global-alpha 16-bit table. row_solid is built with put_slots, so columns 4..7 are
// null in all thirty rows. make_put_table_mmx_16a copies it and then rebuilds every row, so these
// kernels are read in render mode 2 only through a row that builder does not list.
constexpr put_rows put_table_16a = {{
    put_slots(put16a_solid, put16a_solid_hmirror, put16a_solid_nokey, put16a_solid_nokey_hmirror),
    put_slots(put16a_additiveblend, put16a_additiveblend_hmirror, put16a_additiveblend_nokey, put16a_additiveblend_nokey_hmirror),
    put_slots(put16a_subtractiveblend, put16a_subtractiveblend_hmirror, put16a_subtractiveblend_nokey, put16a_subtractiveblend_nokey_hmirror),
    put_slots(put16a_multiplyblend, put16a_multiplyblend_hmirror, put16a_multiplyblend_nokey, put16a_multiplyblend_nokey_hmirror),
    put_slots(put16a_averageblend, put16a_averageblend_hmirror, put16a_averageblend_nokey, put16a_averageblend_nokey_hmirror),
    put_slots(put16a_screenblend, put16a_screenblend_hmirror, put16a_screenblend_nokey, put16a_screenblend_nokey_hmirror),
    put_slots(put16a_rblend, put16a_rblend_hmirror, put16a_rblend_nokey, put16a_rblend_nokey_hmirror),
    put_slots(put16a_gblend, put16a_gblend_hmirror, put16a_gblend_nokey, put16a_gblend_nokey_hmirror),
    put_slots(put16a_bblend, put16a_bblend_hmirror, put16a_bblend_nokey, put16a_bblend_nokey_hmirror),
    put_slots(put16a_rgblend, put16a_rgblend_hmirror, put16a_rgblend_nokey, put16a_rgblend_nokey_hmirror),
    put_slots(put16a_rbblend, put16a_rbblend_hmirror, put16a_rbblend_nokey, put16a_rbblend_nokey_hmirror),
    put_slots(put16a_gbblend, put16a_gbblend_hmirror, put16a_gbblend_nokey, put16a_gbblend_nokey_hmirror),
    put_slots(put16a_andblend, put16a_andblend_hmirror, put16a_andblend_nokey, put16a_andblend_nokey_hmirror),
    put_slots(put16a_orblend, put16a_orblend_hmirror, put16a_orblend, put16a_orblend_hmirror),
    put_slots(put16a_xorblend, put16a_xorblend_hmirror, put16a_xorblend, put16a_xorblend_hmirror),
    put_slots(put16a_invert, put16a_invert_hmirror, put16a_invert_nokey, put16a_invert_nokey_hmirror),
    put_slots(put16a_rinvert, put16a_rinvert_hmirror, put16a_rinvert_nokey, put16a_rinvert_nokey_hmirror),
    put_slots(put16a_ginvert, put16a_ginvert_hmirror, put16a_ginvert_nokey, put16a_ginvert_nokey_hmirror),
    put_slots(put16a_binvert, put16a_binvert_hmirror, put16a_binvert_nokey, put16a_binvert_nokey_hmirror),
    put_slots(put16a_rginvert, put16a_rginvert_hmirror, put16a_rginvert_nokey, put16a_rginvert_nokey_hmirror),
    put_slots(put16a_rbinvert, put16a_rbinvert_hmirror, put16a_rbinvert_nokey, put16a_rbinvert_nokey_hmirror),
    put_slots(put16a_gbinvert, put16a_gbinvert_hmirror, put16a_gbinvert_nokey, put16a_gbinvert_nokey_hmirror),
    put_slots(put16a_grayscale, put16a_grayscale_hmirror, put16a_grayscale_nokey, put16a_grayscale_nokey_hmirror),
    put_slots(put16a_rscale, put16a_rscale_hmirror, put16a_rscale_nokey, put16a_rscale_nokey_hmirror),
    put_slots(put16a_gscale, put16a_gscale_hmirror, put16a_gscale_nokey, put16a_gscale_nokey_hmirror),
    put_slots(put16a_bscale, put16a_bscale_hmirror, put16a_bscale_nokey, put16a_bscale_nokey_hmirror),
    put_slots(put16a_rgscale, put16a_rgscale_hmirror, put16a_rgscale_nokey, put16a_rgscale_nokey_hmirror),
    put_slots(put16a_rbscale, put16a_rbscale_hmirror, put16a_rbscale_nokey, put16a_rbscale_nokey_hmirror),
    put_slots(put16a_gbscale, put16a_gbscale_hmirror, put16a_gbscale_nokey, put16a_gbscale_nokey_hmirror),
    put_slots(put16a_tint, put16a_tint_hmirror, put16a_tint_nokey, put16a_tint_nokey_hmirror),
}};

// The opaque 32-bit table has the same layout as put_table_16, with ghost kernels only in
// row_solid. make_put_table_mmx_32 copies it and changes just four rows, so most of these kernels
// are also the render-mode-2 kernels.
constexpr put_rows put_table_32 = {{
    put_slots_ghost(put32_solid, put32_solid_hmirror, put32_solid_ghost, put32_solid_ghost_hmirror, put32_solid_nokey, put32_solid_nokey_hmirror),
    put_slots(put32_additiveblend, put32_additiveblend_hmirror, put32_additiveblend_nokey, put32_additiveblend_nokey_hmirror),
    put_slots(put32_subtractiveblend, put32_subtractiveblend_hmirror, put32_subtractiveblend_nokey, put32_subtractiveblend_nokey_hmirror),
    put_slots(put32_multiplyblend, put32_multiplyblend_hmirror, put32_multiplyblend_nokey, put32_multiplyblend_nokey_hmirror),
    put_slots(put32_averageblend, put32_averageblend_hmirror, put32_averageblend_nokey, put32_averageblend_nokey_hmirror),
    put_slots(put32_screenblend, put32_screenblend_hmirror, put32_screenblend_nokey, put32_screenblend_nokey_hmirror),
    put_slots(put32_rblend, put32_rblend_hmirror, put32_rblend_nokey, put32_rblend_nokey_hmirror),
    put_slots(put32_gblend, put32_gblend_hmirror, put32_gblend_nokey, put32_gblend_nokey_hmirror),
    put_slots(put32_bblend, put32_bblend_hmirror, put32_bblend_nokey, put32_bblend_nokey_hmirror),
    put_slots(put32_rgblend, put32_rgblend_hmirror, put32_rgblend_nokey, put32_rgblend_nokey_hmirror),
    put_slots(put32_rbblend, put32_rbblend_hmirror, put32_rbblend_nokey, put32_rbblend_nokey_hmirror),
    put_slots(put32_gbblend, put32_gbblend_hmirror, put32_gbblend_nokey, put32_gbblend_nokey_hmirror),
    put_slots(put32_andblend, put32_andblend_hmirror, put32_andblend_nokey, put32_andblend_nokey_hmirror),
    put_slots(put32_orblend, put32_orblend_hmirror, put32_orblend, put32_orblend_hmirror),
    put_slots(put32_xorblend, put32_xorblend_hmirror, put32_xorblend, put32_xorblend_hmirror),
    put_slots(put32_invert, put32_invert_hmirror, put32_invert_nokey, put32_invert_nokey_hmirror),
    put_slots(put32_rinvert, put32_rinvert_hmirror, put32_rinvert_nokey, put32_rinvert_nokey_hmirror),
    put_slots(put32_ginvert, put32_ginvert_hmirror, put32_ginvert_nokey, put32_ginvert_nokey_hmirror),
    put_slots(put32_binvert, put32_binvert_hmirror, put32_binvert_nokey, put32_binvert_nokey_hmirror),
    put_slots(put32_rginvert, put32_rginvert_hmirror, put32_rginvert_nokey, put32_rginvert_nokey_hmirror),
    put_slots(put32_rbinvert, put32_rbinvert_hmirror, put32_rbinvert_nokey, put32_rbinvert_nokey_hmirror),
    put_slots(put32_gbinvert, put32_gbinvert_hmirror, put32_gbinvert_nokey, put32_gbinvert_nokey_hmirror),
    put_slots(put32_grayscale, put32_grayscale_hmirror, put32_grayscale_nokey, put32_grayscale_nokey_hmirror),
    put_slots(put32_rscale, put32_rscale_hmirror, put32_rscale_nokey, put32_rscale_nokey_hmirror),
    put_slots(put32_gscale, put32_gscale_hmirror, put32_gscale_nokey, put32_gscale_nokey_hmirror),
    put_slots(put32_bscale, put32_bscale_hmirror, put32_bscale_nokey, put32_bscale_nokey_hmirror),
    put_slots(put32_rgscale, put32_rgscale_hmirror, put32_rgscale_nokey, put32_rgscale_nokey_hmirror),
    put_slots(put32_rbscale, put32_rbscale_hmirror, put32_rbscale_nokey, put32_rbscale_nokey_hmirror),
    put_slots(put32_gbscale, put32_gbscale_hmirror, put32_gbscale_nokey, put32_gbscale_nokey_hmirror),
    put_slots(put32_tint, put32_tint_hmirror, put32_tint_nokey, put32_tint_nokey_hmirror),
}};

// This is the global-alpha 32-bit table, with no ghost kernels in any row. The fx_orblend and
// fx_xorblend rows repeat their key kernels as the no-key pair. It is the base that
// make_put_table_mmx_32a copies and patches in four rows.
constexpr put_rows put_table_32a = {{
    put_slots(put32a_solid, put32a_solid_hmirror, put32a_solid_nokey, put32a_solid_nokey_hmirror),
    put_slots(put32a_additiveblend, put32a_additiveblend_hmirror, put32a_additiveblend_nokey, put32a_additiveblend_nokey_hmirror),
    put_slots(put32a_subtractiveblend, put32a_subtractiveblend_hmirror, put32a_subtractiveblend_nokey, put32a_subtractiveblend_nokey_hmirror),
    put_slots(put32a_multiplyblend, put32a_multiplyblend_hmirror, put32a_multiplyblend_nokey, put32a_multiplyblend_nokey_hmirror),
    put_slots(put32a_averageblend, put32a_averageblend_hmirror, put32a_averageblend_nokey, put32a_averageblend_nokey_hmirror),
    put_slots(put32a_screenblend, put32a_screenblend_hmirror, put32a_screenblend_nokey, put32a_screenblend_nokey_hmirror),
    put_slots(put32a_rblend, put32a_rblend_hmirror, put32a_rblend_nokey, put32a_rblend_nokey_hmirror),
    put_slots(put32a_gblend, put32a_gblend_hmirror, put32a_gblend_nokey, put32a_gblend_nokey_hmirror),
    put_slots(put32a_bblend, put32a_bblend_hmirror, put32a_bblend_nokey, put32a_bblend_nokey_hmirror),
    put_slots(put32a_rgblend, put32a_rgblend_hmirror, put32a_rgblend_nokey, put32a_rgblend_nokey_hmirror),
    put_slots(put32a_rbblend, put32a_rbblend_hmirror, put32a_rbblend_nokey, put32a_rbblend_nokey_hmirror),
    put_slots(put32a_gbblend, put32a_gbblend_hmirror, put32a_gbblend_nokey, put32a_gbblend_nokey_hmirror),
    put_slots(put32a_andblend, put32a_andblend_hmirror, put32a_andblend_nokey, put32a_andblend_nokey_hmirror),
    put_slots(put32a_orblend, put32a_orblend_hmirror, put32a_orblend, put32a_orblend_hmirror),
    put_slots(put32a_xorblend, put32a_xorblend_hmirror, put32a_xorblend, put32a_xorblend_hmirror),
    put_slots(put32a_invert, put32a_invert_hmirror, put32a_invert_nokey, put32a_invert_nokey_hmirror),
    put_slots(put32a_rinvert, put32a_rinvert_hmirror, put32a_rinvert_nokey, put32a_rinvert_nokey_hmirror),
    put_slots(put32a_ginvert, put32a_ginvert_hmirror, put32a_ginvert_nokey, put32a_ginvert_nokey_hmirror),
    put_slots(put32a_binvert, put32a_binvert_hmirror, put32a_binvert_nokey, put32a_binvert_nokey_hmirror),
    put_slots(put32a_rginvert, put32a_rginvert_hmirror, put32a_rginvert_nokey, put32a_rginvert_nokey_hmirror),
    put_slots(put32a_rbinvert, put32a_rbinvert_hmirror, put32a_rbinvert_nokey, put32a_rbinvert_nokey_hmirror),
    put_slots(put32a_gbinvert, put32a_gbinvert_hmirror, put32a_gbinvert_nokey, put32a_gbinvert_nokey_hmirror),
    put_slots(put32a_grayscale, put32a_grayscale_hmirror, put32a_grayscale_nokey, put32a_grayscale_nokey_hmirror),
    put_slots(put32a_rscale, put32a_rscale_hmirror, put32a_rscale_nokey, put32a_rscale_nokey_hmirror),
    put_slots(put32a_gscale, put32a_gscale_hmirror, put32a_gscale_nokey, put32a_gscale_nokey_hmirror),
    put_slots(put32a_bscale, put32a_bscale_hmirror, put32a_bscale_nokey, put32a_bscale_nokey_hmirror),
    put_slots(put32a_rgscale, put32a_rgscale_hmirror, put32a_rgscale_nokey, put32a_rgscale_nokey_hmirror),
    put_slots(put32a_rbscale, put32a_rbscale_hmirror, put32a_rbscale_nokey, put32a_rbscale_nokey_hmirror),
    put_slots(put32a_gbscale, put32a_gbscale_hmirror, put32a_gbscale_nokey, put32a_gbscale_nokey_hmirror),
    put_slots(put32a_tint, put32a_tint_hmirror, put32a_tint_nokey, put32a_tint_nokey_hmirror),
}};

// Source-alpha tables: the source's alpha byte replaces the key test, so the
// key and no-key slots hold one kernel.
constexpr put_rows put_table_32p = {{
    put_slots_ghost(put32p_solid, put32p_solid_hmirror, put32p_solid_ghost, put32p_solid_ghost_hmirror, put32p_solid, put32p_solid_hmirror),
    put_slots(put32p_additiveblend, put32p_additiveblend_hmirror, put32p_additiveblend, put32p_additiveblend_hmirror),
    put_slots(put32p_subtractiveblend, put32p_subtractiveblend_hmirror, put32p_subtractiveblend, put32p_subtractiveblend_hmirror),
    put_slots(put32p_multiplyblend, put32p_multiplyblend_hmirror, put32p_multiplyblend, put32p_multiplyblend_hmirror),
    put_slots(put32p_averageblend, put32p_averageblend_hmirror, put32p_averageblend, put32p_averageblend_hmirror),
    put_slots(put32p_screenblend, put32p_screenblend_hmirror, put32p_screenblend, put32p_screenblend_hmirror),
    put_slots(put32p_rblend, put32p_rblend_hmirror, put32p_rblend, put32p_rblend_hmirror),
    put_slots(put32p_gblend, put32p_gblend_hmirror, put32p_gblend, put32p_gblend_hmirror),
    put_slots(put32p_bblend, put32p_bblend_hmirror, put32p_bblend, put32p_bblend_hmirror),
    put_slots(put32p_rgblend, put32p_rgblend_hmirror, put32p_rgblend, put32p_rgblend_hmirror),
    put_slots(put32p_rbblend, put32p_rbblend_hmirror, put32p_rbblend, put32p_rbblend_hmirror),
    put_slots(put32p_gbblend, put32p_gbblend_hmirror, put32p_gbblend, put32p_gbblend_hmirror),
    put_slots(put32p_andblend, put32p_andblend_hmirror, put32p_andblend, put32p_andblend_hmirror),
    put_slots(put32p_orblend, put32p_orblend_hmirror, put32p_orblend, put32p_orblend_hmirror),
    put_slots(put32p_xorblend, put32p_xorblend_hmirror, put32p_xorblend, put32p_xorblend_hmirror),
    put_slots(put32p_invert, put32p_invert_hmirror, put32p_invert, put32p_invert_hmirror),
    put_slots(put32p_rinvert, put32p_rinvert_hmirror, put32p_rinvert, put32p_rinvert_hmirror),
    put_slots(put32p_ginvert, put32p_ginvert_hmirror, put32p_ginvert, put32p_ginvert_hmirror),
    put_slots(put32p_binvert, put32p_binvert_hmirror, put32p_binvert, put32p_binvert_hmirror),
    put_slots(put32p_rginvert, put32p_rginvert_hmirror, put32p_rginvert, put32p_rginvert_hmirror),
    put_slots(put32p_rbinvert, put32p_rbinvert_hmirror, put32p_rbinvert, put32p_rbinvert_hmirror),
    put_slots(put32p_gbinvert, put32p_gbinvert_hmirror, put32p_gbinvert, put32p_gbinvert_hmirror),
    put_slots(put32p_grayscale, put32p_grayscale_hmirror, put32p_grayscale, put32p_grayscale_hmirror),
    put_slots(put32p_rscale, put32p_rscale_hmirror, put32p_rscale, put32p_rscale_hmirror),
    put_slots(put32p_gscale, put32p_gscale_hmirror, put32p_gscale, put32p_gscale_hmirror),
    put_slots(put32p_bscale, put32p_bscale_hmirror, put32p_bscale, put32p_bscale_hmirror),
    put_slots(put32p_rgscale, put32p_rgscale_hmirror, put32p_rgscale, put32p_rgscale_hmirror),
    put_slots(put32p_rbscale, put32p_rbscale_hmirror, put32p_rbscale, put32p_rbscale_hmirror),
    put_slots(put32p_gbscale, put32p_gbscale_hmirror, put32p_gbscale, put32p_gbscale_hmirror),
    put_slots(put32p_tint, put32p_tint_hmirror, put32p_tint, put32p_tint_hmirror),
}};

// This is source alpha with global alpha. As in put_table_32p, every row repeats its key pair as
// the no-key pair, and unlike put_table_32p even row_solid has no ghost kernels. Each row
// therefore holds two distinct kernels, a plain one and a mirrored one, each in four columns, with
// columns 4..7 null.
constexpr put_rows put_table_32pa = {{
    put_slots(put32pa_solid, put32pa_solid_hmirror, put32pa_solid, put32pa_solid_hmirror),
    put_slots(put32pa_additiveblend, put32pa_additiveblend_hmirror, put32pa_additiveblend, put32pa_additiveblend_hmirror),
    put_slots(put32pa_subtractiveblend, put32pa_subtractiveblend_hmirror, put32pa_subtractiveblend, put32pa_subtractiveblend_hmirror),
    put_slots(put32pa_multiplyblend, put32pa_multiplyblend_hmirror, put32pa_multiplyblend, put32pa_multiplyblend_hmirror),
    put_slots(put32pa_averageblend, put32pa_averageblend_hmirror, put32pa_averageblend, put32pa_averageblend_hmirror),
    put_slots(put32pa_screenblend, put32pa_screenblend_hmirror, put32pa_screenblend, put32pa_screenblend_hmirror),
    put_slots(put32pa_rblend, put32pa_rblend_hmirror, put32pa_rblend, put32pa_rblend_hmirror),
    put_slots(put32pa_gblend, put32pa_gblend_hmirror, put32pa_gblend, put32pa_gblend_hmirror),
    put_slots(put32pa_bblend, put32pa_bblend_hmirror, put32pa_bblend, put32pa_bblend_hmirror),
    put_slots(put32pa_rgblend, put32pa_rgblend_hmirror, put32pa_rgblend, put32pa_rgblend_hmirror),
    put_slots(put32pa_rbblend, put32pa_rbblend_hmirror, put32pa_rbblend, put32pa_rbblend_hmirror),
    put_slots(put32pa_gbblend, put32pa_gbblend_hmirror, put32pa_gbblend, put32pa_gbblend_hmirror),
    put_slots(put32pa_andblend, put32pa_andblend_hmirror, put32pa_andblend, put32pa_andblend_hmirror),
    put_slots(put32pa_orblend, put32pa_orblend_hmirror, put32pa_orblend, put32pa_orblend_hmirror),
    put_slots(put32pa_xorblend, put32pa_xorblend_hmirror, put32pa_xorblend, put32pa_xorblend_hmirror),
    put_slots(put32pa_invert, put32pa_invert_hmirror, put32pa_invert, put32pa_invert_hmirror),
    put_slots(put32pa_rinvert, put32pa_rinvert_hmirror, put32pa_rinvert, put32pa_rinvert_hmirror),
    put_slots(put32pa_ginvert, put32pa_ginvert_hmirror, put32pa_ginvert, put32pa_ginvert_hmirror),
    put_slots(put32pa_binvert, put32pa_binvert_hmirror, put32pa_binvert, put32pa_binvert_hmirror),
    put_slots(put32pa_rginvert, put32pa_rginvert_hmirror, put32pa_rginvert, put32pa_rginvert_hmirror),
    put_slots(put32pa_rbinvert, put32pa_rbinvert_hmirror, put32pa_rbinvert, put32pa_rbinvert_hmirror),
    put_slots(put32pa_gbinvert, put32pa_gbinvert_hmirror, put32pa_gbinvert, put32pa_gbinvert_hmirror),
    put_slots(put32pa_grayscale, put32pa_grayscale_hmirror, put32pa_grayscale, put32pa_grayscale_hmirror),
    put_slots(put32pa_rscale, put32pa_rscale_hmirror, put32pa_rscale, put32pa_rscale_hmirror),
    put_slots(put32pa_gscale, put32pa_gscale_hmirror, put32pa_gscale, put32pa_gscale_hmirror),
    put_slots(put32pa_bscale, put32pa_bscale_hmirror, put32pa_bscale, put32pa_bscale_hmirror),
    put_slots(put32pa_rgscale, put32pa_rgscale_hmirror, put32pa_rgscale, put32pa_rgscale_hmirror),
    put_slots(put32pa_rbscale, put32pa_rbscale_hmirror, put32pa_rbscale, put32pa_rbscale_hmirror),
    put_slots(put32pa_gbscale, put32pa_gbscale_hmirror, put32pa_gbscale, put32pa_gbscale_hmirror),
    put_slots(put32pa_tint, put32pa_tint_hmirror, put32pa_tint, put32pa_tint_hmirror),
}};

// Span tables: the same in both render modes.
constexpr span_rows span_table_16 = {{
    span_slots_ghost(span16_solid, span16_solid_ghost, span16_solid_nokey),
    span_slots(span16_additiveblend, span16_additiveblend_nokey),
    span_slots(span16_subtractiveblend, span16_subtractiveblend_nokey),
    span_slots(span16_multiplyblend, span16_multiplyblend_nokey),
    span_slots(span16_averageblend, span16_averageblend_nokey),
    span_slots(span16_screenblend, span16_screenblend_nokey),
    span_slots(span16_rblend, span16_rblend_nokey),
    span_slots(span16_gblend, span16_gblend_nokey),
    span_slots(span16_bblend, span16_bblend_nokey),
    span_slots(span16_rgblend, span16_rgblend_nokey),
    span_slots(span16_rbblend, span16_rbblend_nokey),
    span_slots(span16_gbblend, span16_gbblend_nokey),
    span_slots(span16_andblend, span16_andblend_nokey),
    span_slots(span16_orblend, span16_orblend),
    span_slots(span16_xorblend, span16_xorblend),
    span_slots(span16_invert, span16_invert_nokey),
    span_slots(span16_rinvert, span16_rinvert_nokey),
    span_slots(span16_ginvert, span16_ginvert_nokey),
    span_slots(span16_binvert, span16_binvert_nokey),
    span_slots(span16_rginvert, span16_rginvert_nokey),
    span_slots(span16_rbinvert, span16_rbinvert_nokey),
    span_slots(span16_gbinvert, span16_gbinvert_nokey),
    span_slots(span16_grayscale, span16_grayscale_nokey),
    span_slots(span16_rscale, span16_rscale_nokey),
    span_slots(span16_gscale, span16_gscale_nokey),
    span_slots(span16_bscale, span16_bscale_nokey),
    span_slots(span16_rgscale, span16_rgscale_nokey),
    span_slots(span16_rbscale, span16_rbscale_nokey),
    span_slots(span16_gbscale, span16_gbscale_nokey),
    span_slots(span16_tint, span16_tint_nokey),
}};

// These are global-alpha 16-bit spans. No row has a ghost kernel, so columns 4..7 are null
// throughout, and each row holds at most two distinct kernels: the key kernel in 0..3 and the
// no-key kernel in 8..11.
constexpr span_rows span_table_16a = {{
    span_slots(span16a_solid, span16a_solid_nokey),
    span_slots(span16a_additiveblend, span16a_additiveblend_nokey),
    span_slots(span16a_subtractiveblend, span16a_subtractiveblend_nokey),
    span_slots(span16a_multiplyblend, span16a_multiplyblend_nokey),
    span_slots(span16a_averageblend, span16a_averageblend_nokey),
    span_slots(span16a_screenblend, span16a_screenblend_nokey),
    span_slots(span16a_rblend, span16a_rblend_nokey),
    span_slots(span16a_gblend, span16a_gblend_nokey),
    span_slots(span16a_bblend, span16a_bblend_nokey),
    span_slots(span16a_rgblend, span16a_rgblend_nokey),
    span_slots(span16a_rbblend, span16a_rbblend_nokey),
    span_slots(span16a_gbblend, span16a_gbblend_nokey),
    span_slots(span16a_andblend, span16a_andblend_nokey),
    span_slots(span16a_orblend, span16a_orblend),
    span_slots(span16a_xorblend, span16a_xorblend),
    span_slots(span16a_invert, span16a_invert_nokey),
    span_slots(span16a_rinvert, span16a_rinvert_nokey),
    span_slots(span16a_ginvert, span16a_ginvert_nokey),
    span_slots(span16a_binvert, span16a_binvert_nokey),
    span_slots(span16a_rginvert, span16a_rginvert_nokey),
    span_slots(span16a_rbinvert, span16a_rbinvert_nokey),
    span_slots(span16a_gbinvert, span16a_gbinvert_nokey),
    span_slots(span16a_grayscale, span16a_grayscale_nokey),
    span_slots(span16a_rscale, span16a_rscale_nokey),
    span_slots(span16a_gscale, span16a_gscale_nokey),
    span_slots(span16a_bscale, span16a_bscale_nokey),
    span_slots(span16a_rgscale, span16a_rgscale_nokey),
    span_slots(span16a_rbscale, span16a_rbscale_nokey),
    span_slots(span16a_gbscale, span16a_gbscale_nokey),
    span_slots(span16a_tint, span16a_tint_nokey),
}};

// These are opaque 32-bit spans. As in span_table_16, only row_solid has a ghost kernel, and the
// fx_orblend and fx_xorblend rows use one kernel for both the key and no-key groups.
constexpr span_rows span_table_32 = {{
    span_slots_ghost(span32_solid, span32_solid_ghost, span32_solid_nokey),
    span_slots(span32_additiveblend, span32_additiveblend_nokey),
    span_slots(span32_subtractiveblend, span32_subtractiveblend_nokey),
    span_slots(span32_multiplyblend, span32_multiplyblend_nokey),
    span_slots(span32_averageblend, span32_averageblend_nokey),
    span_slots(span32_screenblend, span32_screenblend_nokey),
    span_slots(span32_rblend, span32_rblend_nokey),
    span_slots(span32_gblend, span32_gblend_nokey),
    span_slots(span32_bblend, span32_bblend_nokey),
    span_slots(span32_rgblend, span32_rgblend_nokey),
    span_slots(span32_rbblend, span32_rbblend_nokey),
    span_slots(span32_gbblend, span32_gbblend_nokey),
    span_slots(span32_andblend, span32_andblend_nokey),
    span_slots(span32_orblend, span32_orblend),
    span_slots(span32_xorblend, span32_xorblend),
    span_slots(span32_invert, span32_invert_nokey),
    span_slots(span32_rinvert, span32_rinvert_nokey),
    span_slots(span32_ginvert, span32_ginvert_nokey),
    span_slots(span32_binvert, span32_binvert_nokey),
    span_slots(span32_rginvert, span32_rginvert_nokey),
    span_slots(span32_rbinvert, span32_rbinvert_nokey),
    span_slots(span32_gbinvert, span32_gbinvert_nokey),
    span_slots(span32_grayscale, span32_grayscale_nokey),
    span_slots(span32_rscale, span32_rscale_nokey),
    span_slots(span32_gscale, span32_gscale_nokey),
    span_slots(span32_bscale, span32_bscale_nokey),
    span_slots(span32_rgscale, span32_rgscale_nokey),
    span_slots(span32_rbscale, span32_rbscale_nokey),
    span_slots(span32_gbscale, span32_gbscale_nokey),
    span_slots(span32_tint, span32_tint_nokey),
}};

// These are global-alpha 32-bit spans, with no ghost kernels. The layout matches span_table_16a,
// and the or and xor rows share one kernel across both filled groups.
constexpr span_rows span_table_32a = {{
    span_slots(span32a_solid, span32a_solid_nokey),
    span_slots(span32a_additiveblend, span32a_additiveblend_nokey),
    span_slots(span32a_subtractiveblend, span32a_subtractiveblend_nokey),
    span_slots(span32a_multiplyblend, span32a_multiplyblend_nokey),
    span_slots(span32a_averageblend, span32a_averageblend_nokey),
    span_slots(span32a_screenblend, span32a_screenblend_nokey),
    span_slots(span32a_rblend, span32a_rblend_nokey),
    span_slots(span32a_gblend, span32a_gblend_nokey),
    span_slots(span32a_bblend, span32a_bblend_nokey),
    span_slots(span32a_rgblend, span32a_rgblend_nokey),
    span_slots(span32a_rbblend, span32a_rbblend_nokey),
    span_slots(span32a_gbblend, span32a_gbblend_nokey),
    span_slots(span32a_andblend, span32a_andblend_nokey),
    span_slots(span32a_orblend, span32a_orblend),
    span_slots(span32a_xorblend, span32a_xorblend),
    span_slots(span32a_invert, span32a_invert_nokey),
    span_slots(span32a_rinvert, span32a_rinvert_nokey),
    span_slots(span32a_ginvert, span32a_ginvert_nokey),
    span_slots(span32a_binvert, span32a_binvert_nokey),
    span_slots(span32a_rginvert, span32a_rginvert_nokey),
    span_slots(span32a_rbinvert, span32a_rbinvert_nokey),
    span_slots(span32a_gbinvert, span32a_gbinvert_nokey),
    span_slots(span32a_grayscale, span32a_grayscale_nokey),
    span_slots(span32a_rscale, span32a_rscale_nokey),
    span_slots(span32a_gscale, span32a_gscale_nokey),
    span_slots(span32a_bscale, span32a_bscale_nokey),
    span_slots(span32a_rgscale, span32a_rgscale_nokey),
    span_slots(span32a_rbscale, span32a_rbscale_nokey),
    span_slots(span32a_gbscale, span32a_gbscale_nokey),
    span_slots(span32a_tint, span32a_tint_nokey),
}};

// These are source-alpha spans. Every row passes its one kernel as both key and no-key, so eight
// of its columns hold the same kernel. row_solid also fills columns 4..7 with span32p_solid_ghost.
constexpr span_rows span_table_32p = {{
    span_slots_ghost(span32p_solid, span32p_solid_ghost, span32p_solid),
    span_slots(span32p_additiveblend, span32p_additiveblend),
    span_slots(span32p_subtractiveblend, span32p_subtractiveblend),
    span_slots(span32p_multiplyblend, span32p_multiplyblend),
    span_slots(span32p_averageblend, span32p_averageblend),
    span_slots(span32p_screenblend, span32p_screenblend),
    span_slots(span32p_rblend, span32p_rblend),
    span_slots(span32p_gblend, span32p_gblend),
    span_slots(span32p_bblend, span32p_bblend),
    span_slots(span32p_rgblend, span32p_rgblend),
    span_slots(span32p_rbblend, span32p_rbblend),
    span_slots(span32p_gbblend, span32p_gbblend),
    span_slots(span32p_andblend, span32p_andblend),
    span_slots(span32p_orblend, span32p_orblend),
    span_slots(span32p_xorblend, span32p_xorblend),
    span_slots(span32p_invert, span32p_invert),
    span_slots(span32p_rinvert, span32p_rinvert),
    span_slots(span32p_ginvert, span32p_ginvert),
    span_slots(span32p_binvert, span32p_binvert),
    span_slots(span32p_rginvert, span32p_rginvert),
    span_slots(span32p_rbinvert, span32p_rbinvert),
    span_slots(span32p_gbinvert, span32p_gbinvert),
    span_slots(span32p_grayscale, span32p_grayscale),
    span_slots(span32p_rscale, span32p_rscale),
    span_slots(span32p_gscale, span32p_gscale),
    span_slots(span32p_bscale, span32p_bscale),
    span_slots(span32p_rgscale, span32p_rgscale),
    span_slots(span32p_rbscale, span32p_rbscale),
    span_slots(span32p_gbscale, span32p_gbscale),
    span_slots(span32p_tint, span32p_tint),
}};

constexpr span_rows span_table_32pa = {{
    span_slots(span32pa_solid, span32pa_solid),
    span_slots(span32pa_additiveblend, span32pa_additiveblend),
    span_slots(span32pa_subtractiveblend, span32pa_subtractiveblend),
    span_slots(span32pa_multiplyblend, span32pa_multiplyblend),
    span_slots(span32pa_averageblend, span32pa_averageblend),
    span_slots(span32pa_screenblend, span32pa_screenblend),
    span_slots(span32pa_rblend, span32pa_rblend),
    span_slots(span32pa_gblend, span32pa_gblend),
    span_slots(span32pa_bblend, span32pa_bblend),
    span_slots(span32pa_rgblend, span32pa_rgblend),
    span_slots(span32pa_rbblend, span32pa_rbblend),
    span_slots(span32pa_gbblend, span32pa_gbblend),
    span_slots(span32pa_andblend, span32pa_andblend),
    span_slots(span32pa_orblend, span32pa_orblend),
    span_slots(span32pa_xorblend, span32pa_xorblend),
    span_slots(span32pa_invert, span32pa_invert),
    span_slots(span32pa_rinvert, span32pa_rinvert),
    span_slots(span32pa_ginvert, span32pa_ginvert),
    span_slots(span32pa_binvert, span32pa_binvert),
    span_slots(span32pa_rginvert, span32pa_rginvert),
    span_slots(span32pa_rbinvert, span32pa_rbinvert),
    span_slots(span32pa_gbinvert, span32pa_gbinvert),
    span_slots(span32pa_grayscale, span32pa_grayscale),
    span_slots(span32pa_rscale, span32pa_rscale),
    span_slots(span32pa_gscale, span32pa_gscale),
    span_slots(span32pa_bscale, span32pa_bscale),
    span_slots(span32pa_rgscale, span32pa_rgscale),
    span_slots(span32pa_rbscale, span32pa_rbscale),
    span_slots(span32pa_gbscale, span32pa_gbscale),
    span_slots(span32pa_tint, span32pa_tint),
}};

// Tile tables: column 0 skips key pixels, column 1 draws them.
constexpr tile_rows tile_table_16 = {{
    tile_row{tile16_solid, tile16_solid_nokey},
    tile_row{tile16_additiveblend, tile16_additiveblend_nokey},
    tile_row{tile16_subtractiveblend, tile16_subtractiveblend_nokey},
    tile_row{tile16_multiplyblend, tile16_multiplyblend_nokey},
    tile_row{tile16_averageblend, tile16_averageblend_nokey},
    tile_row{tile16_screenblend, tile16_screenblend_nokey},
    tile_row{tile16_rblend, tile16_rblend_nokey},
    tile_row{tile16_gblend, tile16_gblend_nokey},
    tile_row{tile16_bblend, tile16_bblend_nokey},
    tile_row{tile16_rgblend, tile16_rgblend_nokey},
    tile_row{tile16_rbblend, tile16_rbblend_nokey},
    tile_row{tile16_gbblend, tile16_gbblend_nokey},
    tile_row{tile16_andblend, tile16_andblend_nokey},
    tile_row{tile16_orblend, tile16_orblend},
    tile_row{tile16_xorblend, tile16_xorblend},
    tile_row{tile16_invert, tile16_invert_nokey},
    tile_row{tile16_rinvert, tile16_rinvert_nokey},
    tile_row{tile16_ginvert, tile16_ginvert_nokey},
    tile_row{tile16_binvert, tile16_binvert_nokey},
    tile_row{tile16_rginvert, tile16_rginvert_nokey},
    tile_row{tile16_rbinvert, tile16_rbinvert_nokey},
    tile_row{tile16_gbinvert, tile16_gbinvert_nokey},
    tile_row{tile16_grayscale, tile16_grayscale_nokey},
    tile_row{tile16_rscale, tile16_rscale_nokey},
    tile_row{tile16_gscale, tile16_gscale_nokey},
    tile_row{tile16_bscale, tile16_bscale_nokey},
    tile_row{tile16_rgscale, tile16_rgscale_nokey},
    tile_row{tile16_rbscale, tile16_rbscale_nokey},
    tile_row{tile16_gbscale, tile16_gbscale_nokey},
    tile_row{tile16_tint, tile16_tint_nokey},
}};

// This is the global-alpha 16-bit tile table. make_tile_table_mmx_16a copies it, so the rows that
// builder does not replace are read from here in render mode 2 as well.
constexpr tile_rows tile_table_16a = {{
    tile_row{tile16a_solid, tile16a_solid_nokey},
    tile_row{tile16a_additiveblend, tile16a_additiveblend_nokey},
    tile_row{tile16a_subtractiveblend, tile16a_subtractiveblend_nokey},
    tile_row{tile16a_multiplyblend, tile16a_multiplyblend_nokey},
    tile_row{tile16a_averageblend, tile16a_averageblend_nokey},
    tile_row{tile16a_screenblend, tile16a_screenblend_nokey},
    tile_row{tile16a_rblend, tile16a_rblend_nokey},
    tile_row{tile16a_gblend, tile16a_gblend_nokey},
    tile_row{tile16a_bblend, tile16a_bblend_nokey},
    tile_row{tile16a_rgblend, tile16a_rgblend_nokey},
    tile_row{tile16a_rbblend, tile16a_rbblend_nokey},
    tile_row{tile16a_gbblend, tile16a_gbblend_nokey},
    tile_row{tile16a_andblend, tile16a_andblend_nokey},
    tile_row{tile16a_orblend, tile16a_orblend},
    tile_row{tile16a_xorblend, tile16a_xorblend},
    tile_row{tile16a_invert, tile16a_invert_nokey},
    tile_row{tile16a_rinvert, tile16a_rinvert_nokey},
    tile_row{tile16a_ginvert, tile16a_ginvert_nokey},
    tile_row{tile16a_binvert, tile16a_binvert_nokey},
    tile_row{tile16a_rginvert, tile16a_rginvert_nokey},
    tile_row{tile16a_rbinvert, tile16a_rbinvert_nokey},
    tile_row{tile16a_gbinvert, tile16a_gbinvert_nokey},
    tile_row{tile16a_grayscale, tile16a_grayscale_nokey},
    tile_row{tile16a_rscale, tile16a_rscale_nokey},
    tile_row{tile16a_gscale, tile16a_gscale_nokey},
    tile_row{tile16a_bscale, tile16a_bscale_nokey},
    tile_row{tile16a_rgscale, tile16a_rgscale_nokey},
    tile_row{tile16a_rbscale, tile16a_rbscale_nokey},
    tile_row{tile16a_gbscale, tile16a_gbscale_nokey},
    tile_row{tile16a_tint, tile16a_tint_nokey},
}};

// This is the opaque 32-bit tile table. Read row-major with two columns, row_tint (index 29)
// column 1 is slot 29*2+1 = 59, which holds tile32_tint_nokey. make_tile_table_mmx_32 keeps most
// of this table's key column, and the fx_multiplyblend, fx_averageblend and channel-blend rows
// whole.
constexpr tile_rows tile_table_32 = {{
    tile_row{tile32_solid, tile32_solid_nokey},
    tile_row{tile32_additiveblend, tile32_additiveblend_nokey},
    tile_row{tile32_subtractiveblend, tile32_subtractiveblend_nokey},
    tile_row{tile32_multiplyblend, tile32_multiplyblend_nokey},
    tile_row{tile32_averageblend, tile32_averageblend_nokey},
    tile_row{tile32_screenblend, tile32_screenblend_nokey},
    tile_row{tile32_rblend, tile32_rblend_nokey},
    tile_row{tile32_gblend, tile32_gblend_nokey},
    tile_row{tile32_bblend, tile32_bblend_nokey},
    tile_row{tile32_rgblend, tile32_rgblend_nokey},
    tile_row{tile32_rbblend, tile32_rbblend_nokey},
    tile_row{tile32_gbblend, tile32_gbblend_nokey},
    tile_row{tile32_andblend, tile32_andblend_nokey},
    tile_row{tile32_orblend, tile32_orblend},
    tile_row{tile32_xorblend, tile32_xorblend},
    tile_row{tile32_invert, tile32_invert_nokey},
    tile_row{tile32_rinvert, tile32_rinvert_nokey},
    tile_row{tile32_ginvert, tile32_ginvert_nokey},
    tile_row{tile32_binvert, tile32_binvert_nokey},
    tile_row{tile32_rginvert, tile32_rginvert_nokey},
    tile_row{tile32_rbinvert, tile32_rbinvert_nokey},
    tile_row{tile32_gbinvert, tile32_gbinvert_nokey},
    tile_row{tile32_grayscale, tile32_grayscale_nokey},
    tile_row{tile32_rscale, tile32_rscale_nokey},
    tile_row{tile32_gscale, tile32_gscale_nokey},
    tile_row{tile32_bscale, tile32_bscale_nokey},
    tile_row{tile32_rgscale, tile32_rgscale_nokey},
    tile_row{tile32_rbscale, tile32_rbscale_nokey},
    tile_row{tile32_gbscale, tile32_gbscale_nokey},
    tile_row{tile32_tint, tile32_tint_nokey},
}};

// This is the global-alpha 32-bit tile table. make_tile_table_mmx_32a keeps its key column in
// every row, and both columns of the fx_orblend and fx_xorblend rows.
constexpr tile_rows tile_table_32a = {{
    tile_row{tile32a_solid, tile32a_solid_nokey},
    tile_row{tile32a_additiveblend, tile32a_additiveblend_nokey},
    tile_row{tile32a_subtractiveblend, tile32a_subtractiveblend_nokey},
    tile_row{tile32a_multiplyblend, tile32a_multiplyblend_nokey},
    tile_row{tile32a_averageblend, tile32a_averageblend_nokey},
    tile_row{tile32a_screenblend, tile32a_screenblend_nokey},
    tile_row{tile32a_rblend, tile32a_rblend_nokey},
    tile_row{tile32a_gblend, tile32a_gblend_nokey},
    tile_row{tile32a_bblend, tile32a_bblend_nokey},
    tile_row{tile32a_rgblend, tile32a_rgblend_nokey},
    tile_row{tile32a_rbblend, tile32a_rbblend_nokey},
    tile_row{tile32a_gbblend, tile32a_gbblend_nokey},
    tile_row{tile32a_andblend, tile32a_andblend_nokey},
    tile_row{tile32a_orblend, tile32a_orblend},
    tile_row{tile32a_xorblend, tile32a_xorblend},
    tile_row{tile32a_invert, tile32a_invert_nokey},
    tile_row{tile32a_rinvert, tile32a_rinvert_nokey},
    tile_row{tile32a_ginvert, tile32a_ginvert_nokey},
    tile_row{tile32a_binvert, tile32a_binvert_nokey},
    tile_row{tile32a_rginvert, tile32a_rginvert_nokey},
    tile_row{tile32a_rbinvert, tile32a_rbinvert_nokey},
    tile_row{tile32a_gbinvert, tile32a_gbinvert_nokey},
    tile_row{tile32a_grayscale, tile32a_grayscale_nokey},
    tile_row{tile32a_rscale, tile32a_rscale_nokey},
    tile_row{tile32a_gscale, tile32a_gscale_nokey},
    tile_row{tile32a_bscale, tile32a_bscale_nokey},
    tile_row{tile32a_rgscale, tile32a_rgscale_nokey},
    tile_row{tile32a_rbscale, tile32a_rbscale_nokey},
    tile_row{tile32a_gbscale, tile32a_gbscale_nokey},
    tile_row{tile32a_tint, tile32a_tint_nokey},
}};

// This is a tile_column, not tile_rows: one kernel per row, with no separate key and no-key
// kernels. The thirty entries follow the same row order as every other table, so row r's kernel is
// entry r.
constexpr tile_column tile_table_32p = {
    tile32p_solid,
    tile32p_additiveblend,
    tile32p_subtractiveblend,
    tile32p_multiplyblend,
    tile32p_averageblend,
    tile32p_screenblend,
    tile32p_rblend,
    tile32p_gblend,
    tile32p_bblend,
    tile32p_rgblend,
    tile32p_rbblend,
    tile32p_gbblend,
    tile32p_andblend,
    tile32p_orblend,
    tile32p_xorblend,
    tile32p_invert,
    tile32p_rinvert,
    tile32p_ginvert,
    tile32p_binvert,
    tile32p_rginvert,
    tile32p_rbinvert,
    tile32p_gbinvert,
    tile32p_grayscale,
    tile32p_rscale,
    tile32p_gscale,
    tile32p_bscale,
    tile32p_rgscale,
    tile32p_rbscale,
    tile32p_gbscale,
    tile32p_tint,
};

// Source alpha with global alpha uses the same one-kernel-per-row layout as tile_table_32p.
// tile_table_mmx_32pa is an unchanged copy of it.
constexpr tile_column tile_table_32pa = {
    tile32pa_solid,
    tile32pa_additiveblend,
    tile32pa_subtractiveblend,
    tile32pa_multiplyblend,
    tile32pa_averageblend,
    tile32pa_screenblend,
    tile32pa_rblend,
    tile32pa_gblend,
    tile32pa_bblend,
    tile32pa_rgblend,
    tile32pa_rbblend,
    tile32pa_gbblend,
    tile32pa_andblend,
    tile32pa_orblend,
    tile32pa_xorblend,
    tile32pa_invert,
    tile32pa_rinvert,
    tile32pa_ginvert,
    tile32pa_binvert,
    tile32pa_rginvert,
    tile32pa_rbinvert,
    tile32pa_gbinvert,
    tile32pa_grayscale,
    tile32pa_rscale,
    tile32pa_gscale,
    tile32pa_bscale,
    tile32pa_rgscale,
    tile32pa_rbscale,
    tile32pa_gbscale,
    tile32pa_tint,
};
namespace {

// Render mode 2, opaque 16 bits: MMX except the fx_solid row's mirrored, ghost
// and no-key slots, the whole fx_averageblend row, and the no-key slots of
// the channel blends and of fx_invert.
constexpr put_rows make_put_table_mmx_16() {
    // The builder starts from a copy of the plain table, so each slot the lines below leave alone,
    // including the null ghost columns of other rows, keeps its put_table_16 value. The registry
    // names a render-mode-2 slot only where the table's MMX slot list marks it, and reads whatever
    // kernel this builder left there. A slot changed below therefore needs the same change in that
    // list.
    put_rows t = put_table_16;
    // row_solid is patched one column at a time rather than rebuilt, so its mirrored, ghost and
    // no-key slots keep the plain kernels. Only columns 0 and 2, the unmirrored key draws, become
    // put16_mmx_solid.
    t[row_solid][0] = t[row_solid][2] = put16_mmx_solid;
    // Whole-row replacement with put_slots writes null into columns 4..7. That is harmless only
    // because no row but row_solid has ghost kernels. Here both the key pair and the no-key pair
    // become MMX.
    t[row_additiveblend] = put_slots(put16_mmx_additiveblend, put16_mmx_additiveblend_hmirror, put16_mmx_additiveblend_nokey, put16_mmx_additiveblend_nokey_hmirror);
    t[row_subtractiveblend] = put_slots(put16_mmx_subtractiveblend, put16_mmx_subtractiveblend_hmirror, put16_mmx_subtractiveblend_nokey, put16_mmx_subtractiveblend_nokey_hmirror);
    t[row_multiplyblend] = put_slots(put16_mmx_multiplyblend, put16_mmx_multiplyblend_hmirror, put16_mmx_multiplyblend_nokey, put16_mmx_multiplyblend_nokey_hmirror);
    // row_averageblend is never touched in this builder, so every column of that row keeps the
    // plain put16_averageblend kernels in render mode 2.
    t[row_screenblend] = put_slots(put16_mmx_screenblend, put16_mmx_screenblend_hmirror, put16_mmx_screenblend_nokey, put16_mmx_screenblend_nokey_hmirror);
    // The six channel blends get MMX key kernels only. set_key_slots leaves their no-key columns
    // on the plain put16_*_nokey kernels.
    set_key_slots(t[row_rblend], put16_mmx_rblend, put16_mmx_rblend_hmirror);
    set_key_slots(t[row_gblend], put16_mmx_gblend, put16_mmx_gblend_hmirror);
    set_key_slots(t[row_bblend], put16_mmx_bblend, put16_mmx_bblend_hmirror);
    set_key_slots(t[row_rgblend], put16_mmx_rgblend, put16_mmx_rgblend_hmirror);
    set_key_slots(t[row_rbblend], put16_mmx_rbblend, put16_mmx_rbblend_hmirror);
    set_key_slots(t[row_gbblend], put16_mmx_gbblend, put16_mmx_gbblend_hmirror);
    // fx_andblend has distinct MMX no-key kernels, unlike the two bitwise rows after it.
    t[row_andblend] = put_slots(put16_mmx_andblend, put16_mmx_andblend_hmirror, put16_mmx_andblend_nokey, put16_mmx_andblend_nokey_hmirror);
    // As in the plain table, fx_orblend and fx_xorblend put their key kernels into the no-key
    // columns as well, so each of these rows holds just two MMX kernels.
    t[row_orblend] = put_slots(put16_mmx_orblend, put16_mmx_orblend_hmirror, put16_mmx_orblend, put16_mmx_orblend_hmirror);
    t[row_xorblend] = put_slots(put16_mmx_xorblend, put16_mmx_xorblend_hmirror, put16_mmx_xorblend, put16_mmx_xorblend_hmirror);
    // fx_invert changes only its key pair and keeps its plain no-key kernels. The channel inverts
    // that follow are replaced in both pairs.
    set_key_slots(t[row_invert], put16_mmx_invert, put16_mmx_invert_hmirror);
    t[row_rinvert] = put_slots(put16_mmx_rinvert, put16_mmx_rinvert_hmirror, put16_mmx_rinvert_nokey, put16_mmx_rinvert_nokey_hmirror);
    t[row_ginvert] = put_slots(put16_mmx_ginvert, put16_mmx_ginvert_hmirror, put16_mmx_ginvert_nokey, put16_mmx_ginvert_nokey_hmirror);
    t[row_binvert] = put_slots(put16_mmx_binvert, put16_mmx_binvert_hmirror, put16_mmx_binvert_nokey, put16_mmx_binvert_nokey_hmirror);
    t[row_rginvert] = put_slots(put16_mmx_rginvert, put16_mmx_rginvert_hmirror, put16_mmx_rginvert_nokey, put16_mmx_rginvert_nokey_hmirror);
    t[row_rbinvert] = put_slots(put16_mmx_rbinvert, put16_mmx_rbinvert_hmirror, put16_mmx_rbinvert_nokey, put16_mmx_rbinvert_nokey_hmirror);
    t[row_gbinvert] = put_slots(put16_mmx_gbinvert, put16_mmx_gbinvert_hmirror, put16_mmx_gbinvert_nokey, put16_mmx_gbinvert_nokey_hmirror);
    t[row_grayscale] = put_slots(put16_mmx_grayscale, put16_mmx_grayscale_hmirror, put16_mmx_grayscale_nokey, put16_mmx_grayscale_nokey_hmirror);
    t[row_rscale] = put_slots(put16_mmx_rscale, put16_mmx_rscale_hmirror, put16_mmx_rscale_nokey, put16_mmx_rscale_nokey_hmirror);
    t[row_gscale] = put_slots(put16_mmx_gscale, put16_mmx_gscale_hmirror, put16_mmx_gscale_nokey, put16_mmx_gscale_nokey_hmirror);
    t[row_bscale] = put_slots(put16_mmx_bscale, put16_mmx_bscale_hmirror, put16_mmx_bscale_nokey, put16_mmx_bscale_nokey_hmirror);
    t[row_rgscale] = put_slots(put16_mmx_rgscale, put16_mmx_rgscale_hmirror, put16_mmx_rgscale_nokey, put16_mmx_rgscale_nokey_hmirror);
    t[row_rbscale] = put_slots(put16_mmx_rbscale, put16_mmx_rbscale_hmirror, put16_mmx_rbscale_nokey, put16_mmx_rbscale_nokey_hmirror);
    t[row_gbscale] = put_slots(put16_mmx_gbscale, put16_mmx_gbscale_hmirror, put16_mmx_gbscale_nokey, put16_mmx_gbscale_nokey_hmirror);
    t[row_tint] = put_slots(put16_mmx_tint, put16_mmx_tint_hmirror, put16_mmx_tint_nokey, put16_mmx_tint_nokey_hmirror);
    // The table is returned by value into the constexpr put_table_mmx_16, so the whole builder
    // runs at compile time. Each kernel it names must be usable in a constant expression.
    return t;
}

// Render mode 2, global alpha 16 bits: MMX in every filled slot.
constexpr put_rows make_put_table_mmx_16a() {
    // Every row is rebuilt here, which put_slots can do without loss because put_table_16a's
    // row_solid has no ghost kernels. The copy shows through only in a row added to put_table_16a
    // without a line in this builder: that row would keep its plain kernels.
    put_rows t = put_table_16a;
    t[row_solid] = put_slots(put16a_mmx_solid, put16a_mmx_solid_hmirror, put16a_mmx_solid_nokey, put16a_mmx_solid_nokey_hmirror);
    t[row_additiveblend] = put_slots(put16a_mmx_additiveblend, put16a_mmx_additiveblend_hmirror, put16a_mmx_additiveblend_nokey, put16a_mmx_additiveblend_nokey_hmirror);
    t[row_subtractiveblend] = put_slots(put16a_mmx_subtractiveblend, put16a_mmx_subtractiveblend_hmirror, put16a_mmx_subtractiveblend_nokey, put16a_mmx_subtractiveblend_nokey_hmirror);
    t[row_multiplyblend] = put_slots(put16a_mmx_multiplyblend, put16a_mmx_multiplyblend_hmirror, put16a_mmx_multiplyblend_nokey, put16a_mmx_multiplyblend_nokey_hmirror);
    // fx_averageblend does get MMX kernels in this global-alpha table, whereas the opaque 16-bit
    // builder leaves that row plain.
    t[row_averageblend] = put_slots(put16a_mmx_averageblend, put16a_mmx_averageblend_hmirror, put16a_mmx_averageblend_nokey, put16a_mmx_averageblend_nokey_hmirror);
    t[row_screenblend] = put_slots(put16a_mmx_screenblend, put16a_mmx_screenblend_hmirror, put16a_mmx_screenblend_nokey, put16a_mmx_screenblend_nokey_hmirror);
    t[row_rblend] = put_slots(put16a_mmx_rblend, put16a_mmx_rblend_hmirror, put16a_mmx_rblend_nokey, put16a_mmx_rblend_nokey_hmirror);
    t[row_gblend] = put_slots(put16a_mmx_gblend, put16a_mmx_gblend_hmirror, put16a_mmx_gblend_nokey, put16a_mmx_gblend_nokey_hmirror);
    t[row_bblend] = put_slots(put16a_mmx_bblend, put16a_mmx_bblend_hmirror, put16a_mmx_bblend_nokey, put16a_mmx_bblend_nokey_hmirror);
    t[row_rgblend] = put_slots(put16a_mmx_rgblend, put16a_mmx_rgblend_hmirror, put16a_mmx_rgblend_nokey, put16a_mmx_rgblend_nokey_hmirror);
    t[row_rbblend] = put_slots(put16a_mmx_rbblend, put16a_mmx_rbblend_hmirror, put16a_mmx_rbblend_nokey, put16a_mmx_rbblend_nokey_hmirror);
    t[row_gbblend] = put_slots(put16a_mmx_gbblend, put16a_mmx_gbblend_hmirror, put16a_mmx_gbblend_nokey, put16a_mmx_gbblend_nokey_hmirror);
    t[row_andblend] = put_slots(put16a_mmx_andblend, put16a_mmx_andblend_hmirror, put16a_mmx_andblend_nokey, put16a_mmx_andblend_nokey_hmirror);
    // The or and xor rows again repeat their key kernels in the no-key columns.
    t[row_orblend] = put_slots(put16a_mmx_orblend, put16a_mmx_orblend_hmirror, put16a_mmx_orblend, put16a_mmx_orblend_hmirror);
    t[row_xorblend] = put_slots(put16a_mmx_xorblend, put16a_mmx_xorblend_hmirror, put16a_mmx_xorblend, put16a_mmx_xorblend_hmirror);
    t[row_invert] = put_slots(put16a_mmx_invert, put16a_mmx_invert_hmirror, put16a_mmx_invert_nokey, put16a_mmx_invert_nokey_hmirror);
    t[row_rinvert] = put_slots(put16a_mmx_rinvert, put16a_mmx_rinvert_hmirror, put16a_mmx_rinvert_nokey, put16a_mmx_rinvert_nokey_hmirror);
    t[row_ginvert] = put_slots(put16a_mmx_ginvert, put16a_mmx_ginvert_hmirror, put16a_mmx_ginvert_nokey, put16a_mmx_ginvert_nokey_hmirror);
    t[row_binvert] = put_slots(put16a_mmx_binvert, put16a_mmx_binvert_hmirror, put16a_mmx_binvert_nokey, put16a_mmx_binvert_nokey_hmirror);
    t[row_rginvert] = put_slots(put16a_mmx_rginvert, put16a_mmx_rginvert_hmirror, put16a_mmx_rginvert_nokey, put16a_mmx_rginvert_nokey_hmirror);
    t[row_rbinvert] = put_slots(put16a_mmx_rbinvert, put16a_mmx_rbinvert_hmirror, put16a_mmx_rbinvert_nokey, put16a_mmx_rbinvert_nokey_hmirror);
    t[row_gbinvert] = put_slots(put16a_mmx_gbinvert, put16a_mmx_gbinvert_hmirror, put16a_mmx_gbinvert_nokey, put16a_mmx_gbinvert_nokey_hmirror);
    t[row_grayscale] = put_slots(put16a_mmx_grayscale, put16a_mmx_grayscale_hmirror, put16a_mmx_grayscale_nokey, put16a_mmx_grayscale_nokey_hmirror);
    t[row_rscale] = put_slots(put16a_mmx_rscale, put16a_mmx_rscale_hmirror, put16a_mmx_rscale_nokey, put16a_mmx_rscale_nokey_hmirror);
    t[row_gscale] = put_slots(put16a_mmx_gscale, put16a_mmx_gscale_hmirror, put16a_mmx_gscale_nokey, put16a_mmx_gscale_nokey_hmirror);
    t[row_bscale] = put_slots(put16a_mmx_bscale, put16a_mmx_bscale_hmirror, put16a_mmx_bscale_nokey, put16a_mmx_bscale_nokey_hmirror);
    t[row_rgscale] = put_slots(put16a_mmx_rgscale, put16a_mmx_rgscale_hmirror, put16a_mmx_rgscale_nokey, put16a_mmx_rgscale_nokey_hmirror);
    t[row_rbscale] = put_slots(put16a_mmx_rbscale, put16a_mmx_rbscale_hmirror, put16a_mmx_rbscale_nokey, put16a_mmx_rbscale_nokey_hmirror);
    t[row_gbscale] = put_slots(put16a_mmx_gbscale, put16a_mmx_gbscale_hmirror, put16a_mmx_gbscale_nokey, put16a_mmx_gbscale_nokey_hmirror);
    t[row_tint] = put_slots(put16a_mmx_tint, put16a_mmx_tint_hmirror, put16a_mmx_tint_nokey, put16a_mmx_tint_nokey_hmirror);
    return t;
}

// Render mode 2, opaque 32 bits: MMX only in the fx_additiveblend row and the no-key
// slots of fx_subtractiveblend, fx_multiplyblend and fx_screenblend.
constexpr put_rows make_put_table_mmx_32() {
    // This builder copies put_table_32 and changes four rows. row_solid, with its ghost kernels,
    // and the other twenty-six rows stay plain in every column.
    put_rows t = put_table_32;
    // fx_additiveblend is the only row replaced whole, both key and no-key pairs.
    t[row_additiveblend] = put_slots(put32_mmx_additiveblend, put32_mmx_additiveblend_hmirror, put32_mmx_additiveblend_nokey, put32_mmx_additiveblend_nokey_hmirror);
    // For these three rows only columns 8..11 change. Their key columns keep the plain put32_*
    // kernels.
    set_nokey_slots(t[row_subtractiveblend], put32_mmx_subtractiveblend_nokey, put32_mmx_subtractiveblend_nokey_hmirror);
    set_nokey_slots(t[row_multiplyblend], put32_mmx_multiplyblend_nokey, put32_mmx_multiplyblend_nokey_hmirror);
    set_nokey_slots(t[row_screenblend], put32_mmx_screenblend_nokey, put32_mmx_screenblend_nokey_hmirror);
    return t;
}

// Render mode 2, global alpha 32 bits: MMX only in the fx_additiveblend row and the no-key
// slots of fx_subtractiveblend, fx_multiplyblend and fx_screenblend.
constexpr put_rows make_put_table_mmx_32a() {
    // This follows the same pattern as make_put_table_mmx_32, on the global-alpha base, which has
    // no ghost kernels to preserve.
    put_rows t = put_table_32a;
    t[row_additiveblend] = put_slots(put32a_mmx_additiveblend, put32a_mmx_additiveblend_hmirror, put32a_mmx_additiveblend_nokey, put32a_mmx_additiveblend_nokey_hmirror);
    set_nokey_slots(t[row_subtractiveblend], put32a_mmx_subtractiveblend_nokey, put32a_mmx_subtractiveblend_nokey_hmirror);
    set_nokey_slots(t[row_multiplyblend], put32a_mmx_multiplyblend_nokey, put32a_mmx_multiplyblend_nokey_hmirror);
    set_nokey_slots(t[row_screenblend], put32a_mmx_screenblend_nokey, put32a_mmx_screenblend_nokey_hmirror);
    return t;
}

// All thirty rows are replaced, each tile_row holding the MMX key kernel and then the MMX no-key
// kernel. The copy of tile_table_16 would show through only in a row this list leaves out.
constexpr tile_rows make_tile_table_mmx_16() {
    tile_rows t = tile_table_16;
    t[row_solid] = tile_row{tile16_mmx_solid, tile16_mmx_solid_nokey};
    t[row_additiveblend] = tile_row{tile16_mmx_additiveblend, tile16_mmx_additiveblend_nokey};
    t[row_subtractiveblend] = tile_row{tile16_mmx_subtractiveblend, tile16_mmx_subtractiveblend_nokey};
    t[row_multiplyblend] = tile_row{tile16_mmx_multiplyblend, tile16_mmx_multiplyblend_nokey};
    t[row_averageblend] = tile_row{tile16_mmx_averageblend, tile16_mmx_averageblend_nokey};
    t[row_screenblend] = tile_row{tile16_mmx_screenblend, tile16_mmx_screenblend_nokey};
    t[row_rblend] = tile_row{tile16_mmx_rblend, tile16_mmx_rblend_nokey};
    t[row_gblend] = tile_row{tile16_mmx_gblend, tile16_mmx_gblend_nokey};
    t[row_bblend] = tile_row{tile16_mmx_bblend, tile16_mmx_bblend_nokey};
    t[row_rgblend] = tile_row{tile16_mmx_rgblend, tile16_mmx_rgblend_nokey};
    t[row_rbblend] = tile_row{tile16_mmx_rbblend, tile16_mmx_rbblend_nokey};
    t[row_gbblend] = tile_row{tile16_mmx_gbblend, tile16_mmx_gbblend_nokey};
    t[row_andblend] = tile_row{tile16_mmx_andblend, tile16_mmx_andblend_nokey};
    // fx_orblend and fx_xorblend use one MMX kernel for both columns, matching the plain rows.
    t[row_orblend] = tile_row{tile16_mmx_orblend, tile16_mmx_orblend};
    t[row_xorblend] = tile_row{tile16_mmx_xorblend, tile16_mmx_xorblend};
    t[row_invert] = tile_row{tile16_mmx_invert, tile16_mmx_invert_nokey};
    t[row_rinvert] = tile_row{tile16_mmx_rinvert, tile16_mmx_rinvert_nokey};
    t[row_ginvert] = tile_row{tile16_mmx_ginvert, tile16_mmx_ginvert_nokey};
    t[row_binvert] = tile_row{tile16_mmx_binvert, tile16_mmx_binvert_nokey};
    t[row_rginvert] = tile_row{tile16_mmx_rginvert, tile16_mmx_rginvert_nokey};
    t[row_rbinvert] = tile_row{tile16_mmx_rbinvert, tile16_mmx_rbinvert_nokey};
    t[row_gbinvert] = tile_row{tile16_mmx_gbinvert, tile16_mmx_gbinvert_nokey};
    t[row_grayscale] = tile_row{tile16_mmx_grayscale, tile16_mmx_grayscale_nokey};
    t[row_rscale] = tile_row{tile16_mmx_rscale, tile16_mmx_rscale_nokey};
    t[row_gscale] = tile_row{tile16_mmx_gscale, tile16_mmx_gscale_nokey};
    t[row_bscale] = tile_row{tile16_mmx_bscale, tile16_mmx_bscale_nokey};
    t[row_rgscale] = tile_row{tile16_mmx_rgscale, tile16_mmx_rgscale_nokey};
    t[row_rbscale] = tile_row{tile16_mmx_rbscale, tile16_mmx_rbscale_nokey};
    t[row_gbscale] = tile_row{tile16_mmx_gbscale, tile16_mmx_gbscale_nokey};
    t[row_tint] = tile_row{tile16_mmx_tint, tile16_mmx_tint_nokey};
    return t;
}

// fx_rgblend, fx_rbblend and fx_gbblend keep their plain kernels.
constexpr tile_rows make_tile_table_mmx_16a() {
    // The builder copies tile_table_16a, so the fx_rgblend, fx_rbblend and fx_gbblend rows left
    // out below keep its plain kernels in both columns.
    tile_rows t = tile_table_16a;
    t[row_solid] = tile_row{tile16a_mmx_solid, tile16a_mmx_solid_nokey};
    t[row_additiveblend] = tile_row{tile16a_mmx_additiveblend, tile16a_mmx_additiveblend_nokey};
    t[row_subtractiveblend] = tile_row{tile16a_mmx_subtractiveblend, tile16a_mmx_subtractiveblend_nokey};
    t[row_multiplyblend] = tile_row{tile16a_mmx_multiplyblend, tile16a_mmx_multiplyblend_nokey};
    t[row_averageblend] = tile_row{tile16a_mmx_averageblend, tile16a_mmx_averageblend_nokey};
    t[row_screenblend] = tile_row{tile16a_mmx_screenblend, tile16a_mmx_screenblend_nokey};
    // The single-channel blends are replaced. The list then jumps from row_bblend to row_andblend,
    // past the two-channel rows.
    t[row_rblend] = tile_row{tile16a_mmx_rblend, tile16a_mmx_rblend_nokey};
    t[row_gblend] = tile_row{tile16a_mmx_gblend, tile16a_mmx_gblend_nokey};
    t[row_bblend] = tile_row{tile16a_mmx_bblend, tile16a_mmx_bblend_nokey};
    t[row_andblend] = tile_row{tile16a_mmx_andblend, tile16a_mmx_andblend_nokey};
    t[row_orblend] = tile_row{tile16a_mmx_orblend, tile16a_mmx_orblend};
    t[row_xorblend] = tile_row{tile16a_mmx_xorblend, tile16a_mmx_xorblend};
    t[row_invert] = tile_row{tile16a_mmx_invert, tile16a_mmx_invert_nokey};
    t[row_rinvert] = tile_row{tile16a_mmx_rinvert, tile16a_mmx_rinvert_nokey};
    t[row_ginvert] = tile_row{tile16a_mmx_ginvert, tile16a_mmx_ginvert_nokey};
    t[row_binvert] = tile_row{tile16a_mmx_binvert, tile16a_mmx_binvert_nokey};
    t[row_rginvert] = tile_row{tile16a_mmx_rginvert, tile16a_mmx_rginvert_nokey};
    t[row_rbinvert] = tile_row{tile16a_mmx_rbinvert, tile16a_mmx_rbinvert_nokey};
    t[row_gbinvert] = tile_row{tile16a_mmx_gbinvert, tile16a_mmx_gbinvert_nokey};
    t[row_grayscale] = tile_row{tile16a_mmx_grayscale, tile16a_mmx_grayscale_nokey};
    t[row_rscale] = tile_row{tile16a_mmx_rscale, tile16a_mmx_rscale_nokey};
    t[row_gscale] = tile_row{tile16a_mmx_gscale, tile16a_mmx_gscale_nokey};
    t[row_bscale] = tile_row{tile16a_mmx_bscale, tile16a_mmx_bscale_nokey};
    t[row_rgscale] = tile_row{tile16a_mmx_rgscale, tile16a_mmx_rgscale_nokey};
    t[row_rbscale] = tile_row{tile16a_mmx_rbscale, tile16a_mmx_rbscale_nokey};
    t[row_gbscale] = tile_row{tile16a_mmx_gbscale, tile16a_mmx_gbscale_nokey};
    t[row_tint] = tile_row{tile16a_mmx_tint, tile16a_mmx_tint_nokey};
    return t;
}

// Key column: MMX only for fx_andblend, fx_orblend and fx_xorblend. No-key
// column: plain for fx_multiplyblend, fx_averageblend and the channel blends.
constexpr tile_rows make_tile_table_mmx_32() {
    // The copy supplies the key kernel of every row except the three bitwise blends, and the
    // no-key kernel of every row not patched below.
    tile_rows t = tile_table_32;
    // Index 1 is the no-key column of a tile_row. Writing only that index keeps the plain key
    // kernel at index 0.
    t[row_solid][1] = tile32_mmx_solid_nokey;
    t[row_additiveblend][1] = tile32_mmx_additiveblend_nokey;
    t[row_subtractiveblend][1] = tile32_mmx_subtractiveblend_nokey;
    // row_multiplyblend and row_averageblend are passed over, so both columns of those rows stay
    // plain.
    t[row_screenblend][1] = tile32_mmx_screenblend_nokey;
    // The bitwise blends are the only rows whose key column becomes MMX, and fx_andblend also gets
    // its own MMX no-key kernel. The channel blends before it are passed over entirely.
    t[row_andblend] = tile_row{tile32_mmx_andblend, tile32_mmx_andblend_nokey};
    // One kernel fills both columns for the or and xor rows.
    t[row_orblend] = tile_row{tile32_mmx_orblend, tile32_mmx_orblend};
    t[row_xorblend] = tile_row{tile32_mmx_xorblend, tile32_mmx_xorblend};
    // From fx_invert through fx_tint only the no-key column changes, so their key kernels stay
    // plain.
    t[row_invert][1] = tile32_mmx_invert_nokey;
    t[row_rinvert][1] = tile32_mmx_rinvert_nokey;
    t[row_ginvert][1] = tile32_mmx_ginvert_nokey;
    t[row_binvert][1] = tile32_mmx_binvert_nokey;
    t[row_rginvert][1] = tile32_mmx_rginvert_nokey;
    t[row_rbinvert][1] = tile32_mmx_rbinvert_nokey;
    t[row_gbinvert][1] = tile32_mmx_gbinvert_nokey;
    t[row_grayscale][1] = tile32_mmx_grayscale_nokey;
    t[row_rscale][1] = tile32_mmx_rscale_nokey;
    t[row_gscale][1] = tile32_mmx_gscale_nokey;
    t[row_bscale][1] = tile32_mmx_bscale_nokey;
    t[row_rgscale][1] = tile32_mmx_rgscale_nokey;
    t[row_rbscale][1] = tile32_mmx_rbscale_nokey;
    t[row_gbscale][1] = tile32_mmx_gbscale_nokey;
    t[row_tint][1] = tile32_mmx_tint_nokey;
    return t;
}

// Key column plain everywhere; no-key column MMX except fx_orblend and
// fx_xorblend, which share their plain key kernel.
constexpr tile_rows make_tile_table_mmx_32a() {
    // Only column 1 is written below, so every key kernel stays the one tile_table_32a holds.
    tile_rows t = tile_table_32a;
    t[row_solid][1] = tile32a_mmx_solid_nokey;
    t[row_additiveblend][1] = tile32a_mmx_additiveblend_nokey;
    t[row_subtractiveblend][1] = tile32a_mmx_subtractiveblend_nokey;
    // fx_multiplyblend and fx_averageblend get MMX no-key kernels here, whereas the opaque 32-bit
    // tile builder leaves them plain.
    t[row_multiplyblend][1] = tile32a_mmx_multiplyblend_nokey;
    t[row_averageblend][1] = tile32a_mmx_averageblend_nokey;
    t[row_screenblend][1] = tile32a_mmx_screenblend_nokey;
    t[row_rblend][1] = tile32a_mmx_rblend_nokey;
    t[row_gblend][1] = tile32a_mmx_gblend_nokey;
    t[row_bblend][1] = tile32a_mmx_bblend_nokey;
    t[row_rgblend][1] = tile32a_mmx_rgblend_nokey;
    t[row_rbblend][1] = tile32a_mmx_rbblend_nokey;
    t[row_gbblend][1] = tile32a_mmx_gbblend_nokey;
    // The list goes from fx_andblend straight to fx_invert, so row_orblend and row_xorblend stay
    // exactly as copied in both columns.
    t[row_andblend][1] = tile32a_mmx_andblend_nokey;
    t[row_invert][1] = tile32a_mmx_invert_nokey;
    t[row_rinvert][1] = tile32a_mmx_rinvert_nokey;
    t[row_ginvert][1] = tile32a_mmx_ginvert_nokey;
    t[row_binvert][1] = tile32a_mmx_binvert_nokey;
    t[row_rginvert][1] = tile32a_mmx_rginvert_nokey;
    t[row_rbinvert][1] = tile32a_mmx_rbinvert_nokey;
    t[row_gbinvert][1] = tile32a_mmx_gbinvert_nokey;
    t[row_grayscale][1] = tile32a_mmx_grayscale_nokey;
    t[row_rscale][1] = tile32a_mmx_rscale_nokey;
    t[row_gscale][1] = tile32a_mmx_gscale_nokey;
    t[row_bscale][1] = tile32a_mmx_bscale_nokey;
    t[row_rgscale][1] = tile32a_mmx_rgscale_nokey;
    t[row_rbscale][1] = tile32a_mmx_rbscale_nokey;
    t[row_gbscale][1] = tile32a_mmx_gbscale_nokey;
    t[row_tint][1] = tile32a_mmx_tint_nokey;
    return t;
}
}  // namespace

// Each builder works on a copy, so these constexpr tables are separate objects and the plain
// tables above keep their kernels. put_table_mmx_16 differs from put_table_16 only in the slots
// its builder writes.
constexpr put_rows put_table_mmx_16 = make_put_table_mmx_16();
constexpr put_rows put_table_mmx_16a = make_put_table_mmx_16a();
constexpr put_rows put_table_mmx_32 = make_put_table_mmx_32();
constexpr put_rows put_table_mmx_32a = make_put_table_mmx_32a();
// The tile tables in render mode 2 are built the same way as the put tables, from copies of the
// plain tile tables.
constexpr tile_rows tile_table_mmx_16 = make_tile_table_mmx_16();
constexpr tile_rows tile_table_mmx_16a = make_tile_table_mmx_16a();
constexpr tile_rows tile_table_mmx_32 = make_tile_table_mmx_32();
constexpr tile_rows tile_table_mmx_32a = make_tile_table_mmx_32a();
// The render-mode-2 source-alpha tile table is an unchanged copy of tile_table_32p, so every one
// of its slots holds the plain kernel.
constexpr tile_column tile_table_mmx_32p = tile_table_32p;
// Likewise for source alpha with global alpha: every slot holds the kernel of tile_table_32pa.
constexpr tile_column tile_table_mmx_32pa = tile_table_32pa;
