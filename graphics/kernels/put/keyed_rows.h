// Forward rows of the keyed copies in the widest registers the processor
// has. The copies are the commonest blit (every sprite with a transparent
// color), and in 128-bit lanes they must read the old destination to keep
// it under the key; with AVX2 the select is twice as wide, and with AVX-512
// a masked store leaves the kept pixels unread and unwritten. Same bits at
// every level: the source, OR set_bits, where it is not 0.
#pragma once

#include <stdint.h>

enum keyed_row_level_id : int32_t {
    keyed_rows_lanes = 0,  // the put walk's own 128-bit lanes (or the portable row off x86-64)
    keyed_rows_avx2 = 1,   // 256-bit compare and select
    keyed_rows_avx512 = 2, // 256-bit masked loads and stores (AVX-512 BW and VL)
};

// The highest level this processor and its operating system allow.
int32_t keyed_row_level_supported(void);

// The level the keyed copies use: the supported one from load time. Tests
// lower it to reach every level the machine has.
extern int32_t keyed_row_level;

#if defined(__x86_64__)
// Forward rows at the level in use, which must be above keyed_rows_lanes:
// height rows of width pixels, each row's first pixel a stride (in pixels,
// negative for a source read bottom up) after the one before.
void keyed_rows_wide(const uint8_t* src, int64_t src_stride, uint8_t* dst, int64_t dst_stride, int32_t width,
                     int32_t height, uint32_t set_bits);
void keyed_rows_wide(const uint16_t* src, int64_t src_stride, uint16_t* dst, int64_t dst_stride, int32_t width,
                     int32_t height, uint32_t set_bits);
void keyed_rows_wide(const uint32_t* src, int64_t src_stride, uint32_t* dst, int64_t dst_stride, int32_t width,
                     int32_t height, uint32_t set_bits);
#endif
