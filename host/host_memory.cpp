// Data memory as the API hands it out: cells, string variables and texts.
#include <string.h>

#include "host_state.h"

// The accepted offsets run from 0 up to and including data_size + HOST_RESERVED_INTS; the sum is
// formed in 64 bits so a large data_size cannot overflow it.
int32_t* host_mem(int32_t offset)
{
    int64_t last = (int64_t)host.options.data_size + HOST_RESERVED_INTS;
    if (offset < 0 || offset > last)
        host_abort("host: offset %d outside data memory", offset);
    return host.memory.data() + offset;
}

int32_t host_alloc(int32_t ints)
{
    int64_t first = host.heap_cursor;
    // Bump allocation from heap_cursor, refused before host_start; the last cell taken, first +
    // ints - 1, must not pass data_size. Example: cursor 100, ints 3 gives offset 100, cells
    // 100..102 zeroed, cursor 103.
    if (!host.started || ints < 0 || first + ints - 1 > host.options.data_size)
        host_abort("host: no room for %d more ints of data memory", ints);
    // A request for zero ints still advances the cursor by one, so each call returns a distinct
    // offset.
    host.heap_cursor = (int32_t)(first + (ints > 0 ? ints : 1));
    memset(host.memory.data() + first, 0, (size_t)ints * 4);
    return (int32_t)first;
}

// Capacity grows to hold the text; the header says capacity - 1.
static int32_t string_capacity(const char* text, int32_t capacity)
{
    // The text's bytes plus its NUL, capped at 1 << 20 bytes. Example: "abc" with capacity 2 needs
    // 4, so 4 is used.
    int64_t needed = (int64_t)strlen(text) + 1;
    if (needed > (1 << 20))
        host_abort("host: string of %lld bytes is too long", (long long)needed);
    return capacity < needed ? (int32_t)needed : capacity;
}

static int32_t string_ints(int32_t capacity)
{
    // One header int, then the capacity in bytes rounded up to whole ints: capacity 4 gives 2
    // ints, capacity 5 gives 3.
    return 1 + (capacity + 3) / 4;
}

int32_t write_string_variable(int32_t header_offset, const char* text, int32_t capacity)
{
    capacity = string_capacity(text, capacity);
    int32_t ints = string_ints(capacity);
    int32_t* cells = host.memory.data() + header_offset;
    // The whole area is zeroed before the header and text are written, so bytes past the NUL are
    // zero; nothing here checks that the area fits in memory.
    memset(cells, 0, (size_t)ints * 4);
    cells[0] = STRING_HEADER_MAKE(capacity);
    memcpy(cells + 1, text, strlen(text) + 1);
    return ints;
}

int32_t host_new_string(const char* text, int32_t capacity)
{
    if (text == nullptr)
        text = "";
    // A null text becomes the empty string; the returned offset is one past the header, where the
    // text starts, which is what host_text reads.
    int32_t header = host_alloc(string_ints(string_capacity(text, capacity)));
    write_string_variable(header, text, capacity);
    return header + 1;
}

const char* host_text(int32_t offset)
{
    return (const char*)host_mem(offset);
}
