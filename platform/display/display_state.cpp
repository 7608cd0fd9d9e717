// The display's records and the helpers every display file shares: the mode
// in force and the logged, fault-injectable entry of a call.
#include <stdio.h>

#include "platform/display/ddraw_internal.h"

standin_display display;

void current_display_mode(int32_t* width, int32_t* height, int32_t* depth)
{
    bool mode_set = display.exclusive && display.width > 0;
    *width = mode_set ? display.width : display.desktop_width;
    *height = mode_set ? display.height : display.desktop_height;
    *depth = mode_set ? display.depth : display.desktop_depth;
}

int32_t ddraw_call(const char* method, const char* details, int32_t* result)
{
    char line[160];
    snprintf(line, sizeof line, "ddraw %s%s%s", method, details && *details ? " " : "", details ? details : "");
    platform_log_call(line);
    return result ? platform_injected_result(method, result) : 0;
}
