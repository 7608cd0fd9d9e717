// Drawing texts: the glyphs into a text's cached graphic, the per-frame
// submission into render list 0 and the renderer the graphics module calls.
#pragma once

#include <stdint.h>

#include "text_state.h"

// Picks the glyph copy routine for the stored depth and the render mode; a
// depth other than 8, 16 and 32 keeps the routine chosen before.
void select_glyph_copy(void);

// Control point 0 of g placed by the align (0..8): left, centre or right
// column and top, middle or bottom row.
void set_centre_by_align(struct graphic* g, int32_t align);

// Draws the glyphs of text (at most limit bytes) in font into g from column
// 0. Nothing is copied between graphics of different depths.
void draw_glyphs(struct graphic* g, int32_t font, const char* text, int32_t limit);

int32_t draw_text_entry(struct graphic* target, struct blit_entry* entry);
void submit_texts(void);
