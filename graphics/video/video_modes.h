// The display modes the video device offers, kept per depth, and the script
// tables filled from them once at start-up.
#pragma once

#include <stdint.h>

#include "ddraw_api.h"

struct video_mode_record {
    int32_t width, height, bpp, rate;
    int32_t key; // width x 10000 + height when height >= 1000, else width x 1000 + height
};

struct video_mode_list {
    struct video_mode_record* records;
    int32_t count;
    int32_t capacity;
};

#define VIDEO_MODE_LIST_STEP 128

extern struct video_mode_list enumerated_modes;
extern struct video_mode_list depth_modes[3]; // 8, 16 and 32 bits

int32_t video_mode_key(int32_t width, int32_t height);

// Builds the lists from the display object's modes; 0 when the enumeration
// itself failed (its result in *result).
int32_t enumerate_video_modes(struct dd_object* ddraw, int32_t* result);

// A mode of that size and depth (and rate, unless 0) is offered.
int32_t mode_available(int32_t width, int32_t height, int32_t depth, int32_t rate);

// Full screen on the first offered mode at least as large as the display
// size (and as fast as the rate asked for): fills realwidth, real_height,
// isvirtual and possibly the rate. 0 when there is none.
int32_t find_nearest_mode(void);

// The script tables video_modes, video_bits and video_rates and their counts.
void fill_mode_tables(void);
void free_mode_lists(void);
