// Key comparisons: integers, strings inside the record, strings referenced
// by offset, and the shuffle hash.
#include "record_compare.h"

#include <string.h>

#include "script_memory.h"

// script_qsort fills this before each sort; every comparison below reads its key offset, string
// bound and context from here.
struct sort_setup sort_setup;
uint8_t shuffle_table[256];
struct byte_generator shuffle_generator;

namespace {

int32_t key_int(const void* record)
{
    int32_t v;
    // Copied out byte by byte, so a key at any offset is read without an alignment requirement.
    memcpy(&v, (const uint8_t*)record + sort_setup.key_byte, sizeof v);
    return v;
}

struct key_text {
    const uint8_t* bytes;
    size_t length;
};

// Byte-wise unsigned comparison, a string ending at its NUL or its bound.
int compare_texts(struct key_text a, struct key_text b)
{
    // A string that is a prefix of the other sorts first: "ab" against "abc" compares 2 equal
    // bytes, then 2 < 3 gives -1.
    size_t common = a.length < b.length ? a.length : b.length;
    int c = memcmp(a.bytes, b.bytes, common);
    if (c != 0)
        return c;
    return (a.length > b.length) - (a.length < b.length);
}

struct key_text bounded_text(const uint8_t* bytes, size_t bound)
{
    const void* nul = memchr(bytes, 0, bound);
    return {bytes, nul ? (size_t)((const uint8_t*)nul - bytes) : bound};
}

struct key_text inline_text(const void* record)
{
    // Bounded by the record's end: a key at byte 8 of a 16-byte record reads at most 8 bytes.
    return bounded_text((const uint8_t*)record + sort_setup.key_byte, sort_setup.record_bytes - sort_setup.key_byte);
}

// An offset that names no script memory reads as the empty string; a string
// without a NUL ends where its region does.
struct key_text referenced_text(const void* record)
{
    int32_t offset = key_int(record);
    int64_t available = script_bytes_available(sort_setup.hc, offset);
    // Reads no further than the bytes script memory reports as available from the offset.
    const uint8_t* bytes = available > 0 ? script_bytes(sort_setup.hc, offset, available) : nullptr;
    if (!bytes)
        return {(const uint8_t*)"", 0};
    return bounded_text(bytes, (size_t)available);
}

int compare_int_asc(const void* a, const void* b)
{
    int32_t x = key_int(a), y = key_int(b);
    return (x > y) - (x < y);
}
int compare_int_desc(const void* a, const void* b)
{
    // Descending order swaps the arguments rather than negating the result, here and in each
    // descending comparison below.
    return compare_int_asc(b, a);
}

int compare_inline_string_asc(const void* a, const void* b)
{
    return compare_texts(inline_text(a), inline_text(b));
}
int compare_inline_string_desc(const void* a, const void* b)
{
    return compare_inline_string_asc(b, a);
}

int compare_string_ref_asc(const void* a, const void* b)
{
    return compare_texts(referenced_text(a), referenced_text(b));
}
int compare_string_ref_desc(const void* a, const void* b)
{
    return compare_string_ref_asc(b, a);
}

int32_t shuffle_hash(const void* record)
{
    const uint8_t* k = (const uint8_t*)record + sort_setup.key_byte;
    const uint8_t* t = shuffle_table;
    // Every table entry is below 256, so each halving and xor keeps the result in 0..255 and the
    // subtraction in shuffle_compare cannot overflow.
    return (((((t[k[3]] >> 1) ^ t[k[2]]) >> 1) ^ t[k[1]]) >> 1) ^ t[k[0]];
}

// Rows follow KEY_INT, KEY_INLINE_STRING and KEY_STRING_REF in that order; the column is the mode.
const record_compare_fn comparisons[3][2] = {
    {compare_int_asc, compare_int_desc},
    {compare_inline_string_asc, compare_inline_string_desc},
    {compare_string_ref_asc, compare_string_ref_desc},
};

} // namespace

record_compare_fn record_comparison(int32_t kind, int32_t mode)
{
    if (kind < KEY_INT || kind > KEY_STRING_REF || mode < 0 || mode > 1)
        return nullptr;
    return comparisons[kind][mode];
}

int shuffle_compare(const void* a, const void* b)
{
    return shuffle_hash(a) - shuffle_hash(b);
}

void refill_shuffle_table(void)
{
    // Each entry takes the next generator output.
    for (uint8_t& entry : shuffle_table)
        entry = byte_generator_step(&shuffle_generator);
}
