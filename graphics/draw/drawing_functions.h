// Script functions of the persistent drawings, and graphiclib_info, which
// reports their counters with those of the collections and regions.
#pragma once

#include "trv/host.h"

void script_draw(struct host_context* hc);
void script_move_draw(struct host_context* hc);
void script_delete_draw(struct host_context* hc);
void script_fix_draw(struct host_context* hc);
void script_lock_draw(struct host_context* hc);
void script_unlock_draw(struct host_context* hc);
void script_set_draw_alpha(struct host_context* hc);
void script_set_draw_region(struct host_context* hc);
void script_set_draw_z(struct host_context* hc);
void script_draw_exists(struct host_context* hc);
void script_draw_info(struct host_context* hc);
void script_graphiclib_info(struct host_context* hc);
