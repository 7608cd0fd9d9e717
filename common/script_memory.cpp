// Checked access to script memory. A script offset is an int index from the
// start of data memory; dynamic blocks live elsewhere in the address space
// and get offsets (possibly negative or huge) relative to the same start.
#include "script_memory.h"

#include <string.h>

// A region of script memory: the ints first..last, inclusive.
struct script_region {
    int64_t first;
    int64_t last;
};

uint8_t* script_address(struct host_context* hc, int32_t offset)
{
    // mem + 4 * offset with the product in 64 bits, added in unsigned
    // arithmetic: exact on a 64-bit machine, and on i386 it wraps the way
    // that address space does (every block there is within 4 GB of mem).
    return (uint8_t*)((uintptr_t)hc->mem + (uintptr_t)(uint64_t)(4 * (int64_t)offset));
}

static int block_is_live(const struct dynamic_block* b)
{
    return b->allocation != nullptr;
}

// The first live block (in table order) that holds ints offset..end.
static const struct dynamic_block* find_block(struct host_context* hc, int64_t offset, int64_t end)
{
    if (hc->dynamic_blocks == nullptr)
        return nullptr;
    for (int k = 0; k < DYNAMIC_BLOCK_COUNT; ++k) {
        const struct dynamic_block* b = &hc->dynamic_blocks[k];
        if (block_is_live(b) && b->first <= offset && end <= (int64_t)b->last)
            return b;
    }
    return nullptr;
}

// Finds the region (data memory, else a live block) that holds the ints
// offset..offset+count-1; count >= 0, and count 0 still needs offset itself
// inside the region.
static int find_region(struct host_context* hc, int32_t offset, int64_t count, struct script_region* out)
{
    if (hc == nullptr || count < 0)
        return 0;
    int64_t end = (int64_t)offset + (count > 0 ? count - 1 : 0);
    if (offset >= 1 && end <= (int64_t)hc->data_size) {
        out->first = 1;
        out->last = hc->data_size;
        return 1;
    }
    const struct dynamic_block* b = find_block(hc, offset, end);
    if (b == nullptr)
        return 0;
    out->first = b->first;
    out->last = b->last;
    return 1;
}

int32_t check_script_pointer(int32_t offset, int32_t extra, struct host_context* hc)
{
    if (extra < 0 || hc == nullptr)
        return 0;
    if (offset > 0 && (int64_t)offset <= (int64_t)hc->data_size + extra)
        return offset;
    return find_block(hc, offset, offset) ? offset : 0;
}

int32_t* script_ints(struct host_context* hc, int32_t offset, int64_t count)
{
    struct script_region region;
    if (!find_region(hc, offset, count, &region))
        return nullptr;
    return (int32_t*)script_address(hc, offset);
}

uint8_t* script_bytes(struct host_context* hc, int32_t offset, int64_t byte_count)
{
    if (byte_count < 0)
        return nullptr;
    // Regions are whole ints, so the bytes fit when the ints they touch do.
    int64_t ints = byte_count / 4 + (byte_count % 4 != 0);
    return (uint8_t*)script_ints(hc, offset, ints);
}

int64_t script_bytes_available(struct host_context* hc, int32_t offset)
{
    struct script_region region;
    if (!find_region(hc, offset, 0, &region))
        return 0;
    return 4 * (region.last - offset + 1);
}

const char* script_string(struct host_context* hc, int32_t value, int allow_char_code, char char_buf[2])
{
    if (allow_char_code && (uint32_t)value < 256u) {
        char_buf[0] = (char)value;
        char_buf[1] = '\0';
        return char_buf;
    }
    int64_t available = script_bytes_available(hc, value);
    if (available <= 0)
        return nullptr;
    const char* text = (const char*)script_address(hc, value);
    if (memchr(text, '\0', (size_t)available) == nullptr)
        return nullptr;
    return text;
}

int32_t script_string_variable(struct host_context* hc, int32_t offset, struct string_variable* out)
{
    const int32_t not_a_string = 164;
    if (offset == INT32_MIN)
        return not_a_string;
    const int32_t* header = script_ints(hc, offset - 1, 1);
    if (header == nullptr || STRING_HEADER_TAG_OF(*header) != STRING_HEADER_TAG)
        return not_a_string;
    int64_t available = script_bytes_available(hc, offset);
    if (available <= 0)
        return not_a_string;
    int64_t capacity = (int64_t)STRING_HEADER_LENGTH_OF(*header) + 1;
    if (capacity > available)
        capacity = available;
    out->text = (char*)script_address(hc, offset);
    out->capacity = (uint32_t)capacity;
    return 0;
}

int32_t write_temp_string(struct host_context* hc, const char* text, size_t len)
{
    uint32_t index = (uint32_t)*hc->temp_string_index % TEMP_STRING_SLOTS;
    int32_t slot = hc->temp_string_slots[index];
    *hc->temp_string_index = (int32_t)((index + 1) % TEMP_STRING_SLOTS);
    if (len > TEMP_STRING_SLOT_BYTES - 1)
        len = TEMP_STRING_SLOT_BYTES - 1;
    // The host lends the slots; they may lie past data_size, in its reserved
    // area. The text may itself be a temporary string, hence memmove.
    char* dst = (char*)script_address(hc, slot);
    if (len > 0)
        memmove(dst, text, len);
    dst[len] = '\0';
    return slot;
}

int32_t write_temp_cstring(struct host_context* hc, const char* text)
{
    return write_temp_string(hc, text, text ? strlen(text) : 0);
}

char* directory_name_slot(struct host_context* hc, int32_t index, int32_t* offset)
{
    if (hc == nullptr || index < 0 || index >= DIRECTORY_NAME_SLOTS)
        return nullptr;
    int64_t at = (int64_t)hc->data_size + DIRECTORY_NAMES_START + (int64_t)index * DIRECTORY_NAME_SLOT_INTS;
    if (at > INT32_MAX - DIRECTORY_NAME_SLOT_INTS)
        return nullptr;
    if (offset != nullptr)
        *offset = (int32_t)at;
    return (char*)script_address(hc, (int32_t)at);
}
