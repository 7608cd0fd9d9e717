// Shared by the input stand-in's files.
#pragma once

#include <stdint.h>

// Back to the Win32 keyboard and cursor defaults (win32_input.cpp).
void reset_win32_input(void);

// Where the real pointer is, in screen coordinates (the SDL backend).
void win32_track_cursor(int32_t x, int32_t y);
