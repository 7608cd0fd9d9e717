// Reading an animation's header and frame chunks from its stream.
#include <stdlib.h>
#include <string.h>

#include "file_layer.h"
#include "flic_format.h"

namespace {

bool read_exactly(void* buffer, int64_t bytes, FILE* stream)
{
    return bytes == 0 || read_file(buffer, 1, (int32_t)bytes, stream) == bytes;
}

// Bytes from the stream's position to its end.
int64_t bytes_left(const fli_player* player)
{
    int32_t at = tell_file(player->file);
    return at < 0 ? 0 : player->file_length - at;
}

// Grows the chunk buffer to size bytes, keeping what it holds.
bool grow_buffer(fli_player* player, uint32_t size)
{
    uint8_t* grown = (uint8_t*)realloc(player->buffer, size);
    if (!grown)
        return false;
    player->buffer = grown;
    player->capacity = (int32_t)size;
    return true;
}

} // namespace

int32_t fli_open_stream(fli_player* player, FILE* stream)
{
    player->file = stream;
    if (!read_exactly(player->header, FLI_HEADER_BYTES, stream))
        return 0;
    const uint16_t magic = fli_read_u16(player->header + 4);
    if (magic != FLI_MAGIC && magic != FLC_MAGIC)
        return 0;
    const int32_t after_header = tell_file(stream);
    if (seek_file(stream, 0, SEEK_END) != 0)
        return 0;
    player->file_length = tell_file(stream);
    // The offset is a u32 of the file; one past a 2 GiB file cannot be a
    // frame. It is used from the first rewind on: the first pass reads on
    // from the header, as files with a stale offset expect.
    const uint32_t offset = fli_read_u32(player->header + 80);
    player->first_frame = offset == 0 ? after_header : offset > INT32_MAX ? INT32_MAX : (int32_t)offset;
    if (seek_file(stream, after_header, SEEK_SET) != 0)
        return 0;
    player->buffer = (uint8_t*)malloc(FLI_INITIAL_BUFFER);
    if (!player->buffer)
        return 0;
    player->capacity = FLI_INITIAL_BUFFER;
    player->frame_counter = 0;
    player->end_flag = 0;
    return 1;
}

void fli_release(fli_player* player)
{
    free(player->buffer);
    player->buffer = nullptr;
    player->capacity = 0;
    player->subchunk = nullptr;
    if (player->file)
        close_file(player->file);
    player->file = nullptr;
}

void fli_rewind(fli_player* player)
{
    player->frame_counter = 0;
    player->end_flag = 0;
    seek_file(player->file, player->first_frame, SEEK_SET);
}

flic_result fli_read_frame(fli_player* player, const flic_canvas* canvas, const flic_palette_access* palette)
{
    player->frame_counter += 1;
    if (player->frame_counter > fli_frame_count(player)) {
        fli_rewind(player);
        player->end_flag = 1;
        return FLIC_OK;
    }
    player->end_flag = 0;
    for (;;) {
        uint8_t* header = player->buffer;
        if (!read_exactly(header, FLI_CHUNK_HEADER_BYTES, player->file))
            return FLIC_DAMAGED;
        const uint32_t size = fli_read_u32(header);
        const uint16_t type = fli_read_u16(header + 4);
        if ((type != FLI_FRAME_CHUNK && type != FLI_PREFIX_CHUNK) || size < FLI_CHUNK_HEADER_BYTES)
            return FLIC_DAMAGED;
        // Only sizes the rest of the file can hold are read, or allocated.
        if ((int64_t)size - FLI_CHUNK_HEADER_BYTES > bytes_left(player))
            return FLIC_DAMAGED;
        if (size > (uint32_t)player->capacity && !grow_buffer(player, size))
            return FLIC_DAMAGED;
        if (!read_exactly(player->buffer + FLI_CHUNK_HEADER_BYTES, size - FLI_CHUNK_HEADER_BYTES, player->file))
            return FLIC_DAMAGED;
        if (type == FLI_FRAME_CHUNK)
            return fli_decode_frame(player->buffer, size, canvas, palette, &player->subchunk);
    }
}
