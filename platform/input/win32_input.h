// The keyboard-state, character-translation, cursor and screen-metric calls
// of the Win32 stand-in, in our own declarations. Headless: the keyboard
// state, the cursor and the window's client origin are records that tests
// and the demo set through dinput_control.h.
#pragma once

#include <stdint.h>

#include "platform.h"

// Virtual-key codes the input module reads from the keyboard state.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_INSERT 0x2D
#define VK_NUMPAD0 0x60
#define VK_DIVIDE 0x6F
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_MOUSEPRESENT 19

struct platform_point {
    int32_t x, y;
};

// The 256 virtual-key state bytes: top bit while held, low bit for a toggle
// that is on. Always 1.
TRV_PLATFORM_API int32_t platform_get_keyboard_state(uint8_t state[256]);

// The keyboard layout of a thread (0: the caller's): the US layout's handle.
TRV_PLATFORM_API void* platform_get_keyboard_layout(uint32_t thread);

// Translates a virtual key with the given keyboard state through the US
// layout into Windows-1252 characters written into *buffer (low byte first);
// returns how many (0 or 1). Shift and caps lock choose the case of letters
// (shift alone chooses the upper row of the other keys), control with a
// letter gives its control code, and the keypad gives digits only while num
// lock is on. A key without a character writes nothing.
TRV_PLATFORM_API int32_t platform_to_ascii_ex(uint32_t virtual_key, uint32_t scan_code, const uint8_t state[256],
                                              uint16_t* buffer, uint32_t flags, void* layout);

// The cursor in screen coordinates. Setting it keeps it on the display;
// with the SDL backend the real pointer goes there too.
TRV_PLATFORM_API int32_t platform_get_cursor_pos(struct platform_point* point);
TRV_PLATFORM_API int32_t platform_set_cursor_pos(int32_t x, int32_t y);
// Sets the cursor shape; null hides it. Returns the previous shape.
TRV_PLATFORM_API void* platform_set_cursor(void* cursor);

// Between screen coordinates and a window's client coordinates, through the
// client origin the test set, or with the SDL backend where the real window
// stands (the window handle is not looked at).
TRV_PLATFORM_API int32_t platform_screen_to_client(void* window, struct platform_point* point);
TRV_PLATFORM_API int32_t platform_client_to_screen(void* window, struct platform_point* point);

// SM_MOUSEPRESENT, and the display's width and height; 0 for other indexes.
TRV_PLATFORM_API int32_t platform_get_system_metrics(int32_t index);

// Steering the Win32 side from tests: a virtual key's state byte, whether a
// mouse is present.
TRV_PLATFORM_API void platform_set_virtual_key(int32_t virtual_key, uint8_t state);
TRV_PLATFORM_API void platform_set_mouse_present(int32_t present);
// Where the window's client area starts on the screen (headless; the SDL
// backend reads its real window's place).
TRV_PLATFORM_API void platform_set_client_origin(int32_t x, int32_t y);
// 1 while the cursor shape is hidden.
TRV_PLATFORM_API int32_t platform_cursor_hidden(void);
