// Reading FLI and FLC animations: the 128-byte header, frame chunks from an
// open stream, and the sub-chunk decoders that draw a frame into an 8-bit
// canvas and change the palette.
//
// Nothing here knows the graphics module: the canvas is plain memory and the
// palette is reached through two functions, so the same code serves the
// module and the decoder's fuzz target.
//
// Damaged files are handled in two ways. Structural damage (a chunk larger
// than the rest of the file, a sub-chunk shorter than its own header or
// reaching past its frame, an unknown sub-chunk type) fails the frame, and
// the module closes the animation. Content that runs past its chunk's data,
// the canvas or the palette is clipped: the decoder draws what lies inside
// and stops reading where the data ends.
#pragma once

#include <stdint.h>
#include <stdio.h>

#define FLI_HEADER_BYTES 128
#define FLI_CHUNK_HEADER_BYTES 16
#define FLI_SUBCHUNK_HEADER_BYTES 6
#define FLI_INITIAL_BUFFER 8192
#define FLI_PALETTE_BYTES 768

enum {
    FLI_MAGIC = 0xAF11,
    FLC_MAGIC = 0xAF12,
    FLI_FRAME_CHUNK = 0xF1FA,
    FLI_PREFIX_CHUNK = 0xF100,
};

// Sub-chunk types.
enum {
    FLI_COLOR256 = 4,
    FLI_SS2 = 7,
    FLI_COLOR64 = 11,
    FLI_LC = 12,
    FLI_BLACK = 13,
    FLI_BRUN = 15,
    FLI_COPY = 16,
    FLI_PSTAMP = 18,
};

// Where frames are drawn: pitch bytes between rows.
struct flic_canvas {
    uint8_t* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
};

// The active palette, 768 bytes of components 0..255. Each returns 1 when
// done, 0 when not.
struct flic_palette_access {
    int32_t (*get)(uint8_t* out);
    int32_t (*set)(const uint8_t* palette);
};

// What decoding a sub-chunk or a frame came to.
enum flic_result {
    FLIC_OK = 0,
    FLIC_PALETTE_FAILED = 1, // the palette could not be read; the animation stays open
    FLIC_DAMAGED = 2,        // structural damage or an unknown type; the animation closes
};

struct fli_player {
    uint8_t header[FLI_HEADER_BYTES];
    uint8_t* buffer;         // the current chunk, its 16-byte header first
    int32_t capacity;        // bytes allocated for buffer
    const uint8_t* subchunk; // the sub-chunk being decoded
    int32_t frame_counter;   // frames read since the start or the last rewind
    int32_t end_flag;        // 1 after the read that rewound
    FILE* file;
    int64_t file_length; // bytes, to refuse chunks the file cannot hold
    int32_t first_frame; // file offset of the first frame
};

uint16_t fli_read_u16(const uint8_t* p);
uint32_t fli_read_u32(const uint8_t* p);

static inline int32_t fli_frame_count(const struct fli_player* p)
{
    return fli_read_u16(p->header + 6);
}
static inline int32_t fli_width(const struct fli_player* p)
{
    return fli_read_u16(p->header + 8);
}
static inline int32_t fli_height(const struct fli_player* p)
{
    return fli_read_u16(p->header + 10);
}

// Reads and checks the header of the stream (left open and kept in the
// player either way) and allocates the chunk buffer. 1 when the player is
// ready; 0 for a short header, a bad magic or no memory.
int32_t fli_open_stream(struct fli_player* player, FILE* stream);

// Frees the chunk buffer and closes the stream; the player record stays.
void fli_release(struct fli_player* player);

// Back to the first frame: counter and end flag 0.
void fli_rewind(struct fli_player* player);

// Reads the next frame and decodes it into canvas; past the last frame,
// rewinds and sets the end flag instead. FLIC_DAMAGED also for a short read.
enum flic_result fli_read_frame(struct fli_player* player, const struct flic_canvas* canvas,
                                const struct flic_palette_access* palette);

// Decodes every sub-chunk of a frame chunk of frame_size bytes (its 16-byte
// header included), stopping at the first that fails.
enum flic_result fli_decode_frame(const uint8_t* frame, uint32_t frame_size, const struct flic_canvas* canvas,
                                  const struct flic_palette_access* palette, const uint8_t** current);

// One sub-chunk's data (after its 6-byte header).
enum flic_result fli_decode_chunk(int32_t type, const uint8_t* data, uint32_t size, const struct flic_canvas* canvas,
                                  const struct flic_palette_access* palette);
