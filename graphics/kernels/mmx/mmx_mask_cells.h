// Which lane cell holds the mask of a channel set, at 16 and 32 bits alike:
// the masks of the channel selects and the channel inverts are left in the
// cells named after the channels they hold (red and blue share
// mmx_mask_5bit, green takes mmx_mask_6bit).
#pragma once

#include <stdint.h>

#include <type_traits>

#include "mmx/mmx_lanes.h"
#include "rules/blend_modes_bitwise.h"
#include "rules/pixel_formats.h"
#include "tables/blit_state.h"

template <int32_t Set>
inline constexpr uint64_t blit_state_record::*mask_cell_of = Set == ch_r            ? &blit_state_record::mmx_mask_red
                                                             : Set == ch_g          ? &blit_state_record::mmx_mask_6bit
                                                             : Set == ch_b          ? &blit_state_record::mmx_mask_blue
                                                             : Set == (ch_r | ch_g) ? &blit_state_record::mmx_mask_rg
                                                             : Set == (ch_g | ch_b)
                                                                 ? &blit_state_record::mmx_mask_gb
                                                                 : &blit_state_record::mmx_mask_5bit; // red and blue

// The channels an invert mode complements; 0 for any other mode.
template <typename Mode>
inline constexpr int32_t inverted_channels = 0;
template <int32_t Inverted>
inline constexpr int32_t inverted_channels<mode_invert<Inverted>> = Inverted;

// One channel mask of a format in every lane of a cell: four 16-bit lanes
// for RGB565, two 32-bit lanes for 0xAARRGGBB.
template <typename Format>
constexpr uint64_t mask_lanes(int32_t set)
{
    if constexpr (std::is_same_v<Format, rgb565>)
        return lanes16(static_cast<uint16_t>(channel_mask<Format>(set)));
    else
        return lanes32(channel_mask<Format>(set));
}

// The masks of an inverted set and of the channels it keeps, each in its
// cell.
template <typename Format, int32_t Inverted>
inline void store_invert_masks()
{
    blit_state.*mask_cell_of<Inverted> = mask_lanes<Format>(Inverted);
    blit_state.*mask_cell_of<ch_rgb ^ Inverted> = mask_lanes<Format>(ch_rgb ^ Inverted);
}
