// Script functions that read and edit a graphic's control points, tell where
// a point of the calling process's graphic lies on screen, and report facts
// about a graphic.
#pragma once

#include "trv/host.h"

void script_new_point(struct host_context* hc);
void script_set_point(struct host_context* hc);
void script_set_center(struct host_context* hc);
void script_get_point(struct host_context* hc);
void script_point_exists(struct host_context* hc);
void script_delete_point(struct host_context* hc);
void script_get_real_point(struct host_context* hc);
void script_graphic_exists(struct host_context* hc);
void script_graphic_info(struct host_context* hc);
