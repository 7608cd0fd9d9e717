/*
 * Owns the region table and its parallel array of defined flags, both with region_capacity
 * entries. create_region_table makes both arrays and grow_region_table enlarges them together.
 * Every time the table's address changes, the new address is written into
 * device_table.region_table. Unused records hold -1 corners. Record 0 is filled by
 * set_screen_region, and its flag is set at creation without being counted in regions_defined.
 */
#include "graphics/resources/regions.h"

#include <stdlib.h>

#include "graphics/core/graphics_state.h"
#include "growable.h"

struct region_record* region_table;
int32_t region_capacity;
int32_t* region_defined;
int32_t regions_defined;

// The range is half-open: from is included and to is not. Starting at 1 at creation leaves record
// 0 zeroed until set_screen_region fills it.
static void mark_undefined(int32_t from, int32_t to)
{
    for (int32_t i = from; i < to; ++i)
        region_table[i] = {-1, -1, -1, -1};
}

void create_region_table(void)
{
    // Any earlier table is freed first, so calling this twice does not leave the old arrays
    // allocated.
    free_region_table();
    region_table = (struct region_record*)alloc_zeroed(REGION_START_CAPACITY, sizeof(struct region_record));
    if (!region_table) {
        graphics_fatal("No enough memory to create REGIONS");
    } else {
        region_capacity = REGION_START_CAPACITY;
        mark_undefined(1, REGION_START_CAPACITY);
        region_defined = (int32_t*)alloc_zeroed(REGION_START_CAPACITY, sizeof(int32_t));
        if (!region_defined)
            graphics_fatal("No enough memory to create REGIONS");
        else
            region_defined[0] = 1;
    }
    // The address is published even when allocation failed, in which case it is null.
    device_table.region_table = region_table;
}

void free_region_table(void)
{
    free(region_table);
    free(region_defined);
    region_table = nullptr;
    region_defined = nullptr;
    region_capacity = 0;
    regions_defined = 0;
    device_table.region_table = nullptr;
}

int32_t grow_region_table(int32_t region)
{
    if (region_capacity >= REGION_MAX_CAPACITY)
        return 0;
    // The table grows by at least 4, or straight to region + 1 when that is larger. Example: from
    // capacity 32, region 100 gives 101 and region 33 gives 36.
    int64_t capacity = (int64_t)region_capacity + 4;
    if ((int64_t)region + 1 > capacity)
        capacity = (int64_t)region + 1;
    if (capacity > REGION_MAX_CAPACITY)
        capacity = REGION_MAX_CAPACITY;
    // Both arrays are made before either is replaced, so the records and
    // their flags always have the same length.
    struct region_record* table =
        (struct region_record*)grown_copy(region_table, region_capacity, capacity, sizeof(struct region_record));
    // When the flag array is null its old length is passed as 0, so nothing is copied from it.
    int32_t* defined =
        (int32_t*)grown_copy(region_defined, region_defined ? region_capacity : 0, capacity, sizeof(int32_t));
    // On failure the old arrays and region_capacity are left as they were, so the table keeps its
    // old size.
    if (!table || !defined) {
        free(table);
        free(defined);
        graphics_fatal("ENGINE 2D: Error to Resize REGION list");
        return 0;
    }
    int32_t old_capacity = region_capacity;
    free(region_table);
    free(region_defined);
    region_table = table;
    region_defined = defined;
    region_capacity = (int32_t)capacity;
    // Only the added records are marked undefined; the old records keep their contents.
    mark_undefined(old_capacity, region_capacity);
    device_table.region_table = region_table;
    return 1;
}

void set_screen_region(int32_t width, int32_t height)
{
    if (region_table)
        region_table[0] = {0, width - 1, 0, height - 1};
}

int32_t count_regions(void)
{
    // This returns the capacity, not the number of regions defined, which regions_defined holds.
    return region_capacity;
}
