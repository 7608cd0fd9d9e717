// The sub-chunk decoders. Each reads its data through a cursor that never
// passes the end of the sub-chunk and writes pixels only inside the canvas:
// a pen or a row outside it draws nothing, and data that ends early ends the
// decoding of that sub-chunk where it stands.
#include <string.h>

#include "flic_format.h"

uint16_t fli_read_u16(const uint8_t* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

uint32_t fli_read_u32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

namespace {

struct cursor {
    const uint8_t* at;
    const uint8_t* end;
};

bool take_u8(cursor* c, uint8_t* out)
{
    if (c->end - c->at < 1)
        return false;
    *out = *c->at++;
    return true;
}

bool take_u16(cursor* c, uint16_t* out)
{
    if (c->end - c->at < 2)
        return false;
    *out = fli_read_u16(c->at);
    c->at += 2;
    return true;
}

// The row's first byte when y lies inside the canvas, else null.
uint8_t* canvas_row(const flic_canvas* canvas, int64_t y)
{
    if (y < 0 || y >= canvas->height)
        return nullptr;
    return canvas->pixels + (int64_t)canvas->pitch * y;
}

// Puts n copies of a group of `size` bytes (1 or 2) at pen on a row, the
// pixels outside the row left out; row may be null.
void put_repeated(const flic_canvas* canvas, uint8_t* row, int64_t pen, const uint8_t* group, int32_t size, int32_t n)
{
    if (!row)
        return;
    for (int64_t k = 0; k < (int64_t)n * size; ++k) {
        int64_t x = pen + k;
        if (x >= 0 && x < canvas->width)
            row[x] = group[k % size];
    }
}

// Copies n bytes from the cursor to pen on a row (clipped); false when the
// data holds fewer than n, and then nothing is taken.
bool copy_bytes(cursor* c, const flic_canvas* canvas, uint8_t* row, int64_t pen, int32_t n)
{
    if (c->end - c->at < n)
        return false;
    if (row) {
        for (int32_t k = 0; k < n; ++k) {
            int64_t x = pen + k;
            if (x >= 0 && x < canvas->width)
                row[x] = c->at[k];
        }
    }
    c->at += n;
    return true;
}

// COLOR_256 and COLOR_64: packets of {skip, count (0 = 256), count colors}
// over the active palette. Colors past entry 255 and a packet cut short by
// the end of the data are left out; what was read is still set.
flic_result decode_colors(cursor c, const flic_palette_access* access, int32_t shift)
{
    uint8_t palette[FLI_PALETTE_BYTES];
    if (!access || !access->get || !access->get(palette))
        return FLIC_PALETTE_FAILED;
    uint16_t packets = 0;
    take_u16(&c, &packets);
    int32_t index = 0;
    for (int32_t p = 0; p < packets; ++p) {
        uint8_t skip, count;
        if (!take_u8(&c, &skip) || !take_u8(&c, &count))
            break;
        index += skip;
        int32_t n = count == 0 ? 256 : count;
        bool cut = false;
        for (int32_t k = 0; k < n; ++k, ++index) {
            if (index > 255 || c.end - c.at < 3) {
                cut = true;
                break;
            }
            for (int32_t i = 0; i < 3; ++i)
                palette[index * 3 + i] = (uint8_t)(c.at[i] << shift);
            c.at += 3;
        }
        if (cut)
            break;
    }
    if (access->set)
        access->set(palette);
    return FLIC_OK;
}

// LC: lines from a first line on, each a count of {skip, size} packets: a
// positive size copies, a negative one fills -size pixels with one byte.
void decode_lc(cursor c, const flic_canvas* canvas)
{
    uint16_t first = 0, lines = 0;
    if (!take_u16(&c, &first) || !take_u16(&c, &lines))
        return;
    for (int64_t y = first; y < (int64_t)first + lines && y < canvas->height; ++y) {
        uint8_t* row = canvas_row(canvas, y);
        uint8_t packets;
        if (!take_u8(&c, &packets))
            return;
        int64_t pen = 0;
        for (int32_t p = 0; p < packets; ++p) {
            uint8_t skip, size_byte;
            if (!take_u8(&c, &skip) || !take_u8(&c, &size_byte))
                return;
            pen += skip;
            int32_t size = (int8_t)size_byte;
            if (size > 0) {
                if (!copy_bytes(&c, canvas, row, pen, size))
                    return;
                pen += size;
            } else if (size < 0) {
                uint8_t value;
                if (!take_u8(&c, &value))
                    return;
                put_repeated(canvas, row, pen, &value, 1, -size);
                pen += -size;
            }
        }
    }
}

// SS2: word-packed lines. Opcode words skip rows or set a row's last pixel;
// a packet count word starts a row of {skip, count} packets: a positive
// count copies count words, a negative one repeats one word -count times.
flic_result decode_ss2(cursor c, const flic_canvas* canvas)
{
    uint16_t lines = 0;
    if (!take_u16(&c, &lines))
        return FLIC_OK;
    int64_t y = 0;
    while (lines > 0 && y < canvas->height) {
        uint16_t w;
        if (!take_u16(&c, &w))
            return FLIC_OK;
        switch (w >> 14) {
        case 3: y += -(int64_t)(int16_t)w; continue;
        case 2:
            if (uint8_t* row = canvas_row(canvas, y))
                row[canvas->width - 1] = (uint8_t)w;
            continue;
        case 1: return FLIC_DAMAGED;
        default: break;
        }
        uint8_t* row = canvas_row(canvas, y);
        int64_t pen = 0;
        for (int32_t p = 0; p < w; ++p) {
            uint8_t skip, count_byte;
            if (!take_u8(&c, &skip) || !take_u8(&c, &count_byte))
                return FLIC_OK;
            pen += skip;
            int32_t count = (int8_t)count_byte;
            if (count > 0) {
                if (!copy_bytes(&c, canvas, row, pen, 2 * count))
                    return FLIC_OK;
                pen += 2 * count;
            } else {
                uint8_t word[2];
                if (!take_u8(&c, &word[0]) || !take_u8(&c, &word[1]))
                    return FLIC_OK;
                put_repeated(canvas, row, pen, word, 2, -count);
                pen += 2 * -count;
            }
        }
        ++y;
        --lines;
    }
    return FLIC_OK;
}

// BRUN: every row of the frame, each an unused byte then packets until the
// row is filled: a positive n fills n pixels with one byte, a negative n
// copies -n bytes. A packet reaching past the row is cut at its end.
void decode_brun(cursor c, const flic_canvas* canvas)
{
    for (int32_t y = 0; y < canvas->height; ++y) {
        uint8_t* row = canvas_row(canvas, y);
        uint8_t unused;
        if (!take_u8(&c, &unused))
            return;
        int64_t pen = 0;
        while (pen < canvas->width) {
            uint8_t n_byte;
            if (!take_u8(&c, &n_byte))
                return;
            int32_t n = (int8_t)n_byte;
            if (n > 0) {
                uint8_t value;
                if (!take_u8(&c, &value))
                    return;
                put_repeated(canvas, row, pen, &value, 1, n);
                pen += n;
            } else if (n < 0) {
                if (!copy_bytes(&c, canvas, row, pen, -n))
                    return;
                pen += -n;
            }
        }
    }
}

void fill_black(const flic_canvas* canvas)
{
    for (int32_t y = 0; y < canvas->height; ++y)
        memset(canvas_row(canvas, y), 0, (size_t)canvas->width);
}

// COPY: width x height bytes, row after row; a short chunk fills the rows
// it holds and leaves the rest as they were.
void decode_copy(cursor c, const flic_canvas* canvas)
{
    for (int32_t y = 0; y < canvas->height && c.at < c.end; ++y) {
        int64_t n = c.end - c.at < canvas->width ? c.end - c.at : canvas->width;
        memcpy(canvas_row(canvas, y), c.at, (size_t)n);
        c.at += n;
    }
}

} // namespace

flic_result fli_decode_chunk(int32_t type, const uint8_t* data, uint32_t size, const flic_canvas* canvas,
                             const flic_palette_access* palette)
{
    cursor c = {data, data + size};
    switch (type) {
    case FLI_COLOR256: return decode_colors(c, palette, 0);
    case FLI_COLOR64: return decode_colors(c, palette, 2);
    case FLI_LC: decode_lc(c, canvas); return FLIC_OK;
    case FLI_SS2: return decode_ss2(c, canvas);
    case FLI_BRUN: decode_brun(c, canvas); return FLIC_OK;
    case FLI_BLACK: fill_black(canvas); return FLIC_OK;
    case FLI_COPY: decode_copy(c, canvas); return FLIC_OK;
    case FLI_PSTAMP: return FLIC_OK;
    default: return FLIC_DAMAGED;
    }
}

flic_result fli_decode_frame(const uint8_t* frame, uint32_t frame_size, const flic_canvas* canvas,
                             const flic_palette_access* palette, const uint8_t** current)
{
    const uint16_t count = fli_read_u16(frame + 6);
    uint32_t offset = FLI_CHUNK_HEADER_BYTES;
    flic_result result = FLIC_OK;
    for (int32_t k = 0; k < count && result == FLIC_OK; ++k) {
        if (frame_size - offset < FLI_SUBCHUNK_HEADER_BYTES)
            return FLIC_DAMAGED;
        const uint8_t* chunk = frame + offset;
        const uint32_t size = fli_read_u32(chunk);
        if (size < FLI_SUBCHUNK_HEADER_BYTES || size > frame_size - offset)
            return FLIC_DAMAGED;
        if (current)
            *current = chunk;
        result = fli_decode_chunk(fli_read_u16(chunk + 4), chunk + FLI_SUBCHUNK_HEADER_BYTES,
                                  size - FLI_SUBCHUNK_HEADER_BYTES, canvas, palette);
        offset += size;
    }
    return result;
}
