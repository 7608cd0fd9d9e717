// The module's script handlers, one per script function.
#pragma once

#include "trv/host.h"

void script_load_fnt(struct host_context* hc);
void script_clone_fnt(struct host_context* hc);
void script_unload_fnt(struct host_context* hc);
void script_convert_fnt_palette(struct host_context* hc);
void script_fnt_set_color(struct host_context* hc);
void script_fnt_set_pixel(struct host_context* hc);
void script_get_fnt_strwidth(struct host_context* hc);
void script_get_fnt_strheight(struct host_context* hc);
void script_write_in_map(struct host_context* hc);

void script_set_write_behaviour(struct host_context* hc);
void script_write(struct host_context* hc);
void script_write_int(struct host_context* hc);
void script_move_text(struct host_context* hc);
void script_delete_text(struct host_context* hc);
void script_fix_text(struct host_context* hc);
void script_lock_text(struct host_context* hc);
void script_unlock_text(struct host_context* hc);
void script_set_text_alpha(struct host_context* hc);
void script_set_text_angle(struct host_context* hc);
void script_set_text_fx(struct host_context* hc);
void script_set_text_flags(struct host_context* hc);
void script_set_text_region(struct host_context* hc);
void script_set_text_size(struct host_context* hc);
void script_set_text_z(struct host_context* hc);
void script_text_exists(struct host_context* hc);
void script_text_info(struct host_context* hc);
void script_text_set_color(struct host_context* hc);
void script_text_set_pixel(struct host_context* hc);
void script_textlib_info(struct host_context* hc);

// The color test the recoloring functions share: at 8 bits error 154 for
// a color outside 0..255, at 16 bits min_int without an error outside
// 0..0xFFFF. false after pushing the failure.
bool check_color_range(struct host_context* hc, const char* function, int32_t position, int32_t color);
