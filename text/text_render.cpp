/*
 * Turns each text in use into a render-list entry once a frame, and draws it when the graphics
 * module calls back. submit_texts puts one entry per used text into list 0, holding only the slot,
 * z and draw_text_entry as renderer. draw_text_entry later refreshes a variable text's buffer,
 * remakes the cached graphic when the depth changed or the text is dirty, and redraws its glyphs.
 * It then copies the text's entry template over the list entry, keeping the list's own fields.
 */
#include "text_render.h"

#include <stdio.h>
#include <string.h>

#include "glyph_copy.h"
#include "process_sprite.h"
#include "script_memory.h"
#include "text_fonts.h"
#include "trv/script_errors.h"

namespace {

// Null until select_glyph_copy finds a routine; until then draw_glyphs chooses one per call.
glyph_copy_routine selected_glyph_copy;

// Brings the buffer of a variable text up to date; false when there is
// nothing to draw this frame.
bool follow_variable(struct text_record* t)
{
    struct host_context* hc = text_state.hc;
    if (t->kind == TEXT_INT_VARIABLE) {
        // When the offset names no integer cell, the text is not drawn this frame.
        const int32_t* cell = script_ints(hc, t->source, 1);
        if (cell == nullptr)
            return false;
        // Testing dirty too re-formats the buffer when a redraw is already pending, though the
        // value is unchanged.
        if (*cell != t->last_value || t->dirty) {
            t->last_value = *cell;
            snprintf(t->buffer, TEXT_BUFFER_CHARS + 1, "%d", (int)*cell);
            t->dirty = 1;
        }
    } else if (t->kind == TEXT_STRING_VARIABLE) {
        char unused[2];
        const char* text = script_string(hc, t->source, 0, unused);
        t->last_value = t->source;
        // An empty string draws nothing and leaves the buffer holding the previous text.
        if (text == nullptr || text[0] == '\0')
            return false;
        // Only the first TEXT_BUFFER_CHARS bytes are compared, so a string differing only past
        // them does not mark the text dirty.
        if (strncmp(text, t->buffer, TEXT_BUFFER_CHARS) != 0) {
            strncpy(t->buffer, text, TEXT_BUFFER_CHARS);
            // strncpy leaves no terminator when the source fills all TEXT_BUFFER_CHARS bytes, so
            // one is set in the last buffer byte.
            t->buffer[TEXT_BUFFER_CHARS] = '\0';
            t->dirty = 1;
        }
    }
    return true;
}

void report_internal_failure(void)
{
    script_report(text_state.hc, ERR_NO_MEMORY, "TRV_win32mod_text2D internal", 0, 0);
}

// Makes the cached graphic match the text's measured size; false after a
// failure that must be reported.
bool fit_graphic(struct text_record* t, int32_t w, int32_t h)
{
    struct graphics_device_table* device = text_device();
    struct graphic* g = t->entry.source;
    // Same size: the graphic is kept and cleared to 0 before the glyphs are drawn again.
    if (g && w == t->width && h == t->height) {
        device->fill_graphic(g, 0);
        return true;
    }
    if (g) {
        // A failed resize is a failure only for a non-empty size; a resize to 0 wide or high goes
        // on even when the device refuses it.
        if (!device->resize_graphic(g, w, h, 1) && w > 0 && h > 0)
            return false;
    } else if (w > 0 && h > 0) {
        g = device->new_graphic(w, h, text_state.depth);
        if (g == nullptr)
            return false;
        t->entry.source = g;
    }
    // The new width and height move the right and bottom positions, so the control point is placed
    // again.
    if (g)
        set_centre_by_align(g, t->align);
    t->width = w;
    t->height = h;
    return true;
}

void take_globals(struct text_record* t)
{
    // An unlocked text follows the text globals every frame; its z is taken in submit_texts
    // instead.
    struct blit_entry* e = &t->entry;
    e->alpha = text_global_value(TG_ALPHA);
    e->angle = text_global_value(TG_ANGLE);
    e->fxmode = text_global_value(TG_FXMODE);
    e->fxcolor = text_global_value(TG_FXCOLOR);
    e->fxintensity = text_global_value(TG_FXINTENSITY);
    e->flags = text_global_value(TG_FLAGS);
    e->region = text_global_value(TG_REGION);
    e->size_x = text_global_value(TG_SIZE_X);
    e->size_y = text_global_value(TG_SIZE_Y);
}

} // namespace

void select_glyph_copy(void)
{
    struct graphics_device_table* device = text_device();
    // Mode 1 when the device or its render-mode cell is missing, the same mode draw_glyphs uses
    // for other depths.
    int32_t mode = device && device->render_mode ? *device->render_mode : 1;
    glyph_copy_routine chosen = choose_glyph_copy(text_state.depth, mode);
    if (chosen)
        selected_glyph_copy = chosen;
}

void set_centre_by_align(struct graphic* g, int32_t align)
{
    if (g == nullptr || g->points == nullptr)
        return;
    // Columns of the 3x3 grid: 0, 3, 6 left; 2, 5, 8 right; 1, 4, 7 leave x unchanged. E.g. align
    // 5 puts x at width - 1 and, being in 3..5, leaves y.
    if (align == 0 || align == 3 || align == 6)
        g->points[0].x = 0;
    else if (align == 2 || align == 5 || align == 8)
        g->points[0].x = g->width - 1;
    if (align >= 0 && align <= 2)
        g->points[0].y = 0;
    else if (align >= 6 && align <= 8)
        g->points[0].y = g->height - 1;
}

