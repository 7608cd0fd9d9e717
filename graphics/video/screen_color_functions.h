// The color the screen is cleared to every frame, as scripts read and set it.
#pragma once

#include "trv/host.h"

void script_get_screen_color(struct host_context* hc);
void script_set_screen_color(struct host_context* hc);
