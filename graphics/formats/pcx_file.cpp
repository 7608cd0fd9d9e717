#include "graphics/formats/pcx_file.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/resources/collections.h"
#include "file_layer.h"
#include "graphics/formats/file_palettes.h"
#include "graphics/color/graphic_conversion.h"
#include "graphics/formats/graphic_file_io.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/formats/single_graphic_load.h"
#include "graphics/resources/single_graphics.h"
#include "trv/script_errors.h"

#define PCX_HEADER_BYTES 128
#define PCX_PALETTE_MARK 0x0C
#define PCX_TAIL_BYTES (1 + PALETTE_BYTES) // the mark and the palette
#define PCX_RUN_CODE 192                   // a byte from here on starts a run
#define PCX_MAX_RUN 63
#define PCX_NAME_KEPT 256 // characters of the file name a slot keeps
// Larger files are not read into memory: no picture a graphic can hold needs
// more than two bytes a pixel.
#define PCX_MAX_FILE_BYTES ((int64_t)1 << 30)

// Header fields used here.
struct pcx_header {
    int32_t width, height, bytes_per_line;
};

// 0, or 144 for a header this loader does not read.
static int32_t check_header(const uint8_t* file, int64_t size, struct pcx_header* h)
{
    if (size < PCX_HEADER_BYTES || file[2] != 1 || file[3] != 8 || file[65] != 1)
        return ERR_BAD_MAP;
    int32_t xmin = (int16_t)read_le16(file + 4), ymin = (int16_t)read_le16(file + 6);
    int32_t xmax = (int16_t)read_le16(file + 8), ymax = (int16_t)read_le16(file + 10);
    if (xmax < xmin || ymax < ymin)
        return ERR_BAD_MAP;
    h->width = xmax - xmin + 1;
    h->height = ymax - ymin + 1;
    h->bytes_per_line = read_le16(file + 66);
    // Lines narrower than the picture, or no room for the palette.
    if (h->bytes_per_line < h->width || size < PCX_HEADER_BYTES + PCX_TAIL_BYTES)
        return ERR_BAD_MAP;
    // Two bytes give at most a run of 63: data that cannot come near the
    // picture's size is a truncated file, refused before the picture is made.
    int64_t data = size - PCX_HEADER_BYTES - PCX_TAIL_BYTES;
    if ((int64_t)h->height * h->bytes_per_line > PCX_MAX_RUN * (data / 2 + 1))
        return ERR_BAD_MAP;
    return 0;
}

// Decodes the picture through a buffer of one encoded line: runs may carry
// from one line into the next, and each line's first width bytes are kept.
// Decoding stops after the last line or at the end of the data; a line the
// data ends in keeps what was decoded of it, and pixels the data does not
// reach stay 0.
static bool decode_pixels(const uint8_t* data, const uint8_t* end, const struct pcx_header* h, uint8_t* pixels)
{
    uint8_t* line = (uint8_t*)malloc((size_t)h->bytes_per_line);
    if (!line)
        return false;
    int32_t row = 0, column = 0;
    while (row < h->height && data < end) {
        uint8_t value = *data++;
        int32_t count = 1;
        if (value >= PCX_RUN_CODE) {
            if (data == end)
                break;
            count = value & PCX_MAX_RUN;
            value = *data++;
        }
        for (; count > 0 && row < h->height; --count) {
            line[column++] = value;
            if (column == h->bytes_per_line) {
                memcpy(pixels + (size_t)row * (size_t)h->width, line, (size_t)h->width);
                row++;
                column = 0;
            }
        }
    }
    if (row < h->height && column > 0)
        memcpy(pixels + (size_t)row * (size_t)h->width, line, (size_t)(column < h->width ? column : h->width));
    free(line);
    return true;
}

// The whole file in memory: null (and *error) when it cannot be read.
static uint8_t* read_whole_file(FILE* stream, int64_t* size, int32_t* error)
{
    struct file_reader r;
    *error = ERR_MAP_OPEN;
    if (!reader_start(&r, stream))
        return nullptr;
    *error = ERR_NO_MEMORY;
    if (r.size > PCX_MAX_FILE_BYTES)
        return nullptr;
    uint8_t* file = (uint8_t*)malloc(r.size > 0 ? (size_t)r.size : 1);
    if (!file)
        return nullptr;
    if (!reader_read(&r, file, r.size)) {
        free(file);
        *error = ERR_BAD_MAP;
        return nullptr;
    }
    *size = r.size;
    return file;
}