void draw_glyphs(struct graphic* g, int32_t font, const char* text, int32_t limit)
{
    // font is not range-checked here; draw_text_entry calls this only after used_font found the
    // font.
    const struct font_record* f = &text_state.fonts[font];
    const struct graphic* map = f->map;
    if (g == nullptr || map == nullptr || map->depth != g->depth)
        return;
    // The routine chosen for the stored depth serves whenever it matches.
    glyph_copy_routine copy =
        g->depth == text_state.depth && selected_glyph_copy ? selected_glyph_copy : choose_glyph_copy(g->depth, 1);
    if (copy == nullptr)
        return;
    int32_t pen = 0;
    // Stops after limit bytes or at the first NUL, whichever comes first.
    for (int32_t k = 0; k < limit && text[k] != '\0'; ++k) {
        uint8_t b = (uint8_t)text[k];
        const struct glyph_cell* cell = &f->glyphs[glyph_of(font, b)];
        if (cell->width > 0) {
            struct glyph_copy_params p = {cell->x, cell->y, pen, 0, cell->width, cell->height};
            // A cell always lies inside its map, and the graphic was measured
            // from the same cells; the clip only guards a damaged record.
            if (p.src_x >= 0 && p.src_y >= 0 && p.src_x + p.width <= map->width && p.src_y + p.height <= map->height &&
                p.dst_x + p.width <= g->width && p.height <= g->height && p.height > 0)
                copy(g, map, &p);
            // The pen advances even when the clip refused the copy, so later glyphs keep their
            // places.
            pen += cell->width;
        } else if (b == 32 && f->space_width != 0) {
            pen += f->space_width;
        }
    }
}

int32_t draw_text_entry(struct graphic* target, struct blit_entry* entry)
{
    struct graphics_device_table* device = text_device();
    if (entry == nullptr || device == nullptr || text_state.texts == nullptr)
        return 0;
    // submit_texts stored the text's slot here.
    const int32_t slot = entry->owner;
    if (slot < 0 || slot >= text_state.text_capacity || !text_state.texts[slot].in_use)
        return 0; // deleted, or its font unloaded, since it was submitted
    struct text_record* t = &text_state.texts[slot];

    // This runs on every draw, so a variable text follows its variable without any script call.
    if (!follow_variable(t))
        return 0;
    // A graphic made before a change of screen depth is made anew.
    if (t->entry.source && t->entry.source->depth != text_state.depth) {
        device->free_graphic(t->entry.source);
        t->entry.source = nullptr;
        t->width = t->height = 0;
        // Setting dirty makes the block below build and draw the new graphic.
        t->dirty = 1;
    }
    if (t->dirty) {
        struct font_record* f = used_font(t->font);
        // A file font keeps the depth it was made at; it is not drawn on
        // a screen of another depth.
        if (f == nullptr || f->depth != text_state.depth)
            return 0;
        const int32_t w = measure_text(t->font, t->buffer, TEXT_BUFFER_CHARS);
        if (!fit_graphic(t, w, f->height)) {
            report_internal_failure();
            return 0;
        }
        // Source stays null for an empty size; dirty then stays set and the text is measured again
        // next frame.
        if (t->entry.source) {
            draw_glyphs(t->entry.source, t->font, t->buffer, TEXT_BUFFER_CHARS);
            t->dirty = 0;
        }
    }
    if (!t->locked)
        take_globals(t);

    // Every field of the template, the list's own fields kept.
    const int32_t owner = entry->owner, process = entry->process_id, z = entry->z;
    const blit_renderer renderer = entry->renderer;
    *entry = t->entry;
    entry->owner = owner;
    entry->process_id = process;
    entry->z = z;
    entry->renderer = renderer;
    entry->box_x0 = entry->box_x1 = entry->box_y0 = entry->box_y1 = -1;
    entry->clip_x0 = -1;

    // The renderer depends on the angle and on whether the size is unscaled, 100 by 100.
    const blit_renderer draw = sprite_renderer(device, entry->angle, entry->size_x == 100 && entry->size_y == 100);
    return draw ? draw(target, entry) : 0;
}

void submit_texts(void)
{
    struct graphics_device_table* device = text_device();
    // When list 0 cannot be selected, no text is submitted this frame.
    if (!device->select_blit_list(0))
        return;
    int32_t submitted = 0;
    // Stops once text_count texts are submitted, so the scan ends at the last used slot rather
    // than at the capacity.
    for (int32_t k = 0; k < text_state.text_capacity && submitted < text_state.text_count; ++k) {
        struct text_record* t = &text_state.texts[k];
        if (!t->in_use)
            continue;
        struct blit_entry* e = device->next_blit_entry();
        e->owner = k;
        e->process_id = 0;
        // A locked text keeps the z stored in its template.
        if (!t->locked)
            t->entry.z = text_global_value(TG_Z);
        e->z = t->entry.z;
        // The entry now holds only slot, z and renderer; draw_text_entry fills in the rest when
        // the list is drawn.
        e->renderer = draw_text_entry;
        device->commit_blit_entry();
        ++submitted;
    }
}
