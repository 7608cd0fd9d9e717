// The video device: puts the back buffer on the display through the
// DirectDraw-style object of "DDRAW.DLL", in a window (a back surface blitted
// into the window) or full screen (a flip chain, or a back surface copied
// onto the primary). Applying a mode rebuilds the surfaces, the output shell
// graphic and, unless only the presentation changed, the background and
// screen graphics and region 0.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

// Set while a change_mode asks for a new presentation of the same picture.
extern uint8_t change_mode_pending;

// Loads the library, makes the display object and lists the display modes.
// 0 after a reported failure.
int32_t directdraw_start(void);

// Sets up the current mode; 0 after a reported failure.
int32_t apply_video_mode(void);
// Sets up the surfaces of the current mode again, keeping the graphics.
int32_t reset_video_surfaces(void);

// Presents the back buffer the way the current mode does.
void present_current_mode(void);
// Presents the windowed way, whatever the mode (the published present).
void present_frame(void);

// A palette of 256 red, green, blue bytes for the output; 0 when the
// display's palette refused it.
int32_t upload_palette(const uint8_t* palette);

int32_t get_surface_dc(void);
int32_t release_surface_dc(void);

// Releases the surfaces, the display object and the library (exit).
void release_video_device(void);

// Reports a display failure: the debug file, a message box, then the host
// ends the program.
void report_directdraw_error(const char* label, int32_t code);

// The message box of a report, shown with the primary surface's device
// context taken when there is a primary surface.
void show_directdraw_message(const char* text);

// The text of a display result code, or null for a code without one.
const char* directdraw_error_text(int32_t code);
