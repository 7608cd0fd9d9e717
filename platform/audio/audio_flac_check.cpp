// What libFLAC may be given. It allocates each metadata block at the length
// the block's header gives (up to 16 MB) before reading a byte of it, so a
// few hostile bytes would have it allocate far more than the file holds: a
// FLAC file reaches it only when every metadata block up to the last ends
// within the file. libsndfile also hands it Ogg files whose first packet is
// FLAC; the decoder then hunts the raw file for a stream start, past the Ogg
// framing, and never plays them. Those are refused, and with them Ogg files
// whose first page is damaged, since the first sound page could then be any
// later one.
#include <string.h>

#include "platform/audio/audio_internal.h"

namespace {

const uint8_t FLAC_LAST_BLOCK = 0x80;
const size_t OGG_PAGE_HEADER = 27;
const uint8_t OGG_FLAC_PACKET[] = {0x7F, 'F', 'L', 'A', 'C'};

// Each block header (last flag and type, 24-bit length) from offset 4 on.
bool flac_blocks_fit(const uint8_t* file, size_t size)
{
    size_t at = 4;
    while (at + 4 <= size) { // past the end the decoder fails on the header itself
        const uint8_t* head = file + at;
        at += 4 + ((size_t)head[1] << 16 | (size_t)head[2] << 8 | head[3]);
        if (at > size)
            return false;
        if (head[0] & FLAC_LAST_BLOCK)
            break;
    }
    return true;
}

// The first page: whole, its checksum right, not a continued packet, and its
// first packet not FLAC.
bool ogg_first_page_sound(const uint8_t* file, size_t size)
{
    const size_t length = audio_ogg_page_length(file, size);
    if (length == 0 || (file[5] & 0x01) != 0)
        return false;
    const size_t segments = file[26];
    const size_t body = length - OGG_PAGE_HEADER - segments;
    const uint8_t* packet = file + OGG_PAGE_HEADER + segments;
    return !(body >= sizeof OGG_FLAC_PACKET && memcmp(packet, OGG_FLAC_PACKET, sizeof OGG_FLAC_PACKET) == 0) &&
           !(body >= 4 && memcmp(packet, "fLaC", 4) == 0);
}

} // namespace

bool audio_flac_input_safe(const uint8_t* file, size_t size)
{
    if (size >= 4 && memcmp(file, "fLaC", 4) == 0)
        return flac_blocks_fit(file, size);
    if (size >= 4 && memcmp(file, "OggS", 4) == 0)
        return ogg_first_page_sound(file, size);
    return true;
}
