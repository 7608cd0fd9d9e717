// Fonts: the font list, the FNT reader, measuring, the system font and the
// byte map from strings to the glyphs of file fonts.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "text_state.h"

// Byte of a string -> glyph index of a file font (Windows-1252 to code page
// 850). Font 0 takes the byte itself.
extern const uint8_t fnt_char_map[256];

// The system font: 1536 x 8 pixels in 64 blocks of 24 columns x 8 rows;
// pixel (x, y) is byte (x / 24) * 192 + y * 24 + x % 24; 0 clear, 1 light,
// 2 dark.
#define SYSTEM_FONT_GLYPH_BYTES 12288
extern const uint8_t system_font_glyphs[SYSTEM_FONT_GLYPH_BYTES];

// The font in slot font when font is a used slot, else null.
struct font_record* used_font(int32_t font);
// The glyph a string byte shows in font.
static inline int32_t glyph_of(int32_t font, uint8_t byte)
{
    return font == 0 ? byte : fnt_char_map[byte];
}
// Width of text in pixels in that font, up to its NUL or limit bytes.
int32_t measure_text(int32_t font, const char* text, int32_t limit);

// First free slot from 1 up, growing the list when none is free; -1 when
// the list is full or cannot grow.
int32_t find_free_font_slot(void);
int32_t grow_font_list(void);

// FNT reading into a free slot (left unused on failure). 0 when loaded, else
// the run-time error code: 115 bad file, 100 no memory or a map beyond the
// graphic size limit.
int32_t read_fnt(FILE* stream, struct font_record* slot, const char* name);
// Frees a used file font and deletes its texts.
void unload_font(int32_t font);

void build_system_font(void);
void recolor_system_font(void);
// Frees the map of slot 0 and marks it free.
void release_system_font(void);

// replace_color on a graphic of the screen depth only: the device's routine
// walks pixels of that size, so a graphic of another depth is left alone.
void replace_graphic_color(struct graphic* g, int32_t from, int32_t to);
// replace_graphic_color on the cached graphic of every used text of font.
void recolor_font_texts(int32_t font, int32_t from, int32_t to);
