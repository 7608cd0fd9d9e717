// The table the input module publishes in host_context: nine operations the
// host and the graphics module call. All take and return integers.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct input_callbacks {
    int32_t (*reset_input_cooperation)(void); // after a video mode is applied
    int32_t (*acquire_keyboard)(void);
    int32_t (*keyboard_message)(int32_t virtual_key, int32_t key_data);
    int32_t (*unacquire_keyboard)(void);
    int32_t (*acquire_mouse)(void);
    int32_t (*place_os_cursor)(int32_t centre); // 1: centre of the window; 0: the remembered point
    int32_t (*unacquire_mouse)(void);
    int32_t (*acquire_joysticks)(void);
    int32_t (*unacquire_joysticks)(void);
};

#ifdef __cplusplus
}
#endif
