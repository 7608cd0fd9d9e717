// The comparisons qsort hands to the run-time library's quicksort. The
// library's comparison takes no context, so the running sort's key field and
// string bounds live in module globals.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "byte_generator.h"
#include "trv/host.h"

typedef int (*record_compare_fn)(const void* a, const void* b);

struct sort_setup {
    struct host_context* hc; // reaches data memory for referenced strings
    uint32_t key_byte;       // byte offset of the key field in a record
    uint32_t record_bytes;   // an inline string ends at the record's end at the latest
};
extern struct sort_setup sort_setup;

// 256 generator outputs, refilled before every shuffle.
extern uint8_t shuffle_table[256];
// Never seeded: every run of a program sees the same shuffles.
extern struct byte_generator shuffle_generator;

// Key kinds.
enum { KEY_INT = 0, KEY_INLINE_STRING = 1, KEY_STRING_REF = 2 };

// The comparison for a key kind and mode 0 (ascending) or 1 (descending);
// null for an unknown kind.
record_compare_fn record_comparison(int32_t kind, int32_t mode);

// Orders records by a hash of their key bytes through shuffle_table.
int shuffle_compare(const void* a, const void* b);
void refill_shuffle_table(void);
