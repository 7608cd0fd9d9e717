// The input module's one state record: what the init hook kept of the host,
// the DirectInput object and devices, the script variables it resolved and
// the values it keeps between frames. Everything runs on the host's thread.
#pragma once

#include <stdint.h>

#include "dinput_api.h"
#include "trv/graphics_device.h"
#include "trv/host.h"
#include "trv/input_callbacks.h"

enum { MAX_JOYSTICKS = 8, JOY_AXES = 8, JOY_HATS = 4, JOY_BUTTONS = 32 };

// Members of the script structure `mouse`, by index.
enum mouse_member {
    MOUSE_X,
    MOUSE_Y,
    MOUSE_GRAPH,
    MOUSE_FILE,
    MOUSE_Z,
    MOUSE_ANGLE,
    MOUSE_SIZE,
    MOUSE_FLAGS,
    MOUSE_REGION,
    MOUSE_LEFT,
    MOUSE_MIDDLE,
    MOUSE_RIGHT,
    MOUSE_CURSOR,
    MOUSE_SPEED,
    MOUSE_WHEELUP,
    MOUSE_WHEELDOWN,
    MOUSE_WHEELROLL,
    MOUSE_FXMODE,
    MOUSE_FXCOLOR,
    MOUSE_FXINTENSITY,
    MOUSE_ALPHA,
    MOUSE_MEMBERS
};

// Members of one element of `joy`: left, right, up, down, then 32 buttons.
constexpr int32_t JOY_ELEMENT_MEMBERS = 4 + JOY_BUTTONS;
constexpr int32_t JOY_CELLS = MAX_JOYSTICKS * JOY_ELEMENT_MEMBERS;

struct joystick_record {
    uint8_t present;
    char product_name[DI_NAME_BYTES];
    char instance_name[DI_NAME_BYTES];
    // The counts as the capabilities report them, beyond what the state
    // holds: the axes' low byte, buttons and hats saturated at 255.
    uint8_t axis_count, button_count, hat_count;
    uint8_t force_feedback;
    uint8_t axis_present[JOY_AXES]; // X, Y, Z, Rx, Ry, Rz, slider 0, slider 1
    int32_t axes[JOY_AXES];
    int32_t hats[JOY_HATS]; // thousandths of a degree, 65536 centred
    uint8_t directions[4];  // left, right, up, down
    uint8_t buttons[JOY_BUTTONS];
};

// The frame's pointer results and what the mouse step keeps between frames.
struct mouse_tracking {
    float fx, fy;         // pointer position
    float vx, vy;         // cursor-key velocities
    int32_t x, y;         // results written to mouse.x, mouse.y
    int32_t lastx, lasty; // the position last written
    int32_t left, middle, right, cursor, wheelup, wheeldown, wheelroll;
};

struct input_state {
    host_context* hc;
    host_services* services;
    uint8_t* fullscreen;
    graphics_device_table* graphics;
    int32_t* video_width;
    int32_t* video_height;

    void* instance;
    void* window;
    screen_rect* client;

    void* library; // DINPUT8.DLL
    di_object* dinput;
    di_device* keyboard;
    di_device* mouse;
    di_device* joysticks[MAX_JOYSTICKS];
    joystick_record records[MAX_JOYSTICKS];
    di_guid controllers[MAX_JOYSTICKS];
    int32_t controller_count;
    int32_t slider_count; // sliders met so far by the axis enumeration

    // Data offsets of the script variables; 0 when unknown.
    int32_t ascii, scan_code, shift_status, mouse_status, mouse_struct, joy_filter, joy_status, joy;

    input_callbacks callbacks;

    // Kept copies for change detection.
    int32_t kept_joy_filter;
    int32_t kept_joy_status;
    int32_t axis_range;
    int32_t applied_range;
    bool range_changed;

    bool mouse_present;
    int32_t shift_value;
    uint16_t translation;
    void* layout;
    int32_t key_map[256];
    uint8_t key_state[256];
    mouse_tracking pointer;
};

extern input_state input;

// Checked cells of a resolved variable: null when the offset is 0 or the
// cells do not lie in script memory.
int32_t* input_cells(int32_t offset, int32_t count);

// The window is full screen now.
bool input_fullscreen(void);
