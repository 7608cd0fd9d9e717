// Font 0: 256 glyphs of 6 x 8 pixels carried in the module, drawn in a light
// color with a dark one-pixel shadow, so scripts can write before they load
// any font. On 8-bit screens it follows the palette's nearest white and black.
#include <string.h>

#include "text_fonts.h"
#include "text_list.h"
#include "trv/script_errors.h"

namespace {

// Each glyph cell is 6 pixels wide, so glyph i starts at x = 6 * i; glyph 65, for example, starts
// at x = 390.
constexpr int32_t GLYPH_WIDTH = 6;
constexpr int32_t GLYPH_HEIGHT = 8;
// All 256 glyphs sit side by side in one strip of 256 * 6 = 1536 columns and 8 rows.
constexpr int32_t MAP_WIDTH = 256 * GLYPH_WIDTH;

int32_t table_pixel(int32_t x, int32_t y)
{
    // x / 24 picks one of 64 blocks of 192 bytes, each holding four glyphs. For example, x = 30, y
    // = 2 reads block 1, byte 192 + 2 * 24 + 6 = 246.
    return system_font_glyphs[(x / 24) * 192 + y * 24 + x % 24];
}

int32_t pack_color(struct graphics_device_table* device, int32_t depth, int32_t r, int32_t g, int32_t b)
{
    // A device packer takes precedence. Without one, 16 bits use 5-6-5 (255, 255, 255 gives
    // 0xFFFF) and other depths use 0xRRGGBB.
    if (device->pack_rgb)
        return device->pack_rgb(r, g, b);
    return depth == 16 ? ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3) : (r << 16) | (g << 8) | b;
}

void write_pixel(struct graphic* g, int32_t x, int32_t y, int32_t value)
{
    // The pitch counts bytes, so the row address is computed on a byte pointer before it is cast
    // to the pixel size.
    uint8_t* row = (uint8_t*)g->pixels + (size_t)y * g->pitch;
    if (g->depth == 8)
        row[x] = (uint8_t)value;
    else if (g->depth == 16)
        ((uint16_t*)row)[x] = (uint16_t)value;
    else
        ((uint32_t*)row)[x] = (uint32_t)value;
}

// On an 8-bit graphic, light pixels become light and dark ones dark.
void move_colors(struct graphic* g, int32_t old_light, int32_t old_dark, int32_t light, int32_t dark)
{
    if (g == nullptr || g->depth != 8)
        return;
    uint8_t* p = (uint8_t*)g->pixels;
    // Each pixel is tested once, so a pixel just moved to light is not moved again even when light
    // equals old_dark.
    for (int32_t k = 0; k < g->pixel_count; ++k) {
        // Index 0 is the clear color at 8 bits, so transparent pixels keep their value.
        if (p[k] == 0)
            continue;
        if (p[k] == (uint8_t)old_light)
            p[k] = (uint8_t)light;
        else if (p[k] == (uint8_t)old_dark)
            p[k] = (uint8_t)dark;
    }
}

} // namespace

// Fills slot 0: one rectangle per byte value, the strip graphic, and the three colors at the
// current depth. If the graphic cannot be made, it reports and terminates the program instead.
void build_system_font(void)
{
    struct graphics_device_table* device = text_device();
    struct font_record* font = &text_state.fonts[0];
    const int32_t depth = text_state.depth;
    font->space_width = 0;
    for (int32_t i = 0; i < 256; ++i)
        font->glyphs[i] = {GLYPH_WIDTH * i, 0, GLYPH_WIDTH, GLYPH_HEIGHT};
    font->depth = depth;
    font->map_width = MAP_WIDTH;
    font->height = GLYPH_HEIGHT;

    font->map = device->new_graphic(MAP_WIDTH, GLYPH_HEIGHT, depth);
    if (font->map == nullptr) {
        script_report(text_state.hc, ERR_NO_MEMORY, "TRV_win32mod_text2D internal LOAD_SYS_FNT", 0, 0);
        text_state.hc->terminate_program(-1);
        return;
    }
    if (depth == 8) {
        // The pointer to the palette flag may be null. Fixed indices 15 and 1 are used unless the
        // flag exists and is set.
        bool changed = device->palette_changed && *device->palette_changed;
        text_state.system_clear = 0;
        text_state.system_light = changed ? device->find_nearest_color(63, 63, 63) : 15;
        text_state.system_dark = changed ? device->find_nearest_color(0, 0, 0) : 1;
    } else {
        text_state.system_clear = pack_color(device, depth, 0, 0, 0);
        text_state.system_light = pack_color(device, depth, 255, 255, 255);
        // The shadow is (4, 4, 4) rather than black, because black would pack to the same value as
        // clear and the shadow would vanish. At 16 bits it packs to 0x0020.
        text_state.system_dark = pack_color(device, depth, 4, 4, 4);
    }
    const int32_t colors[3] = {text_state.system_clear, text_state.system_light, text_state.system_dark};
    for (int32_t y = 0; y < GLYPH_HEIGHT; ++y)
        for (int32_t x = 0; x < MAP_WIDTH; ++x)
            write_pixel(font->map, x, y, colors[table_pixel(x, y) % 3]);
    font->in_use = 1;
}

// Remaps the font strip and the cached graphic of every used font-0 text when the nearest palette
// white or black has moved.
void recolor_system_font(void)
{
    struct graphics_device_table* device = text_device();
    const int32_t light = device->find_nearest_color(63, 63, 63);
    const int32_t dark = device->find_nearest_color(0, 0, 0);
    if (light == text_state.system_light && dark == text_state.system_dark)
        return; // the flag stays set: the test runs again next frame
    // The old values are kept because move_colors needs both the old and the new pair before the
    // state is updated.
    const int32_t old_light = text_state.system_light, old_dark = text_state.system_dark;
    move_colors(text_state.fonts[0].map, old_light, old_dark, light, dark);
    for (int32_t k = 0; k < text_state.text_capacity; ++k) {
        struct text_record* t = &text_state.texts[k];
        if (t->in_use && t->font == 0)
            move_colors(t->entry.source, old_light, old_dark, light, dark);
    }
    text_state.system_light = light;
    text_state.system_dark = dark;
    // The flag is cleared only after the remap, so the frame hook stops calling this function once
    // the colors match.
    if (device->palette_changed)
        *device->palette_changed = 0;
}

void release_system_font(void)
{
    struct font_record* font = &text_state.fonts[0];
    if (font->map)
        text_device()->free_graphic(font->map);
    // The map pointer is nulled so that a later build or text_exit does not free the same graphic
    // again.
    font->map = nullptr;
    font->in_use = 0;
}
