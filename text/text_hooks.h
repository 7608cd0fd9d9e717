/*
 * Declares the four hooks the text module registers with the host.
 */
#pragma once

#include "trv/host.h"

void text_init(struct host_context* hc);
void text_frame(void);
void text_mode_changed(void);
void text_exit(void);
