// libFuzzer target of the file module's decoders: any bytes as an encoded
// and as a compressed file. What decodes must re-encode to the same bytes,
// and what compresses must uncompress to the input.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "file_codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out, back;
    if (decode_contents(data, size, "key", &out) == CODEC_DONE) {
        if (encode_contents(out.data(), out.size(), "key", &back) == CODEC_DONE &&
            (back.size() != size || memcmp(back.data(), data, size) != 0))
            abort();
    }
    uncompress_contents(data, size, &out);
    if (compress_contents(data, size, &out) == CODEC_DONE) {
        if (uncompress_contents(out.data(), out.size(), &back) != CODEC_DONE || back.size() != size ||
            memcmp(back.data(), data, size) != 0)
            abort();
    }
    return 0;
}
