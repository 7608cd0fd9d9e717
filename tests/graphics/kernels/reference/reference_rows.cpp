// Names and channel sets of the table rows, and the test ghost table.
#include "reference_channels.h"
#include "reference_model.h"

namespace ref {

const char* row_name(int32_t row)
{
    // Entries follow the row_id order and the array holds row_count names, so a new row needs its
    // name added here at the same position.
    static const char* const names[row_count] = {
        // clang-format off
        "solid", "additiveblend", "subtractiveblend", "multiplyblend", "averageblend", "screenblend",
        "rblend", "gblend", "bblend", "rgblend", "rbblend", "gbblend",
        "andblend", "orblend", "xorblend",
        "invert", "rinvert", "ginvert", "binvert", "rginvert", "rbinvert", "gbinvert",
        "grayscale", "rscale", "gscale", "bscale", "rgscale", "rbscale", "gbscale",
        // clang-format on
        "tint"};
    // Rows outside 0..row_count-1, row_count itself included, give "?" instead of reading past the
    // array.
    return row >= 0 && row < row_count ? names[row] : "?";
}

channel_set row_channels(int32_t row)
{
    // The blend, invert and scale rows naming the same letters share one case; row_invert and
    // row_grayscale name all three channels, while row_solid, the arithmetic and bitwise rows and
    // row_tint fall to the default with none named.
    switch (row) {
    case row_rblend:
    case row_rinvert:
    case row_rscale: return {true, false, false};
    case row_gblend:
    case row_ginvert:
    case row_gscale: return {false, true, false};
    case row_bblend:
    case row_binvert:
    case row_bscale: return {false, false, true};
    case row_rgblend:
    case row_rginvert:
    case row_rgscale: return {true, true, false};
    case row_rbblend:
    case row_rbinvert:
    case row_rbscale: return {true, false, true};
    case row_gbblend:
    case row_gbinvert:
    case row_gbscale: return {false, true, true};
    case row_invert:
    case row_grayscale: return {true, true, true};
    default: return {false, false, false};
    }
}

const uint8_t* mean_ghost_table()
{
    // Filled on the first call only; every later call returns the same array.
    static uint8_t table[256 * 256];
    static bool made = false;
    if (!made) {
        for (int32_t s = 0; s < 256; ++s)
            for (int32_t d = 0; d < 256; ++d)
                table[s * 256 + d] = (uint8_t)((s + d) / 2);
        made = true;
    }
    return table;
}

} // namespace ref
