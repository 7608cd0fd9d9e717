// The font list: slots, growth, measuring and unloading.
#include "growable.h"
#include "text_fonts.h"
#include "text_list.h"

struct font_record* used_font(int32_t font)
{
    // Gives null for a number out of range, a missing list or an unused slot. Slot 0 passes when
    // it is in use.
    if (font < 0 || font >= text_state.font_capacity || text_state.fonts == nullptr)
        return nullptr;
    struct font_record* f = &text_state.fonts[font];
    return f->in_use ? f : nullptr;
}

int32_t measure_text(int32_t font, const char* text, int32_t limit)
{
    const struct font_record* f = &text_state.fonts[font];
    int64_t width = 0;
    // A space uses space_width when that is nonzero, and every other byte uses its glyph chosen by
    // glyph_of. The sum is kept in 64 bits and the loop stops once it passes INT32_MAX, so the
    // result saturates.
    for (int32_t k = 0; k < limit && text[k] != '\0'; ++k) {
        uint8_t b = (uint8_t)text[k];
        if (b == 32 && f->space_width != 0)
            width += f->space_width;
        else
            width += f->glyphs[glyph_of(font, b)].width;
        if (width > INT32_MAX)
            break;
    }
    return width > INT32_MAX ? INT32_MAX : (int32_t)width;
}

int32_t grow_font_list(void)
{
    return grow_list((void**)&text_state.fonts, &text_state.font_capacity, FONT_LIST_STEP, FONT_LIST_MAX,
                     sizeof(struct font_record), text_state.hc, "TEXT 2D: Error to Resize FNT list");
}

int32_t find_free_font_slot(void)
{
    if (text_state.fonts == nullptr)
        return -1;
    // Slot 0 is never handed out, because the search starts at 1. When every slot is taken, the
    // list grows and the old capacity becomes the first new index; for example, 16 gives slot 16.
    // The result is -1 when there is no list or growth fails.
    for (int32_t k = 1; k < text_state.font_capacity; ++k)
        if (!text_state.fonts[k].in_use)
            return k;
    int32_t first_new = text_state.font_capacity;
    return grow_font_list() ? first_new : -1;
}

void unload_font(int32_t font)
{
    struct font_record* f = used_font(font);
    // Font 0 is never unloaded here. Otherwise the texts that use the font are deleted first, then
    // the map is freed, the slot is marked unused and the count is lowered.
    if (f == nullptr || font == 0)
        return;
    for (int32_t k = 0; k < text_state.text_capacity; ++k)
        if (text_state.texts[k].in_use && text_state.texts[k].font == font)
            delete_text_slot(k);
    if (f->map)
        text_device()->free_graphic(f->map);
    f->map = nullptr;
    f->in_use = 0;
    text_state.fonts_loaded -= 1;
}

void replace_graphic_color(struct graphic* g, int32_t from, int32_t to)
{
    struct graphics_device_table* device = text_device();
    // Does nothing when there is no graphic, no device or no replace_color, or when the graphic's
    // depth differs from the screen depth.
    if (g == nullptr || device == nullptr || device->replace_color == nullptr || g->depth != screen_depth_now())
        return;
    device->replace_color(g, from, to);
}

void recolor_font_texts(int32_t font, int32_t from, int32_t to)
{
    for (int32_t k = 0; k < text_state.text_capacity; ++k) {
        struct text_record* t = &text_state.texts[k];
        if (t->in_use && t->font == font && t->entry.source)
            replace_graphic_color(t->entry.source, from, to);
    }
}
