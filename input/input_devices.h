// Setting up and tearing down the DirectInput object and its devices, and
// the acquire, unacquire and cooperation entries of input_callbacks.
#pragma once

#include <stdint.h>

// Loads DINPUT8.DLL and creates the keyboard, mouse and joystick devices;
// false after a fatal step (each reported with its own text).
bool create_input_devices(void);
// Unacquires and releases every device that exists, the object, and unloads
// the library.
void release_input_devices(void);

// Reports a set-up failure to the host (code 2).
void input_fatal(const char* text);

int32_t reset_input_cooperation(void);
int32_t acquire_keyboard(void);
int32_t unacquire_keyboard(void);
int32_t acquire_mouse(void);
int32_t unacquire_mouse(void);
int32_t acquire_joysticks(void);
int32_t unacquire_joysticks(void);

// Cooperative levels by device and screen state.
constexpr uint32_t KEYBOARD_LEVEL_FULLSCREEN = 0x16;
constexpr uint32_t KEYBOARD_LEVEL_WINDOW = 0x6;
constexpr uint32_t MOUSE_LEVEL_FULLSCREEN = 0x5;
constexpr uint32_t MOUSE_LEVEL_WINDOW = 0x6;
constexpr uint32_t JOYSTICK_LEVEL = 0x5;
