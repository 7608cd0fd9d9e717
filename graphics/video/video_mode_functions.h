// The script functions that set and query the video mode, the screen
// filter, the render mode and the frame rate. A rejected argument gives
// 0x80000000 without a run-time error.
#pragma once

#include "trv/host.h"

void script_set_mode(struct host_context* hc);
void script_change_mode(struct host_context* hc);
void script_set_fps(struct host_context* hc);
void script_set_filter_mode(struct host_context* hc);
void script_get_filter_mode(struct host_context* hc);
void script_set_render_mode(struct host_context* hc);
void script_get_render_mode(struct host_context* hc);
void script_mode_exists(struct host_context* hc);
void script_mode_info(struct host_context* hc);
