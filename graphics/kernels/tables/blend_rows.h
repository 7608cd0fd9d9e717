// The 30 blend-mode rows of every kernel table, in table order: the one list
// the row enum, the row names in kernel names and the per-row pixel modes of
// the kernel families are all built from.
//   X(name, mode, columns)
// name: the blend mode without its fx_ prefix, as kernel names spell it;
// mode: the pixel mode type (rules/) the blend kernels of the row apply;
// columns: keyed_and_nokey when the row has kernels of its own for the no-key
// columns, one_kernel when a source 0 cannot change the destination, so the
// key kernel serves the no-key columns too.
#pragma once

#include <stdint.h>

#define TRV_BLEND_ROWS(X)                                    \
    X(solid, mode_source, keyed_and_nokey)                   \
    X(additiveblend, mode_additive, keyed_and_nokey)         \
    X(subtractiveblend, mode_subtractive, keyed_and_nokey)   \
    X(multiplyblend, mode_multiply, keyed_and_nokey)         \
    X(averageblend, mode_average, keyed_and_nokey)           \
    X(screenblend, mode_screen, keyed_and_nokey)             \
    X(rblend, mode_keep<ch_r>, keyed_and_nokey)              \
    X(gblend, mode_keep<ch_g>, keyed_and_nokey)              \
    X(bblend, mode_keep<ch_b>, keyed_and_nokey)              \
    X(rgblend, mode_keep<ch_r | ch_g>, keyed_and_nokey)      \
    X(rbblend, mode_keep<ch_r | ch_b>, keyed_and_nokey)      \
    X(gbblend, mode_keep<ch_g | ch_b>, keyed_and_nokey)      \
    X(andblend, mode_and, keyed_and_nokey)                   \
    X(orblend, mode_or, one_kernel)                          \
    X(xorblend, mode_xor, one_kernel)                        \
    X(invert, mode_invert<ch_rgb>, keyed_and_nokey)          \
    X(rinvert, mode_invert<ch_r>, keyed_and_nokey)           \
    X(ginvert, mode_invert<ch_g>, keyed_and_nokey)           \
    X(binvert, mode_invert<ch_b>, keyed_and_nokey)           \
    X(rginvert, mode_invert<ch_r | ch_g>, keyed_and_nokey)   \
    X(rbinvert, mode_invert<ch_r | ch_b>, keyed_and_nokey)   \
    X(gbinvert, mode_invert<ch_g | ch_b>, keyed_and_nokey)   \
    X(grayscale, mode_luminance<ch_rgb>, keyed_and_nokey)    \
    X(rscale, mode_luminance<ch_r>, keyed_and_nokey)         \
    X(gscale, mode_luminance<ch_g>, keyed_and_nokey)         \
    X(bscale, mode_luminance<ch_b>, keyed_and_nokey)         \
    X(rgscale, mode_luminance<ch_r | ch_g>, keyed_and_nokey) \
    X(rbscale, mode_luminance<ch_r | ch_b>, keyed_and_nokey) \
    X(gbscale, mode_luminance<ch_g | ch_b>, keyed_and_nokey) \
    X(tint, mode_tint, keyed_and_nokey)

// Rows, named after the blend mode: row_solid = 0 .. row_tint = 29.
#define TRV_ROW_ENUM(name, mode, columns) row_##name,
enum blend_row : int32_t { TRV_BLEND_ROWS(TRV_ROW_ENUM) };
#undef TRV_ROW_ENUM

#define TRV_ROW_COUNT(name, mode, columns) +1
inline constexpr int blend_rows = 0 TRV_BLEND_ROWS(TRV_ROW_COUNT); // fx_solid .. fx_xorblend, fx_invert .. fx_tint
#undef TRV_ROW_COUNT

#define TRV_ROW_NAME(name, mode, columns) #name,
inline constexpr const char* blend_row_names[blend_rows] = {TRV_BLEND_ROWS(TRV_ROW_NAME)};
#undef TRV_ROW_NAME

// Whether a row has kernels of its own for the no-key columns.
#define TRV_ROW_NOKEY(name, mode, columns) (columns_##columns),
inline constexpr bool columns_keyed_and_nokey = true;
inline constexpr bool columns_one_kernel = false;
inline constexpr bool row_has_nokey_kernels[blend_rows] = {TRV_BLEND_ROWS(TRV_ROW_NOKEY)};
#undef TRV_ROW_NOKEY

static_assert(blend_rows == 30 && row_invert == 15 && row_tint == 29);

// The row of a blend mode: 0..14 as they stand, 1001..1015 minus 986; -1 for
// any other value.
constexpr int32_t blend_row_of(int32_t fxmode)
{
    if (fxmode >= 0 && fxmode <= 14)
        return fxmode;
    if (fxmode >= 1001 && fxmode <= 1015)
        return fxmode - 986;
    return -1;
}
