// Script functions that draw on the background (and read it and the screen
// back): the primitives, the graphic blits, the copies of the background or
// the screen into a graphic.
#pragma once

#include "trv/host.h"

void script_put_pixel(struct host_context* hc);
void script_put_circle(struct host_context* hc);
void script_put_csellipse(struct host_context* hc);
void script_put_ellipse(struct host_context* hc);
void script_put_line(struct host_context* hc);
void script_put_csrect(struct host_context* hc);
void script_put_rect(struct host_context* hc);
void script_put_srect(struct host_context* hc);
void script_get_pixel(struct host_context* hc); // also ground_get_pixel
void script_screen_get_pixel(struct host_context* hc);
void script_clear_screen(struct host_context* hc);
void script_put(struct host_context* hc);
void script_xput(struct host_context* hc);
void script_xxput(struct host_context* hc);
void script_put_tile(struct host_context* hc);
void script_put_block(struct host_context* hc);
void script_put_screen(struct host_context* hc);
void script_get_ground(struct host_context* hc);
void script_get_screen(struct host_context* hc);
void script_ground_copy(struct host_context* hc);
void script_screen_copy(struct host_context* hc);

// Draws g onto the cleared background with its top-left corner at (0, 0)
// when it has the screen's size, else with its centre at the screen's
// centre; the result of blit_put.
int32_t draw_screen_picture(struct graphic* g);
