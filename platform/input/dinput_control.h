// Steering the headless input devices behind "DINPUT8.DLL" and the Win32
// keyboard and cursor: keys set and cleared by DirectInput index, mouse
// motion, wheel and buttons queued one device read at a time, attached game
// controllers with names, axes, hats and buttons, the cursor and the window's
// client origin. Calls are logged with platform_log_call as
// "dinput <device> <Method> <details>" (device: object, keyboard, mouse or
// joystick) and "win32 <Function> <details>"; every device call can be made
// to fail with platform_fail_call("<device> <Method>", code, nth), e.g.
// ("keyboard SetDataFormat", DIERR_INVALIDPARAM, 0), and the library entry
// with ("DirectInput8Create", code, nth).
#pragma once

#include <stdint.h>

#include "platform.h"
#include "win32_input.h"

// Key indexes are PC set-1 scan codes, extended keys + 0x80 (the right
// control key is 157, the arrow keys 200, 203, 205, 208); index 0 is no key.
TRV_PLATFORM_API void platform_dinput_set_key(int32_t index, int32_t down);
TRV_PLATFORM_API void platform_dinput_clear_keys(void);

// Queues one read of the mouse: relative motion, wheel (120 a notch) and the
// buttons held (bit n: button n). A read with nothing queued reports no
// motion and the buttons of the last read.
TRV_PLATFORM_API void platform_dinput_queue_mouse(int32_t dx, int32_t dy, int32_t wheel, uint32_t buttons);

// Axis bits for platform_dinput_add_joystick, in the state's order.
enum {
    PLATFORM_AXIS_X = 1,
    PLATFORM_AXIS_Y = 2,
    PLATFORM_AXIS_Z = 4,
    PLATFORM_AXIS_RX = 8,
    PLATFORM_AXIS_RY = 16,
    PLATFORM_AXIS_RZ = 32,
    PLATFORM_AXIS_SLIDER0 = 64,
    PLATFORM_AXIS_SLIDER1 = 128
};

// Attaches a controller (at most 16); returns its index, or -1. Its axes
// report raw values 0..65535 (centre 32768) through each axis's range,
// 0..65535 until a range is set. The capability counts report buttons and
// hats as given, even beyond what the state record holds (128 buttons, 4
// hats).
TRV_PLATFORM_API int32_t platform_dinput_add_joystick(const char* product_name, const char* instance_name,
                                                      uint32_t axes, int32_t buttons, int32_t hats,
                                                      int32_t force_feedback);
// Axis 0..7 in the state's order (X, Y, Z, Rx, Ry, Rz, slider 0, slider 1).
TRV_PLATFORM_API void platform_dinput_set_axis(int32_t joystick, int32_t axis, int32_t raw);
// Hundredths of a degree, -1 centred.
TRV_PLATFORM_API void platform_dinput_set_hat(int32_t joystick, int32_t hat, int32_t value);
TRV_PLATFORM_API void platform_dinput_set_button(int32_t joystick, int32_t button, int32_t down);
// The range set on an axis of a controller (0..65535 when none was set).
TRV_PLATFORM_API void platform_dinput_axis_range(int32_t joystick, int32_t axis, int32_t* min, int32_t* max);

// The cooperative level last set on the keyboard, the mouse or a controller
// device now alive (device: "keyboard", "mouse", "joystick0".."joystick15");
// -1 when no such device lives or no level was set.
TRV_PLATFORM_API int32_t platform_dinput_cooperative_level(const char* device);
// Devices and objects alive now (a program that released everything has 0).
TRV_PLATFORM_API int32_t platform_dinput_live_objects(void);

// Back to the defaults: no keys, no queued mouse reads, no controllers, the
// keyboard state clear, a mouse present, the cursor at 0,0 and shown, the
// client origin at 0,0. Devices still alive stay valid.
TRV_PLATFORM_API void platform_dinput_reset(void);
