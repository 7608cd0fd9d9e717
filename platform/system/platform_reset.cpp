// Back to a fresh start: every part of the platform library resets its own
// records (kept apart from them, so no part calls another's reset).
#include "platform/system/platform.h"
#include "platform/system/platform_internal.h"

void platform_reset(void)
{
    reset_call_log();
    reset_libraries();
    reset_system_state();
}
