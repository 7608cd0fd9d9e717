// Up to eight game controllers: their devices, axis ranges from
// `joy_filter`, polling into the `joy` structure array, and the joystick
// script functions.
#pragma once

#include "trv/host.h"

// Creates a device for every listed controller; false after a fatal step
// (the failing controller's slot then stays empty).
bool create_joysticks(void);
void release_joysticks(void);

// The joystick steps of the frame hook: filter, status, polling.
void joystick_frame(void);

void script_get_joy_button(host_context* hc);
void script_get_joy_position(host_context* hc);
void script_get_joy_hat(host_context* hc);
void script_joy_axis_exists(host_context* hc);
void script_joy_info(host_context* hc);
void script_inputlib_info(host_context* hc);
