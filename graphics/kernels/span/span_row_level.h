// How a level span row fetches its samples, chosen by the processor at load.
// A level row reads one source row at columns that every row of a scaled
// blit shares; with SSSE3 each lane of them is one or two loads of the row
// and a byte shuffle, with AVX2 a lane of eight 32-bit pixels is one or two
// loads and a permute, where the 128-bit lanes of SSE2 load every sample on
// its own. Sloped rows of 32-bit pixels fetch eight samples by one gather at
// the AVX2 level, and sloped copies work out their sample indexes eight at a
// time there. Same bits at every level.
#pragma once

#include <stdint.h>

enum span_row_level_id : int32_t {
    span_rows_gather = 0,  // every sample loaded on its own (and the only level off x86-64)
    span_rows_shuffle = 1, // lanes of samples shuffled out of windows of the source row (SSSE3)
    span_rows_permute =
        2, // and lanes of eight 32-bit samples permuted out of them, sloped ones gathered or indexed (AVX2)
};

// The highest level this processor allows.
int32_t span_row_level_supported(void);

// The level level rows use: the supported one from load time. Tests lower it
// to reach every level the machine has.
extern int32_t span_row_level;
