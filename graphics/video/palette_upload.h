// Handing the palette to the output: the frame step that uploads a changed
// palette, and the color tables made again after a change of screen depth.
#pragma once

// The frame step run while upload_pending is set.
void upload_pending_palette(void);

// After start-up and every change of screen depth: makes or frees the color
// tables the new depth needs and uploads the palette when the screen has
// just become 8-bit.
void update_palette_tables(void);
