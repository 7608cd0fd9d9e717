// The module's four hooks: init (lists, system font, text globals), frame
// (system font colors, submission), mode changed (a new depth rebuilds the
// system font) and exit (frees everything the module made).
#include <stdlib.h>
#include <string.h>

#include "text_fonts.h"
#include "text_hooks.h"
#include "text_list.h"
#include "text_render.h"

namespace {

// Same order as the text globals registered by MainLibraryExports; the offset of name k is stored
// in global_offsets[k].
const char* const text_global_names[TEXT_GLOBAL_COUNT] = {
    "text_z",      "text_angle",  "text_size_x",  "text_size_y",      "text_flags",
    "text_region", "text_fxmode", "text_fxcolor", "text_fxintensity", "text_alpha",
};

} // namespace

void text_init(struct host_context* hc)
{
    // Zeroing first makes a repeated init start from empty lists and counters.
    memset(&text_state, 0, sizeof text_state);
    text_state.hc = hc;
    text_state.depth = screen_depth_now();
    text_state.write_behaviour = WRITE_NEW;
    // Without the graphics module there is nothing to draw with: the lists
    // stay missing and every function answers as for a bad font or text.
    if (hc->graphics == nullptr)
        return;
    text_state.fonts = (struct font_record*)calloc(FONT_LIST_START, sizeof(struct font_record));
    if (text_state.fonts == nullptr) {
        // On failure the system font is not built and text_ready stays false, so frame and
        // mode-change hooks do nothing.
        hc->fatal_error(2, "TEXT 2D: Error to Create FNT list");
        return;
    }
    text_state.font_capacity = FONT_LIST_START;
    text_state.texts = (struct text_record*)calloc(TEXT_LIST_START, sizeof(struct text_record));
    if (text_state.texts == nullptr) {
        hc->fatal_error(2, "TEXT 2D: Error to Create TEXT2D list");
        return;
    }
    text_state.text_capacity = TEXT_LIST_START;
    build_system_font();
    for (int k = 0; k < TEXT_GLOBAL_COUNT; ++k) {
        int32_t offset = hc->find_variable(VARIABLE_GLOBAL, text_global_names[k]);
        // A global the host cannot find is stored as offset 0.
        text_state.global_offsets[k] = offset > 0 ? offset : 0;
    }
    // This runs again in text_mode_changed whenever the depth changes.
    select_glyph_copy();
}

static bool text_ready(void)
{
    return text_state.hc && text_state.fonts && text_state.texts && text_device();
}

void text_frame(void)
{
    if (!text_ready())
        return;
    struct graphics_device_table* device = text_device();
    // Only 8-bit screens follow the palette, and the flag pointer may be null.
    if (screen_depth_now() == 8 && device->palette_changed && *device->palette_changed)
        recolor_system_font();
    struct host_services* services = text_state.hc->services;
    // Nothing is submitted when there are no texts or the host asks to skip drawing.
    if (text_state.text_count != 0 && !(services && services->skip_drawing))
        submit_texts();
}

void text_mode_changed(void)
{
    if (!text_ready())
        return;
    int32_t depth = screen_depth_now();
    if (depth == text_state.depth)
        return;
    text_state.depth = depth;
    // The old map is freed first because build_system_font overwrites the map pointer without
    // freeing it.
    release_system_font();
    build_system_font();
    select_glyph_copy();
}

void text_exit(void)
{
    struct graphics_device_table* device = text_device();
    if (text_state.texts) {
        for (int32_t k = 0; k < text_state.text_capacity; ++k) {
            struct text_record* t = &text_state.texts[k];
            if (!t->in_use)
                continue;
            // Without a device, graphics are not freed, but text buffers still are.
            if (t->entry.source && device)
                device->free_graphic(t->entry.source);
            free(t->buffer);
        }
        free(text_state.texts);
    }
    if (text_state.fonts) {
        for (int32_t k = 0; k < text_state.font_capacity; ++k)
            if (text_state.fonts[k].map && device)
                device->free_graphic(text_state.fonts[k].map);
        free(text_state.fonts);
    }
    // The state is zeroed so that text_ready is false after exit and later hooks return at once.
    memset(&text_state, 0, sizeof text_state);
}