int32_t pcx_load_stream(FILE* stream, int32_t code, const char* filename)
{
    int64_t size = 0;
    int32_t error;
    uint8_t* file = read_whole_file(stream, &size, &error);
    if (!file)
        return error;
    struct pcx_header h;
    struct graphic* g = nullptr;
    if ((error = check_header(file, size, &h)) == 0) {
        uint8_t palette[PALETTE_BYTES];
        bool remap = take_file_palette(file + size - PALETTE_BYTES, false, palette);
        g = new_graphic(h.width, h.height, 8);
        if (!g || !decode_pixels(file + PCX_HEADER_BYTES, file + size - PCX_TAIL_BYTES, &h, (uint8_t*)g->pixels)) {
            free_graphic(g);
            g = nullptr;
            error = ERR_NO_MEMORY;
        } else if (!(g = ready_for_screen(g, remap, palette))) {
            error = ERR_NO_MEMORY;
        }
    }
    free(file);
    if (error)
        return error;
    char name[PCX_NAME_KEPT + 1] = {};
    if (filename)
        strncpy(name, filename, PCX_NAME_KEPT);
    store_single_graphic(code, g, FPG0_PCX, 1, "", name);
    return 0;
}

void script_load_pcx(struct host_context* hc)
{
    script_load_single(hc, "LOAD_PCX", pcx_load_stream);
}

int64_t pcx_encode(const uint8_t* pixels, int32_t width, int32_t height, uint8_t* out)
{
    int64_t n = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + (size_t)y * (size_t)width;
        for (int32_t x = 0; x < width;) {
            uint8_t value = row[x];
            int32_t run = 1;
            while (x + run < width && run < PCX_MAX_RUN && row[x + run] == value)
                run++;
            if (run > 1)
                out[n++] = (uint8_t)(PCX_RUN_CODE + run);
            else if (value >= 64)
                out[n++] = PCX_RUN_CODE + 1;
            out[n++] = value;
            x += run;
        }
    }
    return n;
}

static void write_pcx_header(struct file_writer* w, int32_t width, int32_t height)
{
    uint8_t header[PCX_HEADER_BYTES] = {10, 5, 1, 8};
    const uint16_t fields[][2] = {
        {8, (uint16_t)(width - 1)}, {10, (uint16_t)(height - 1)}, {12, (uint16_t)width},
        {14, (uint16_t)height},     {66, (uint16_t)width},        {68, 1},
        {70, (uint16_t)width},      {72, (uint16_t)height},
    };
    for (const auto& f : fields) {
        header[f[0]] = (uint8_t)f[1];
        header[f[0] + 1] = (uint8_t)(f[1] >> 8);
    }
    header[65] = 1;
    write_bytes(w, header, sizeof header);
}

void script_save_pcx(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t name_value = args[2];
    if (screen_depth() != 8)
        return script_push(hc, MIN_INT);
    struct graphic_slot* slot = checked_script_slot(hc, "SAVE_PCX", args[0], args[1]);
    if (!slot)
        return;
    const struct graphic* g = slot->graphic;
    // Only 8-bit pictures can be written; one kept from before a change of
    // depth is not.
    if (g->depth != 8 || !g->pixels)
        return script_push(hc, MIN_INT);
    int64_t capacity = (int64_t)g->width * g->height * 2;
    uint8_t* encoded = (uint64_t)capacity <= (uint64_t)SIZE_MAX ? (uint8_t*)malloc((size_t)capacity) : nullptr;
    if (!encoded)
        return script_fail_file(hc, ERR_NO_MEMORY, "SAVE_PCX", 3, script_file_name(hc, name_value));
    const char* name = script_file_name(hc, name_value);
    struct file_writer w = {name ? open_file(name, 2, 1) : nullptr, true};
    if (!w.stream) {
        free(encoded);
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_PCX", 3, script_file_name(hc, name_value));
    }
    int64_t length = pcx_encode((const uint8_t*)g->pixels, g->width, g->height, encoded);
    write_pcx_header(&w, g->width, g->height);
    write_bytes(&w, encoded, length);
    free(encoded);
    uint8_t mark = PCX_PALETTE_MARK;
    write_bytes(&w, &mark, 1);
    if (active_palette)
        write_bytes(&w, active_palette, PALETTE_BYTES);
    else
        write_zeros(&w, PALETTE_BYTES);
    if (!writer_finish(&w))
        return script_fail_file(hc, ERR_FILE_CREATE, "SAVE_PCX", 3, script_file_name(hc, name_value));
    script_push(hc, 1);
}

void script_unload_pcx(struct host_context* hc)
{
    script_push(hc, unload_single_graphics(script_pop(hc), FPG0_PCX));
}
