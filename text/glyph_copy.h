// Glyph copy routines: copy a rectangle of a font map into a text's graphic,
// every pixel (no key). One is chosen per depth and render mode.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

struct glyph_copy_params {
    int32_t src_x, src_y, dst_x, dst_y, width, height;
};

// Both graphics share one depth; the rectangle lies inside both; width >= 1.
typedef void (*glyph_copy_routine)(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);

void glyph_copy8(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);
void glyph_copy16(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);
void glyph_copy32(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);
void glyph_copy8_mmx(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);
void glyph_copy16_mmx(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);
void glyph_copy32_mmx(struct graphic* dst, const struct graphic* src, const struct glyph_copy_params* p);

// The routine for a depth (8, 16, 32) and render mode (2: 64-bit moves);
// null for another depth.
glyph_copy_routine choose_glyph_copy(int32_t depth, int32_t render_mode);
