// The encoded ("dj!") and compressed ("zx!") file contents, as transforms of
// whole buffers: no files, no script memory, so the decoders can be fuzzed.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

enum codec_result {
    CODEC_DONE,  // out holds the new contents
    CODEC_STOP,  // the file is not for this transform (magic, or no gain)
    CODEC_FAILED // no memory, or corrupt data
};

constexpr size_t FILE_MAGIC_BYTES = 8;
constexpr size_t COMPRESSED_HEADER_BYTES = 12;

extern const uint8_t encoded_magic[FILE_MAGIC_BYTES];
extern const uint8_t compressed_magic[FILE_MAGIC_BYTES];

bool has_magic(const uint8_t* data, size_t size, const uint8_t* magic);

// Stops on data that already bear the encoded magic.
codec_result encode_contents(const uint8_t* data, size_t size, const char* key, std::vector<uint8_t>* out);
// Stops on data without the encoded magic.
codec_result decode_contents(const uint8_t* data, size_t size, const char* key, std::vector<uint8_t>* out);
// Stops on data that already bear the compressed magic, and when the
// compressed file would not be smaller.
codec_result compress_contents(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
// Stops on data without the compressed magic; fails on a header cut short, a
// stream that does not give exactly the stored length, or no memory.
codec_result uncompress_contents(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
