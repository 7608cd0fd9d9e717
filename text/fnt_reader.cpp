// The FNT reader: a 5452-byte header (magic, a 6-bit palette, 256 glyph
// headers) and each glyph's 8-bit pixels at the offset its header gives.
// Every header is checked against the file before anything is allocated, so
// a damaged file is refused instead of writing past the font map; a file cut
// inside its glyph pixels loads with the missing pixels 0.
#include <string.h>

#include "file_layer.h"
#include "text_fonts.h"
#include "trv/script_errors.h"

namespace {

constexpr int32_t FNT_HEADER_BYTES = 5452;
constexpr int32_t FNT_PALETTE_AT = 8;
constexpr int32_t FNT_GLYPHS_AT = 1356;
constexpr int64_t FNT_MAP_MAX = 32768;
constexpr char FNT_MAGIC[] = "fnt\x1a\x0d\x0a"; // and its NUL: seven bytes

struct glyph_header {
    int32_t width, height, top, offset;
};

int32_t read_le32(const uint8_t* p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

int64_t stream_length(FILE* stream)
{
    if (fseek(stream, 0, SEEK_END) != 0)
        return -1;
    long length = ftell(stream);
    return length < 0 ? -1 : (int64_t)length;
}

// Checks every glyph header and works out the map's size. false for a
// negative field or glyph pixels that start past the end of the file. Pixels
// cut short by the end of the file are read as far as they go: the rest of
// the map stays 0.
bool check_glyphs(const glyph_header* glyphs, int64_t file_length, int64_t* map_width, int64_t* map_height,
                  int32_t* glyph_count)
{
    *map_width = 0;
    *map_height = 0;
    *glyph_count = 0;
    for (int i = 0; i < 256; ++i) {
        const glyph_header& g = glyphs[i];
        if (g.width < 0 || g.height < 0 || g.top < 0 || g.offset < 0)
            return false;
        const int64_t first_byte = (int64_t)g.width * g.height > 0 ? 1 : 0;
        if (g.offset != 0 && (int64_t)g.offset + first_byte > file_length)
            return false;
        if (g.width != 0) {
            *map_width += g.width;
            *glyph_count += 1;
        }
        if (g.height != 0 && (int64_t)g.top + g.height > *map_height)
            *map_height = (int64_t)g.top + g.height;
    }
    return true;
}

// Pixel v of an 8-bit map becomes the color of palette entry v at the
// deeper depth; black (as entry 0 normally is) becomes 0, the key.
struct graphic* convert_map(struct graphic* map, const uint8_t* palette, int32_t depth)
{
    struct graphic* deep = text_device()->new_graphic(map->width, map->height, depth);
    if (deep == nullptr)
        return nullptr;
    uint32_t colors[256];
    for (int v = 0; v < 256; ++v) {
        uint32_t r = (uint8_t)(palette[v * 3] << 2), g = (uint8_t)(palette[v * 3 + 1] << 2),
                 b = (uint8_t)(palette[v * 3 + 2] << 2);
        colors[v] = depth == 16 ? ((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3) : (r << 16) | (g << 8) | b;
    }
    const uint8_t* from = (const uint8_t*)map->pixels;
    for (int32_t k = 0; k < map->pixel_count; ++k) {
        if (depth == 16)
            ((uint16_t*)deep->pixels)[k] = (uint16_t)colors[from[k]];
        else
            ((uint32_t*)deep->pixels)[k] = colors[from[k]];
    }
    return deep;
}

} // namespace

int32_t read_fnt(FILE* stream, struct font_record* slot, const char* name)
{
    struct graphics_device_table* device = text_device();
    static uint8_t header[FNT_HEADER_BYTES];
    memset(header, 0, sizeof header);
    read_file(header, 1, FNT_HEADER_BYTES, stream); // what a short file lacks stays zero
    if (memcmp(header, FNT_MAGIC, sizeof FNT_MAGIC) != 0)
        return ERR_BAD_FNT;

    glyph_header glyphs[256];
    for (int i = 0; i < 256; ++i) {
        const uint8_t* p = header + FNT_GLYPHS_AT + 16 * i;
        glyphs[i] = {read_le32(p), read_le32(p + 4), read_le32(p + 8), read_le32(p + 12)};
    }
    int64_t map_width, map_height;
    int32_t glyph_count;
    if (!check_glyphs(glyphs, stream_length(stream), &map_width, &map_height, &glyph_count))
        return ERR_BAD_FNT;

    const int32_t depth = screen_depth_now();
    const uint8_t* palette = header + FNT_PALETTE_AT;
    // The first byte of palette_flags says the palette is forced: files in
    // another palette are then remapped to it, as the other loaders do.
    bool remap = depth == 8 && device->palette_flags && device->palette_flags[0] && device->build_remap_table(palette);

    // A map beyond the graphic size limit is one the graphics module cannot
    // make: the same failure as running out of memory. The sums are checked
    // here since they need not fit the size arguments.
    if (map_width > FNT_MAP_MAX || map_height > FNT_MAP_MAX)
        return ERR_NO_MEMORY;
    struct graphic* map = device->new_graphic((int32_t)map_width, (int32_t)map_height, 8);
    if (map == nullptr)
        return ERR_NO_MEMORY;

    struct font_record font;
    memset(&font, 0, sizeof font);
    if (name && strlen(name) < FONT_NAME_SIZE)
        strcpy(font.name, name);
    font.space_width = glyphs[32].width == 0 && glyph_count > 0 ? (int32_t)(map_width / glyph_count) >> 1 : 0;
    font.map_width = (int32_t)map_width;
    font.height = (int32_t)map_height;
    font.depth = depth;
    for (int i = 0; i < 256; ++i)
        font.glyphs[i] = {-1, -1, 0, 0};

    int32_t pen = 0;
    uint8_t* pixels = (uint8_t*)map->pixels;
    for (int i = 0; i < 256; ++i) {
        const glyph_header& g = glyphs[i];
        if (g.offset == 0)
            continue;
        seek_file(stream, g.offset, SEEK_SET);
        for (int32_t r = g.top; r < g.top + g.height; ++r)
            read_file(pixels + (size_t)r * map->pitch + pen, 1, g.width, stream);
        font.glyphs[i] = {pen, 0, g.width, g.top + g.height};
        pen += g.width;
    }
    if (remap)
        device->remap_graphic(map);

    if (depth > 8) {
        struct graphic* deep = convert_map(map, palette, depth);
        device->free_graphic(map);
        if (deep == nullptr)
            return ERR_NO_MEMORY;
        map = deep;
    }
    font.map = map;
    font.in_use = 1;
    *slot = font;
    return 0;
}
