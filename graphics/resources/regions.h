// The region table: numbered clipping rectangles in screen coordinates,
// region 0 the whole screen. Its address is published in the device table
// and rewritten there whenever the table moves.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

#define REGION_START_CAPACITY 32
#define REGION_MAX_CAPACITY 65537

extern struct region_record* region_table; // region_capacity records
extern int32_t region_capacity;
extern int32_t* region_defined; // one flag per record
extern int32_t regions_defined; // regions scripts have defined

// Start-up: 32 records, 1 to 31 undefined, flag 0 set, none counted.
void create_region_table(void);
void free_region_table(void);

// Grows the table so that region can be stored: to max(capacity + 4,
// region + 1) records. 1 when grown, 0 at the maximum or on failure.
int32_t grow_region_table(int32_t region);

// Region 0 := the whole screen of the current mode.
void set_screen_region(int32_t width, int32_t height);

int32_t count_regions(void);
