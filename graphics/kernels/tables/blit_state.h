// The one record through which the blit dispatchers hand their operands to
// the argument-less put, span and tile kernels, and through which the screen
// kernels keep their row pitches. There is a single instance, blit_state:
// blitting is single-threaded and never reentrant. A dispatcher writes the
// cells its kernel reads together, just before the call.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

using put_kernel = void (*)();
using span_kernel = void (*)();
using tile_kernel = void (*)();

struct blit_state_record {
    // Operands of every kind of kernel.
    graphic* src_graphic;
    graphic* dst_graphic;

    // Put operands (blit_put, blit_block); span kernels reuse src_x/src_y as
    // 16.16 fixed point and dst_x/dst_y/blit_width for their row.
    int32_t src_x;
    int32_t src_y;
    int32_t dst_x;
    int32_t dst_y;
    int32_t blit_width;
    int32_t blit_height;
    int32_t src_row_step; // source pixels added after each row
    int32_t dst_row_step; // destination width - blit_width

    // Span operands: 16.16 source increments per destination pixel.
    int32_t src_x_step;
    int32_t src_y_step;

    // Tile operands (blit_tiled).
    int32_t tile_region_x0;
    int32_t tile_region_y0;
    int32_t tile_region_width;
    int32_t tile_region_height;
    int32_t tile_src_width;
    int32_t tile_src_height;
    int32_t tile_start_col;
    int32_t tile_start_row;
    int32_t tile_cols_to_wrap; // tile_src_width - tile_start_col
    int32_t tile_rows_to_wrap; // tile_src_height - tile_start_row

    // Class operands: written only when a table of that class is chosen.
    int32_t blit_alpha;     // 0..254, global-alpha tables only
    int32_t tint_intensity; // 0..255, fx_tint only
    int32_t tint_r;         // channels at the destination depth
    int32_t tint_g;
    int32_t tint_b;

    // What the span renderers computed their rows with; no kernel reads
    // them. The other dispatchers keep their working values to themselves.
    int32_t blit_size; // percent
    int32_t blit_size_x;
    int32_t blit_size_y;
    int32_t blit_angle; // thousandths of a degree; the turning renderers negate it per mirror

    // Kernel-private cells: written and read back within one kernel call.
    int32_t pass_src_step; // row advances of the current put-walk pass
    int32_t pass_dst_step;
    int32_t scratch_src_r;
    int32_t scratch_src_g;
    int32_t scratch_src_b;
    int32_t scratch_src_a;
    int32_t scratch_src_rb;
    int32_t scratch_dst_r;
    int32_t scratch_dst_g;
    int32_t scratch_dst_b;
    int32_t scratch_dst_a;
    int32_t scratch_dst_rb;
    int32_t scratch_out_a;
    int32_t scratch_luma;
    int32_t scratch_gbblend;
    int32_t scratch_rgblend;
    int32_t mmx_groups8; // W >> 3
    int32_t mmx_group4;  // (W >> 2) & 1
    int32_t mmx_tail;    // W & 3
    // 64-bit lane cells: four 16-bit or two 32-bit lanes of one value.
    uint64_t mmx_mask_5bit;
    uint64_t mmx_mask_6bit;
    uint64_t mmx_round;
    uint64_t mmx_mask_red;
    uint64_t mmx_mask_blue;
    uint64_t mmx_mask_rg;
    uint64_t mmx_mask_gb;
    uint64_t mmx_mask_byte;
    uint64_t mmx_mask_alpha;
    uint64_t mmx_weight_r;
    uint64_t mmx_weight_g;
    uint64_t mmx_weight_b;
    uint64_t mmx_alpha;
    uint64_t mmx_tint_intensity;
    uint64_t mmx_tint_r;
    uint64_t mmx_tint_g;
    uint64_t mmx_tint_b;

    // Row pitches of the screen clear, restore and present kernels.
    int32_t present_src_pitch;
    int32_t present_dst_pitch;
    int32_t restore_src_pitch;
};

extern blit_state_record blit_state;

// Input cell of the 8-bit ghost kernels: ghost_table[s * 256 + d] is the index
// shown when color s is drawn with the ghost flag over color d. The palette
// code allocates and fills it; null while the screen is not 8-bit.
extern uint8_t* ghost_table;
