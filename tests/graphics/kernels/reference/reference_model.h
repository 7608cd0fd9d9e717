// Independent scalar model of the put kernels and the color replacement.
//
// It is written from the pixel formulas alone and shares nothing with the
// kernel templates: every channel is split out, combined with plain integer
// arithmetic (explicit floor division where a difference can be negative)
// and packed again. The walk is the net source-to-destination mapping of a
// put, visited in the kernels' two-pass order so that a blit of a graphic
// onto itself gives the same result as the real kernels must.
//
// New kernel families add their rows to the rule files and open them in
// ref::put_supported; the walk and the key policy stay as they are.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace ref {

// Table classes by the suffix of the table name: put_table_16 (opaque),
// put_table_16a (global alpha), put_table_32p and put_table_32pa.
enum alpha_class { opaque, global_alpha, source_alpha, source_alpha_global };

// Table rows (blend modes); fx values 1001..1015 are rows 15..29.
enum row_id {
    row_solid,
    row_additive,
    row_subtractive,
    row_multiply,
    row_average,
    row_screen,
    row_rblend,
    row_gblend,
    row_bblend,
    row_rgblend,
    row_rbblend,
    row_gbblend,
    row_and,
    row_or,
    row_xor,
    row_invert,
    row_rinvert,
    row_ginvert,
    row_binvert,
    row_rginvert,
    row_rbinvert,
    row_gbinvert,
    row_grayscale,
    row_rscale,
    row_gscale,
    row_bscale,
    row_rgscale,
    row_rbscale,
    row_gbscale,
    row_tint,
    row_count
};

constexpr int32_t column_count = 12;

// Everything a put slot's result depends on besides the pixels.
struct put_mode {
    int32_t depth = 16; // 8, 16 or 32
    alpha_class cls = opaque;
    int32_t row = row_solid;                    // ignored at 8 bits
    int32_t column = 0;                         // flags AND 15, 0..11
    int32_t alpha = 255;                        // blit_alpha of global_alpha and source_alpha_global, 0..254
    int32_t tint_intensity = 0;                 // fx_tint: 0..255
    int32_t tint_r = 0, tint_g = 0, tint_b = 0; // channels at the destination depth
    bool dst_alpha_channel = false;             // 32 bits: the destination's alpha-channel flag
    const uint8_t* ghost_table = nullptr;       // 8-bit ghost: 256 x 256, [s * 256 + d]
};

// A graphic as the model sees it: packed rows, one value per pixel held in
// the low `depth` bits.
struct picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> px;
    uint32_t& at(int32_t x, int32_t y) { return px[(size_t)y * (size_t)width + (size_t)x]; }
    uint32_t at(int32_t x, int32_t y) const { return px[(size_t)y * (size_t)width + (size_t)x]; }
};

// The clipped rectangle a dispatcher hands a kernel. src_x/src_y is the
// first source pixel read: the rightmost column when the column mirrors
// horizontally, the bottom row when it mirrors vertically.
struct put_rect {
    int32_t src_x = 0, src_y = 0, dst_x = 0, dst_y = 0, width = 1, height = 1;
};

inline bool column_hmirror(int32_t column)
{
    return (column & 1) != 0;
}
inline bool column_vmirror(int32_t column)
{
    return (column & 2) != 0;
}
inline bool column_ghost(int32_t column)
{
    return column >= 4 && column <= 7;
}
inline bool column_nokey(int32_t column)
{
    return column >= 8 && column <= 11;
}

// True when the model knows the slot's rule (the slot exists and its
// family's formulas are modelled).
bool put_supported(int32_t depth, alpha_class cls, int32_t row, int32_t column);

// One pixel: returns false when the pixel is left untouched (color key),
// else stores the value written over d.
bool put_pixel(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out);

// The whole put: src and dst may be the same picture (overlapping blits).
void put_run(const put_mode& mode, const put_rect& rect, const picture* src, picture* dst);

// The same on raw pixel buffers: rows `pitch` bytes apart, pixels of
// depth / 8 bytes, little-endian. src may equal dst. Bytes between the end of
// a row and the next row's start are never touched.
struct pixel_buffer {
    void* bytes;
    int32_t width, height, pitch;
};
void put_buffers(const put_mode& mode, const put_rect& rect, const pixel_buffer& src, const pixel_buffer& dst);

// A tiled fill: the rectangle (x0, y0, width, height) of the destination
// shows the source repeated in both directions, its pixel (c, r) taking
// source pixel ((start_col + c) mod source width, (start_row + r) mod source
// height).
struct tile_rect {
    int32_t x0 = 0, y0 = 0, width = 1, height = 1, start_col = 0, start_row = 0;
};

// Tile tables have a key column (0) and a no-key column (1); the pixel rule
// of a tile slot is that of the unmirrored put slot with the same key.
inline int32_t put_column_of_tile(int32_t tile_column)
{
    return tile_column == 0 ? 0 : 8;
}

// True when the model knows the tile slot's rule.
bool tile_supported(int32_t depth, alpha_class cls, int32_t row, int32_t tile_column);

// The whole fill, with mode.column a put column (put_column_of_tile). The
// pixels are visited row by row, left to right, each reading the source as
// it stands then, so src may be dst itself (a graphic tiled onto itself).
void tile_run(const put_mode& mode, const tile_rect& rect, const picture& src, picture* dst);

// Color replacement over every pixel of a picture of the given depth.
// low_bits_only models the forms that compare only the low 8 or 16 bits of
// `from`; the plain forms compare the whole 32-bit argument.
void replace_color(int32_t depth, picture* pic, int32_t from, int32_t to, bool low_bits_only);

// A 256 x 256 ghost table for tests: the mean of the two indexes,
// symmetric with [i][i] = i like the palette's own.
const uint8_t* mean_ghost_table();

// Row names without the fx_ prefix, for reports.
const char* row_name(int32_t row);

// Per-depth rules (one file each), for a pixel the key lets through; used
// by put_pixel.
uint32_t rule8(const put_mode& mode, uint32_t s, uint32_t d);
uint32_t rule16_opaque(const put_mode& mode, uint32_t s, uint32_t d);
uint32_t rule16_global_alpha(const put_mode& mode, uint32_t s, uint32_t d);
uint32_t rule32_opaque(const put_mode& mode, uint32_t s, uint32_t d);
uint32_t rule32_global_alpha(const put_mode& mode, uint32_t s, uint32_t d);
// Source alpha, with or without a global alpha, and the source-alpha ghost:
// false where the pixel is left untouched.
bool rule32_source_alpha(const put_mode& mode, uint32_t s, uint32_t d, uint32_t* out);

} // namespace ref
