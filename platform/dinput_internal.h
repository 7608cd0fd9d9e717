// Shared by the input stand-in's files.
#pragma once

// Back to the Win32 keyboard and cursor defaults (win32_input.cpp).
void reset_win32_input(void);
