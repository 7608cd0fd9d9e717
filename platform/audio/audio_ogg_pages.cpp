// Ogg pages read straight from a file's bytes: whether a page is whole with
// its checksum right, and the pages of a file's first stream.
#include <string.h>

#include "platform/audio/audio_internal.h"

namespace {

const size_t OGG_PAGE_HEADER = 27;
const uint8_t OGG_FIRST_PAGE = 0x02;
const uint8_t OGG_LAST_PAGE = 0x04;

uint32_t ogg_crc(const uint8_t* data, size_t length, size_t skip_at)
{
    static uint32_t table[256];
    if (table[1] == 0)
        for (uint32_t k = 0; k < 256; ++k) {
            uint32_t r = k << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = r & 0x80000000u ? (r << 1) ^ 0x04C11DB7u : r << 1;
            table[k] = r;
        }
    uint32_t crc = 0;
    for (size_t k = 0; k < length; ++k) {
        const uint8_t byte = k - skip_at < 4 ? 0 : data[k]; // the checksum's own field counts as zeros
        crc = (crc << 8) ^ table[(crc >> 24) ^ byte];
    }
    return crc;
}

uint32_t read_u32le(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

} // namespace

size_t audio_ogg_page_length(const uint8_t* file, size_t size)
{
    if (size < OGG_PAGE_HEADER || memcmp(file, "OggS", 4) != 0 || size < OGG_PAGE_HEADER + file[26])
        return 0;
    const size_t segments = file[26];
    size_t body = 0;
    for (size_t k = 0; k < segments; ++k)
        body += file[OGG_PAGE_HEADER + k];
    const size_t length = OGG_PAGE_HEADER + segments + body;
    if (length > size || ogg_crc(file, length, 22) != read_u32le(file + 22))
        return 0;
    return length;
}

// Bytes between pages, and pages whose checksum fails, are passed over as
// libogg passes them over.
std::vector<uint8_t> audio_ogg_first_stream(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> stream;
    if (audio_ogg_page_length(bytes.data(), bytes.size()) == 0)
        return stream;
    const uint32_t serial = read_u32le(&bytes[14]);
    for (size_t at = 0; at < bytes.size();) {
        const uint8_t* page = &bytes[at];
        const size_t length = audio_ogg_page_length(page, bytes.size() - at);
        if (length == 0) {
            ++at;
            continue;
        }
        at += length;
        if (read_u32le(page + 14) != serial || (stream.size() > 0 && (page[5] & OGG_FIRST_PAGE) != 0))
            continue;
        stream.insert(stream.end(), page, page + length);
        if (page[5] & OGG_LAST_PAGE)
            break;
    }
    return stream;
}
