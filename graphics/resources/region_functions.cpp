/*
 * Script calls that work on the region table. DEFINE_REGION clips a rectangle to the current video
 * mode, grows the table when the number lies past its capacity, and stores the rectangle.
 * UNDEFINE_REGION resets one record and its flag, and REGION_INFO reads one value derived from a
 * record. Each call pops its arguments from the script stack and either pushes one result or
 * reports through script_fail.
 */
#include "graphics/resources/region_functions.h"

#include "graphics/core/graphics_state.h"
#include "graphics/resources/regions.h"
#include "trv/script_errors.h"

namespace {

// This is the highest number a script may name. A number up to it may still lie beyond the current
// capacity, which each call checks separately.
constexpr int32_t last_region_number = REGION_MAX_CAPACITY - 1;

bool region_number_ok(int32_t region)
{
    return region >= 0 && region <= last_region_number;
}

} // namespace

void script_define_region(struct host_context* hc)
{
    int32_t a[5];
    script_pop_args(hc, a, 5);
    const int32_t region = a[0];
    if (!region_number_ok(region))
        return script_fail(hc, ERR_BAD_REGION, "DEFINE_REGION", 1, region);
    // The values are widened to 64 bits so that x + width and the clipping sums below cannot
    // overflow 32 bits. Example: x = -10 with width = 50 becomes x = 0 with width = 40.
    int64_t x = a[1], y = a[2], width = a[3], height = a[4];
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    // A right edge past the screen is cut. Example: on a 320-wide mode, x = 300 with width = 50
    // gives width 20, so the last column is 319.
    if (x + width - 1 >= current_video.width)
        width = current_video.width - x;
    if (y + height - 1 >= current_video.height)
        height = current_video.height - y;
    // The clipped sizes are reported as the script would compute them.
    if (width < 0)
        return script_fail(hc, ERR_NEGATIVE_SIZE, "DEFINE_REGION", 4, (int32_t)width);
    if (height < 0)
        return script_fail(hc, ERR_NEGATIVE_SIZE, "DEFINE_REGION", 5, (int32_t)height);
    // A table that cannot grow keeps what it had; the region is not stored.
    if (region >= region_capacity && !grow_region_table(region))
        return script_push(hc, MIN_INT);
    // The record holds inclusive corners in the order x0, x1, y0, y1, so a width of 1 gives x0 ==
    // x1.
    region_table[region] = {(int32_t)x, (int32_t)(x + width - 1), (int32_t)y, (int32_t)(y + height - 1)};
    // Only a first definition is counted, so redefining a region leaves regions_defined unchanged.
    if (!region_defined[region]) {
        region_defined[region] = 1;
        regions_defined += 1;
    }
    script_push(hc, 1);
}

void script_undefine_region(struct host_context* hc)
{
    const int32_t region = script_pop(hc);
    // The lower bound here is 1, not 0, so region 0 cannot be undefined even though REGION_INFO
    // accepts it.
    if (region < 1 || region > last_region_number)
        return script_fail(hc, ERR_BAD_REGION, "UNDEFINE_REGION", 1, region);
    // A number beyond the table was never stored, so the call pushes MIN_INT instead of failing
    // with a script error.
    if (region >= region_capacity)
        return script_push(hc, MIN_INT);
    if (!region_defined[region])
        return script_push(hc, 0);
    regions_defined -= 1;
    // These -1 corners are what REGION_INFO field 1 later reports as 0.
    region_table[region] = {-1, -1, -1, -1};
    region_defined[region] = 0;
    script_push(hc, 1);
}

void script_region_info(struct host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t region = a[0];
    if (!region_number_ok(region))
        return script_fail(hc, ERR_BAD_REGION, "REGION_INFO", 1, region);
    if (region >= region_capacity || a[1] < 1 || a[1] > 7)
        return script_push(hc, MIN_INT);
    const region_record r = region_table[region];
    // Entry 0 is padding, so a[1] from 1 to 7 indexes the array directly: 1 is defined, 2 width, 3
    // height, 4 to 7 the corners x0, y0, x1, y1. An undefined record gives a width of -1 - (-1) +
    // 1 = 1.
    const int32_t values[8] = {0,
                               r.x0 >= 0 && r.y0 >= 0 ? 1 : 0,
                               (int32_t)((int64_t)r.x1 - r.x0 + 1),
                               (int32_t)((int64_t)r.y1 - r.y0 + 1),
                               r.x0,
                               r.y0,
                               r.x1,
                               r.y1};
    script_push(hc, values[a[1]]);
}
