/*
 * Holds the shared module state and reads the host's device table, screen depth and text globals
 * through it.
 */
#include "text_state.h"

#include "script_memory.h"

struct text_module_state text_state;

struct graphics_device_table* text_device(void)
{
    return text_state.hc ? text_state.hc->graphics : nullptr;
}

int32_t screen_depth_now(void)
{
    struct graphics_device_table* device = text_device();
    return device && device->video_info ? device->video_info->bpp : 0;
}

int32_t text_global_value(enum text_global which)
{
    static const int32_t defaults[TEXT_GLOBAL_COUNT] = {-256, 0, 100, 100, 0, 0, 0, 0, 0, 255};
    int32_t offset = text_state.global_offsets[which];
    // Offset 0 or an unreadable cell gives the default, in enum order: Z -256, ALPHA 255.
    int32_t* cell = offset > 0 && text_state.hc ? script_ints(text_state.hc, offset, 1) : nullptr;
    return cell ? *cell : defaults[which];
}
