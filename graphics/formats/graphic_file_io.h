// Reading and writing the module's graphic files (FPG, MAP, PCX, PAL).
//
// Readers know the file's length before they trust a header: every size read
// from a file is checked against what is left of it before anything is
// allocated, and a read that cannot be completed fails instead of leaving
// unread bytes in a buffer. The one exception is an FPG file's last entry,
// which may end early and is read as far as the file goes (its graphic is
// then bounded by the graphic size limit alone). Writers remember whether
// every write went through.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "trv/graphic.h"
#include "trv/host.h"

struct file_reader {
    FILE* stream;
    int64_t size;     // bytes in the file
    int64_t position; // bytes consumed so far
};

// Measures the stream and rewinds it; false when it cannot be measured.
bool reader_start(struct file_reader* r, FILE* stream);
int64_t reader_left(const struct file_reader* r);
// All count bytes into buffer, or false (the reader is then unusable).
bool reader_read(struct file_reader* r, void* buffer, int64_t count);
// Up to count bytes into buffer, as many as the file still holds; returns
// how many were read.
int64_t reader_read_some(struct file_reader* r, void* buffer, int64_t count);
// Passes over count bytes; false for a negative count or one past the end.
bool reader_skip(struct file_reader* r, int64_t count);
// Moves to an absolute offset inside the file.
bool reader_seek(struct file_reader* r, int64_t offset);

static inline uint16_t read_le16(const uint8_t* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}
static inline int32_t read_le32(const uint8_t* p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

struct file_writer {
    FILE* stream;
    bool ok; // every write so far went through
};

void write_bytes(struct file_writer* w, const void* data, int64_t count);
void write_le16(struct file_writer* w, uint32_t value);
void write_le32(struct file_writer* w, uint32_t value);
void write_zeros(struct file_writer* w, int64_t count);
// Text in a field of field_size bytes: at most field_size - 1 characters,
// then zeros to the end of the field.
void write_text_field(struct file_writer* w, const char* text, int32_t field_size);
// The palette block of the 8-bit variants: the palette (null: zeros) in
// 6-bit components, then the color ranges.
void write_palette_block(struct file_writer* w, const uint8_t* palette);
// Closes the stream; true when every write and the close went through.
bool writer_finish(struct file_writer* w);

// The 8-byte header of FPG and MAP files: a three-letter tag, 0x1A 0x0D, the
// variant, 0x00 and a byte nobody reads.
#define GRAPHIC_HEADER_BYTES 8
#define PALETTE_BLOCK_BYTES 768
#define COLOR_RANGE_BYTES 576

struct graphic_variant {
    int32_t depth;            // 8, 16 or 32
    int32_t description_size; // text field sizes in the entries
    int32_t filename_size;
};

// The variant of a header with this tag; false when bytes 0..6 do not match
// or the variant is unknown.
bool match_graphic_header(const uint8_t* header, const char* tag, struct graphic_variant* out);
// Writes the header of the variant that holds graphics of this depth (the
// classic 8-bit variant is never written).
void write_graphic_header(struct file_writer* w, const char* tag, int32_t depth);

// Control points in FPG and MAP files: their count sits in bits 0..11 of the
// entry's flags, beside the alpha-channel bit; each point is an int16 pair.
#define GRAPHIC_FILE_MAX_POINTS 0xFFF
#define GRAPHIC_FILE_ALPHA_FLAG 0x1000

// A graphic stored in an FPG entry or a MAP file, after its fixed fields:
// the flags' points, then width x height pixels of depth as stored. It is
// made ready for the screen (remapped when remap is set, converted up with
// palette, see ready_for_screen). Point coordinates land in the low 16 bits
// of x and y, so a stored -1 reads 65535, which the module takes as
// undefined. 0 and *out, or the error to report: 100 when no graphic of that
// size can be made or memory runs out, bad_file when the file is too short.
// With cut_short_ok a file that ends inside the points or pixels is no
// error: they are read as far as the file goes and the rest stay 0.
struct file_graphic_shape {
    int32_t width, height, depth, flags;
};
int32_t read_file_graphic(struct file_reader* r, const struct file_graphic_shape* shape, int32_t bad_file,
                          bool cut_short_ok, bool remap, const uint8_t* palette, struct graphic** out);
// The number of points a file can carry of g's, and their writing.
int32_t saved_point_count(const struct graphic* g);
void write_control_points(struct file_writer* w, const struct graphic* g, int32_t count);

// A script's file name; null when the value is not a readable string.
const char* script_file_name(struct host_context* hc, int32_t value);

// Palette checksum on 6-bit components: s = 8 * (s + r) + 4 * g + 2 * b over
// the 256 colors, modulo 2^32.
uint32_t palette_checksum6(const uint8_t* palette);
