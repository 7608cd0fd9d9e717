/*
 * Shared argument handling and validation for the drawing script functions; each check reports
 * through script_report and leaves the pushed result to its caller.
 */
#include "graphics/draw/script_checks.h"

#include "graphics/core/graphics_state.h"
#include "trv/script_errors.h"

struct blit_entry draw_scratch_entry;

int32_t pop_trailing_args(struct host_context* hc, int32_t* args, int32_t min, int32_t full)
{
    // With min 2 and full 3, a call with 5 arguments pops 3, and a call with 1 argument pops 2.
    int32_t count = hc->arg_count;
    if (count < min)
        count = min;
    if (count > full)
        count = full;
    script_pop_args(hc, args, count);
    return count;
}

bool check_region_number(struct host_context* hc, const char* function, int32_t position, int32_t region)
{
    if (region < 0 || region > REGION_NUMBER_MAX) {
        script_report(hc, ERR_BAD_REGION, function, position, region);
        return false;
    }
    return true;
}

bool check_screen_color(struct host_context* hc, const char* function, int32_t position, int32_t color)
{
    if (screen_depth() == 8 && (uint32_t)color > 255u) {
        script_report(hc, ERR_BAD_COLOR, function, position, color);
        return false;
    }
    // At 32 bits every value passes.
    return !(screen_depth() == 16 && (uint32_t)color > 65535u);
}
