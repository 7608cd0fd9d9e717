// encode: XORs a range of script memory with a keyed byte stream. The
// stream depends on the key and the length only, so a second call with the
// same range and key restores the data.
#include "byte_generator.h"
#include "dynmem.h"
#include "script_memory.h"
#include "trv/script_errors.h"

namespace {

// Fixed part of the seed; data encoded with one value decode only with it.
const uint32_t memory_seed_addend = 0x4D454D31u;

struct byte_generator encode_generator;

} // namespace

void script_encode(struct host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t offset = args[0], length = args[1];

    // A character code, an unreadable key or an empty one encodes nothing.
    char unused[2];
    const char* key = (uint32_t)args[2] < 256u ? nullptr : script_string(hc, args[2], 0, unused);
    if (!key || key[0] == '\0') {
        script_push(hc, MIN_INT);
        return;
    }

    // The whole range must lie in one region (data memory or one block), so
    // the XOR can never run from one into memory that belongs to neither.
    uint8_t* bytes = nullptr;
    if (length >= 0) {
        bytes = script_bytes(hc, offset, 4 * (int64_t)length);
    } else {
        int64_t end = (int64_t)offset + length; // nothing to encode, but both ends must be valid
        if (end >= INT32_MIN && check_script_pointer((int32_t)end, 0, hc) != 0)
            bytes = script_bytes(hc, offset, 0);
    }
    if (!bytes) {
        script_fail(hc, ERR_ENCODE_RANGE, "ENCODE", 1, offset);
        return;
    }
    if (length > 0) {
        seed_byte_generator(&encode_generator, (int32_t)((uint32_t)length + memory_seed_addend), key);
        byte_generator_xor(&encode_generator, bytes, 4u * (uint32_t)length);
    }
    script_push(hc, 1);
}
