// Encoded files: the payload XORed with a keyed byte_generator stream seeded
// with its length plus encoding_seed_addend. Obfuscation only: anyone with
// the key (or this code) reads them back. Compressed files: the length and a
// zlib stream.
#include "file_codecs.h"

#include <string.h>
#include <zlib.h>

#include <new>

#include "byte_generator.h"

const uint8_t encoded_magic[FILE_MAGIC_BYTES] = {'d', 'j', '!', 0x1A, 0x0D, 0x0A, 0xFF, 0x00};
const uint8_t compressed_magic[FILE_MAGIC_BYTES] = {'z', 'x', '!', 0x1A, 0x0D, 0x0A, 0xFF, 0x00};

namespace {

// Fixed for good: every encoded file ever written depends on this value, and
// a file encoded with one value decodes only with it.
constexpr uint32_t encoding_seed_addend = 0x46494C45u;

// Deflate never expands data by more than this factor, so a stored length
// beyond it is a corrupt header, not a reason to allocate.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;

void xor_with_stream(uint8_t* bytes, size_t n, const char* key)
{
    struct byte_generator g;
    seed_byte_generator(&g, (int32_t)((uint32_t)n + encoding_seed_addend), key);
    byte_generator_xor(&g, bytes, (uint32_t)n);
}

} // namespace

bool has_magic(const uint8_t* data, size_t size, const uint8_t* magic)
{
    return size >= FILE_MAGIC_BYTES && memcmp(data, magic, FILE_MAGIC_BYTES) == 0;
}

codec_result encode_contents(const uint8_t* data, size_t size, const char* key, std::vector<uint8_t>* out)
{
    if (has_magic(data, size, encoded_magic))
        return CODEC_STOP;
    if (size > UINT32_MAX - FILE_MAGIC_BYTES)
        return CODEC_FAILED;
    try {
        out->assign(encoded_magic, encoded_magic + FILE_MAGIC_BYTES);
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        return CODEC_FAILED;
    }
    xor_with_stream(out->data() + FILE_MAGIC_BYTES, size, key);
    return CODEC_DONE;
}

codec_result decode_contents(const uint8_t* data, size_t size, const char* key, std::vector<uint8_t>* out)
{
    if (!has_magic(data, size, encoded_magic))
        return CODEC_STOP;
    try {
        out->assign(data + FILE_MAGIC_BYTES, data + size);
    } catch (const std::bad_alloc&) {
        return CODEC_FAILED;
    }
    xor_with_stream(out->data(), out->size(), key);
    return CODEC_DONE;
}

codec_result compress_contents(const uint8_t* data, size_t size, std::vector<uint8_t>* out)
{
    if (has_magic(data, size, compressed_magic))
        return CODEC_STOP;
    if (size <= COMPRESSED_HEADER_BYTES)
        return CODEC_STOP; // the header alone would be no smaller
    if (size > UINT32_MAX / 2)
        return CODEC_FAILED;
    uLongf room = (uLongf)(size / 100 + size + 256);
    try {
        out->assign(COMPRESSED_HEADER_BYTES + room, 0);
    } catch (const std::bad_alloc&) {
        return CODEC_FAILED;
    }
    if (compress(out->data() + COMPRESSED_HEADER_BYTES, &room, data, (uLong)size) != Z_OK)
        return CODEC_FAILED;
    if ((uint64_t)room >= (uint64_t)size - COMPRESSED_HEADER_BYTES)
        return CODEC_STOP;
    memcpy(out->data(), compressed_magic, FILE_MAGIC_BYTES);
    uint32_t n = (uint32_t)size;
    for (int k = 0; k < 4; ++k)
        (*out)[FILE_MAGIC_BYTES + k] = (uint8_t)(n >> (8 * k));
    out->resize(COMPRESSED_HEADER_BYTES + room);
    return CODEC_DONE;
}

codec_result uncompress_contents(const uint8_t* data, size_t size, std::vector<uint8_t>* out)
{
    if (!has_magic(data, size, compressed_magic))
        return CODEC_STOP;
    if (size < COMPRESSED_HEADER_BYTES)
        return CODEC_FAILED;
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k)
        n |= (uint32_t)data[FILE_MAGIC_BYTES + k] << (8 * k);
    const uint8_t* stream = data + COMPRESSED_HEADER_BYTES;
    size_t stream_size = size - COMPRESSED_HEADER_BYTES;
    if (n == 0) {
        // Only an empty stream stands for empty contents.
        if (stream_size != 0)
            return CODEC_FAILED;
        out->clear();
        return CODEC_DONE;
    }
    if ((uint64_t)n > (uint64_t)stream_size * DEFLATE_MAX_RATIO)
        return CODEC_FAILED;
    try {
        out->assign(n, 0);
    } catch (const std::bad_alloc&) {
        return CODEC_FAILED;
    }
    uLongf got = n;
    uLong used = (uLong)stream_size;
    if (uncompress2(out->data(), &got, stream, &used) != Z_OK || got != n)
        return CODEC_FAILED;
    return CODEC_DONE;
}
