/*
 * Byte-level file access for the graphic formats. The reader never moves past the file size it
 * measured at the start, and the writer's ok flag stays false after any failed write. It also
 * encodes headers and palette blocks. read_file_graphic checks a graphic's shape, allocates the
 * graphic, reads its control points and pixels and converts it for the screen.
 */
#include "graphics/formats/graphic_file_io.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/color/graphic_conversion.h"
#include "graphics/core/graphic_object.h"
#include "script_memory.h"

bool reader_start(struct file_reader* r, FILE* stream)
{
    r->stream = stream;
    r->size = 0;
    r->position = 0;
    // The size is taken once by seeking to the end; every later read and skip is checked against
    // it.
    if (!stream || fseeko(stream, 0, SEEK_END) != 0)
        return false;
    off_t size = ftello(stream);
    if (size < 0 || fseeko(stream, 0, SEEK_SET) != 0)
        return false;
    r->size = (int64_t)size;
    return true;
}

int64_t reader_left(const struct file_reader* r)
{
    return r->size - r->position;
}

int64_t reader_read_some(struct file_reader* r, void* buffer, int64_t count)
{
    int64_t left = reader_left(r);
    if (count > left)
        count = left;
    if (count <= 0)
        return 0;
    size_t got = fread(buffer, 1, (size_t)count, r->stream);
    r->position += (int64_t)got;
    if ((int64_t)got != count)
        r->position = r->size; // the file changed under us: nothing more is trusted
    return (int64_t)got;
}

bool reader_read(struct file_reader* r, void* buffer, int64_t count)
{
    // All or nothing: a count past what is left fails before reading and leaves the position
    // unchanged.
    if (count < 0 || count > reader_left(r))
        return false;
    return reader_read_some(r, buffer, count) == count;
}

bool reader_seek(struct file_reader* r, int64_t offset)
{
    if (offset < 0 || offset > r->size || fseeko(r->stream, (off_t)offset, SEEK_SET) != 0)
        return false;
    r->position = offset;
    return true;
}

bool reader_skip(struct file_reader* r, int64_t count)
{
    if (count < 0 || count > reader_left(r))
        return false;
    return reader_seek(r, r->position + count);
}

void write_bytes(struct file_writer* w, const void* data, int64_t count)
{
    // Once ok is false every further write is dropped, so callers check only at writer_finish.
    if (!w->ok || count <= 0)
        return;
    if (fwrite(data, 1, (size_t)count, w->stream) != (size_t)count)
        w->ok = false;
}

void write_le16(struct file_writer* w, uint32_t value)
{
    // Little-endian: 0x1234 is written as 0x34, 0x12.
    uint8_t b[2] = {(uint8_t)value, (uint8_t)(value >> 8)};
    write_bytes(w, b, 2);
}

void write_le32(struct file_writer* w, uint32_t value)
{
    uint8_t b[4] = {(uint8_t)value, (uint8_t)(value >> 8), (uint8_t)(value >> 16), (uint8_t)(value >> 24)};
    write_bytes(w, b, 4);
}

void write_zeros(struct file_writer* w, int64_t count)
{
    static const uint8_t zeros[256] = {};
    while (count > 0) {
        // Zeros go out in chunks of at most 256 bytes; 600 becomes 256, 256 and 88.
        int64_t n = count < (int64_t)sizeof zeros ? count : (int64_t)sizeof zeros;
        write_bytes(w, zeros, n);
        count -= n;
    }
}

void write_text_field(struct file_writer* w, const char* text, int32_t field_size)
{
    // At most field_size - 1 characters are written, so the field always ends in a zero. A
    // 40-character text in a 32-byte field writes 31 characters and 1 zero.
    size_t length = strnlen(text, (size_t)field_size - 1);
    write_bytes(w, text, (int64_t)length);
    write_zeros(w, field_size - (int64_t)length);
}

static void write_palette6(struct file_writer* w, const uint8_t* palette)
{
    uint8_t six_bit[PALETTE_BLOCK_BYTES];
    for (int32_t i = 0; i < PALETTE_BLOCK_BYTES; ++i)
        six_bit[i] = (uint8_t)(palette[i] / 4);
    write_bytes(w, six_bit, sizeof six_bit);
}

static void write_color_ranges(struct file_writer* w)
{
    uint8_t block[COLOR_RANGE_BYTES];
    for (int32_t record = 0; record < 16; ++record) {
        // Sixteen records of 36 bytes each: the value 16, three zeros, then 32 copies of 16 times
        // the record number (48 for record 3).
        uint8_t* r = &block[record * 36];
        r[0] = 16;
        r[1] = r[2] = r[3] = 0;
        memset(r + 4, 16 * record, 32);
    }
    write_bytes(w, block, sizeof block);
}

void write_palette_block(struct file_writer* w, const uint8_t* palette)
{
    if (palette)
        write_palette6(w, palette);
    else
        write_zeros(w, PALETTE_BLOCK_BYTES);
    write_color_ranges(w);
}

bool writer_finish(struct file_writer* w)
{
    if (!w->stream)
        return false;
    // The stream is closed and cleared even after failed writes; success needs every write and the
    // close to have succeeded.
    bool closed = fclose(w->stream) == 0;
    w->stream = nullptr;
    return w->ok && closed;
}

namespace {

struct variant_row {
    uint8_t code;
    struct graphic_variant variant;
};

// Each row gives a variant code, its depth and its two text-field sizes.
const variant_row variants[] = {
    // clang-format off
    {0x0A, {8, 32, 12}},     // the classic 8-bit variant with short texts
    {0x08, {8, 256, 260}},
    {0x16, {16, 256, 260}},
    {0x32, {32, 256, 260}},
    // clang-format on
};

} // namespace

