// The floor renderers and the camera that places the eye for them.
#pragma once

#include "mode7/mode7_state.h"

// What one floor drawing needs: the window, its `m7` members, the graphs as
// resolved for this drawing and the eye.
struct mode7_floor_view {
    const mode7_window* window;
    const int32_t* members;
    const graphic* plane;
    const graphic* external; // null when the window has none
    int32_t eye_x;           // 16.16
    int32_t eye_y;           // 16.16, the plane's y negated
    int32_t eye_height;      // m7.height x 16384, wrapped to 32 bits
    int32_t angle_index;     // 0..4096
};

// Draws the window's rows from the horizon down (or up, for a negative
// height) onto target, which holds the whole window at the plane's depth.
void draw_mode7_floor(graphic* target, const mode7_floor_view* view);

// Places the eye behind the window's camera and draws the floor and the
// sprites; nothing when the camera is 0 or not a live process.
void place_mode7_camera(graphic* target, const graphic* plane, const graphic* external);
