// The sampled columns of a level span row. The rows of one scaled blit share
// their start, step and width, so the first row makes the map and the others
// read it; rows longer than the map are drawn a map's length at a time.
//
// Above the gather level (span/span_row_level.h) the map also lays each lane
// of samples on one or two windows of the source row, each as wide as the
// lane: the lane is its windows loaded and rearranged. At the shuffle level
// a lane is 16 bytes, rearranged byte by byte (SSSE3); at the permute level a
// lane of 32-bit pixels is 32 bytes, rearranged pixel by pixel (AVX2), and
// 16-bit pixels keep the shuffle level's lanes. Every lane of a row uses as
// many windows as its widest lane needs; a row whose lanes reach further
// than two windows (a step above two pixels), or whose source row is
// narrower than its windows, is gathered sample by sample.
#pragma once

#include <stdint.h>

#include "span/span_row_level.h"

inline constexpr int32_t span_map_pixels = 1024;
inline constexpr int32_t span_map_lanes = span_map_pixels / 4; // lanes of 16 bytes of the smallest pixel laid
inline constexpr uint8_t span_pick_none = 0x80;                // a shuffle byte that gives 0
inline constexpr uint32_t span_pick_second = 0x80000000u;      // a permute index's mark of the second window

// What a map is made from: `width` samples from u by du in a source row of
// src_width pixels of pixel_size bytes, at a level; packed in three words,
// so that a row compares its key with the map's in registers.
struct span_map_key {
    uint64_t steps = 0;  // u, du << 32
    uint64_t widths = 0; // width (0: no map yet), src_width << 32
    uint64_t form = 0;   // pixel_size, level << 32

    uint32_t u() const { return static_cast<uint32_t>(steps); }
    uint32_t du() const { return static_cast<uint32_t>(steps >> 32); }
    int32_t width() const { return static_cast<int32_t>(static_cast<uint32_t>(widths)); }
    int32_t src_width() const { return static_cast<int32_t>(widths >> 32); }
    int32_t pixel_size() const { return static_cast<int32_t>(static_cast<uint32_t>(form)); }
    int32_t level() const { return static_cast<int32_t>(form >> 32); }
};

inline span_map_key span_key_of(uint32_t u, uint32_t du, int32_t width, int32_t src_width, int32_t pixel_size,
                                int32_t level)
{
    const auto pair = [](uint32_t low, uint32_t high) {
        return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
    };
    return {pair(u, du), pair(static_cast<uint32_t>(width), static_cast<uint32_t>(src_width)),
            pair(static_cast<uint32_t>(pixel_size), static_cast<uint32_t>(level))};
}

struct span_column_map {
    span_map_key key;
    uint32_t column[span_map_pixels];
    // Lanes from windows: `windows` 0 (gathered), 1 or 2 a lane, each
    // lane_pixels wide; lane l's windows start at source column window[l].
    // Shuffled lanes (16 bytes): byte b of the lane is byte pick[l][w * 16 + b]
    // of window w, or 0 where that is span_pick_none, each byte from one
    // window. Permuted lanes (eight 32-bit pixels): pick[l] holds eight
    // indexes, pixel k taking pixel (index & 7) of the second window where
    // the index has span_pick_second, else of the first.
    int32_t windows = 0, lane_pixels = 0;
    uint32_t window[span_map_lanes];
    alignas(32) uint8_t pick[span_map_lanes][32];
};
// Kernel-private: blitting is single-threaded and never reentrant.
inline span_column_map span_sampled_columns;

// Lays the map's whole lanes of n pixels on `windows` windows each, or
// returns false when a lane reaches further or the source row is narrower
// than the windows. A lane's windows start at its first column, or further
// left so that they end inside the source row.
inline bool span_lay_windows(span_column_map& map, int32_t n, int32_t windows, bool permute)
{
    const int32_t size = map.key.pixel_size(), reach = windows * n;
    if (map.key.src_width() < reach)
        return false;
    const uint32_t last_start = static_cast<uint32_t>(map.key.src_width() - reach);
    for (int32_t lane = 0; lane < map.key.width() / n; ++lane) {
        const uint32_t* col = map.column + lane * n;
        uint32_t low = col[0], high = col[0];
        for (int32_t k = 1; k < n; ++k) {
            low = col[k] < low ? col[k] : low;
            high = col[k] > high ? col[k] : high;
        }
        const uint32_t start = low < last_start ? low : last_start;
        if (high - start >= static_cast<uint32_t>(reach))
            return false;
        map.window[lane] = start;
        uint8_t* pick = map.pick[lane];
        for (int32_t k = 0; k < n; ++k) {
            const int32_t offset = static_cast<int32_t>(col[k] - start), from = offset / n, at = offset % n;
            if (permute) {
                const uint32_t index = static_cast<uint32_t>(at) | (from == 1 ? span_pick_second : 0u);
                for (int32_t b = 0; b < 4; ++b)
                    pick[k * 4 + b] = static_cast<uint8_t>(index >> (8 * b));
                continue;
            }
            for (int32_t b = 0; b < size; ++b) {
                pick[from * 16 + k * size + b] = static_cast<uint8_t>(at * size + b);
                pick[(1 - from) * 16 + k * size + b] = span_pick_none;
            }
        }
    }
    map.windows = windows;
    map.lane_pixels = n;
    return true;
}

// Makes the map of a key's samples. Every sample lies inside the source, so
// each column is a non-negative index. Out of line: the rows of a blit after
// its first find their map made.
__attribute__((noinline)) inline void span_make_columns(const span_map_key& key)
{
    span_column_map& map = span_sampled_columns;
    map.key = key;
    uint32_t u = key.u();
    for (int32_t i = 0; i < key.width(); ++i) {
        map.column[i] = static_cast<uint32_t>(static_cast<int32_t>(u) >> 16);
        u += key.du();
    }
    map.windows = 0;
    map.lane_pixels = 0;
    if (key.level() < span_rows_shuffle || key.pixel_size() < 2)
        return;
    const bool permute = key.level() >= span_rows_permute && key.pixel_size() == 4;
    const int32_t n = (permute ? 32 : 16) / key.pixel_size();
    if (!span_lay_windows(map, n, 1, permute))
        span_lay_windows(map, n, 2, permute);
}

// The map of `width` (1 .. span_map_pixels) samples from u by du, in a
// source row of src_width pixels of pixel_size bytes, made when the last one
// made is another.
inline const span_column_map& span_columns_of(uint32_t u, uint32_t du, int32_t width, int32_t src_width,
                                              int32_t pixel_size)
{
    const span_map_key key = span_key_of(u, du, width, src_width, pixel_size, span_row_level);
    const span_column_map& map = span_sampled_columns;
    if (((key.steps ^ map.key.steps) | (key.widths ^ map.key.widths) | (key.form ^ map.key.form)) != 0)
        span_make_columns(key);
    return map;
}
