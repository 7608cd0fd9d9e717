// Color replacement: every pixel of one value in a graphic becomes another,
// in place, in one pass over pixel_count pixels in memory order.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

using replace_color_kernel = void (*)(graphic* g, int32_t from, int32_t to);

// Per depth. The 8- and 16-bit forms compare the pixel, read unsigned, with
// the whole of from (so from 256 or -1 matches nothing at 8 bits) and write
// the low 8 or 16 bits of to.
void replace_color8(graphic* g, int32_t from, int32_t to);
void replace_color16(graphic* g, int32_t from, int32_t to);
void replace_color32(graphic* g, int32_t from, int32_t to);

// Render-mode-2 forms: mmx/fill_replace_mmx.h.

// The routine the replace_color slot holds: it walks the graphic at the
// graphic's own depth, so a graphic made before the screen changed depth is
// treated as what it is and the walk never leaves its buffer. Render mode 2
// uses the MMX forms.
void replace_color_by_depth(graphic* g, int32_t from, int32_t to);
void replace_color_by_depth_mmx(graphic* g, int32_t from, int32_t to);