bool match_graphic_header(const uint8_t* header, const char* tag, struct graphic_variant* out)
{
    // The header is three tag bytes, then 0x1A, 0x0D, the variant code and a zero; the eighth byte
    // is not checked.
    if (memcmp(header, tag, 3) != 0 || header[3] != 0x1A || header[4] != 0x0D || header[6] != 0)
        return false;
    for (const variant_row& row : variants) {
        if (row.code == header[5]) {
            *out = row.variant;
            return true;
        }
    }
    return false;
}

void write_graphic_header(struct file_writer* w, const char* tag, int32_t depth)
{
    // Saving never produces the classic 0x0A variant; any depth other than 16 or 32 is written as
    // 0x08.
    uint8_t variant = depth == 32 ? 0x32 : depth == 16 ? 0x16 : 0x08;
    uint8_t header[GRAPHIC_HEADER_BYTES] = {
        (uint8_t)tag[0], (uint8_t)tag[1], (uint8_t)tag[2], 0x1A, 0x0D, variant, 0, 0};
    write_bytes(w, header, sizeof header);
}

const char* script_file_name(struct host_context* hc, int32_t value)
{
    char unused[2];
    return script_string(hc, value, 0, unused);
}

uint32_t palette_checksum6(const uint8_t* palette)
{
    uint32_t s = 0;
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t* c = &palette[i * 3];
        // The sum depends on color order and wraps modulo 2^32. A first color (1,2,3) gives 8*1 +
        // 8 + 6 = 22, and a black second color then makes it 176.
        s = 8u * (s + c[0]) + 4u * c[1] + 2u * c[2];
    }
    return s;
}

// count bytes into buffer; with cut_short_ok, as many as the file still
// holds (the rest of buffer is left as it was).
static bool read_body_bytes(struct file_reader* r, void* buffer, int64_t count, bool cut_short_ok)
{
    if (cut_short_ok) {
        // With cut_short_ok the call succeeds however much is read.
        reader_read_some(r, buffer, count);
        return true;
    }
    return reader_read(r, buffer, count);
}

// Points, then pixels. 0, 100 for no memory, or bad_file.
static int32_t read_graphic_body(struct file_reader* r, struct graphic* g, int32_t point_count, int32_t bad_file,
                                 bool cut_short_ok)
{
    if (point_count > 0) {
        struct graphic_point* points = (struct graphic_point*)calloc((size_t)point_count, sizeof *points);
        uint8_t* raw = (uint8_t*)calloc((size_t)point_count, 4);
        // Both buffers must be allocated before any bytes are read. raw is freed on every path;
        // points is freed only when it is not kept.
        int32_t error = !points || !raw                                                    ? 100
                        : !read_body_bytes(r, raw, (int64_t)point_count * 4, cut_short_ok) ? bad_file
                                                                                           : 0;
        if (error == 0) {
            for (int32_t i = 0; i < point_count; ++i) {
                points[i].x = read_le16(raw + 4 * i);
                points[i].y = read_le16(raw + 4 * i + 2);
            }
            // Any previous points of g are released and replaced.
            free(g->points);
            g->points = points;
            g->point_count = point_count;
        } else {
            free(points);
        }
        free(raw);
        if (error)
            return error;
    }
    // A new graphic's pixels start at 0, so a cut-short body keeps 0 where
    // the file ends.
    return read_body_bytes(r, g->pixels, g->byte_size, cut_short_ok) ? 0 : bad_file;
}

int32_t read_file_graphic(struct file_reader* r, const struct file_graphic_shape* shape, int32_t bad_file,
                          bool cut_short_ok, bool remap, const uint8_t* palette, struct graphic** out)
{
    int32_t width = shape->width, height = shape->height;
    // A side outside 1..GRAPHIC_MAX_SIDE is reported as 100, not as a bad file.
    if (width < 1 || width > GRAPHIC_MAX_SIDE || height < 1 || height > GRAPHIC_MAX_SIDE)
        return 100;
    int32_t point_count = shape->flags & GRAPHIC_FILE_MAX_POINTS;
    // This check runs before allocating: 10 points and 64 x 32 pixels at 8 bits need 40 + 2048 =
    // 2088 bytes left.
    if (!cut_short_ok && 4 * (int64_t)point_count + (int64_t)width * height * (shape->depth / 8) > reader_left(r))
        return bad_file;
    struct graphic* g = new_graphic(width, height, shape->depth);
    if (!g)
        return 100;
    g->alpha_channel = (shape->flags & GRAPHIC_FILE_ALPHA_FLAG) ? 1 : 0;
    int32_t error = read_graphic_body(r, g, point_count, bad_file, cut_short_ok);
    if (error) {
        free_graphic(g);
        return error;
    }
    *out = ready_for_screen(g, remap, palette);
    return *out ? 0 : 100;
}

int32_t saved_point_count(const struct graphic* g)
{
    // The count is clamped to 0..GRAPHIC_FILE_MAX_POINTS so it fits the flag field; write_entry
    // writes exactly this many points.
    if (g->point_count < 0)
        return 0;
    return g->point_count > GRAPHIC_FILE_MAX_POINTS ? GRAPHIC_FILE_MAX_POINTS : g->point_count;
}

void write_control_points(struct file_writer* w, const struct graphic* g, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // Each coordinate keeps only its low 16 bits.
        write_le16(w, (uint32_t)g->points[i].x);
        write_le16(w, (uint32_t)g->points[i].y);
    }
}
