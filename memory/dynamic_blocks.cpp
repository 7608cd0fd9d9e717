// malloc and free: blocks of ints that scripts address with ordinary data
// offsets. A block's offsets are first..last, both odd-based, listed in the
// table that check_script_pointer consults.
#include "block_poison.h"
#include "block_region.h"
#include "dynmem.h"
#include "trv/script_errors.h"

struct dynamic_block dynamic_blocks[DYNAMIC_BLOCK_COUNT];

void dynmem_clear_blocks(void)
{
    for (struct dynamic_block& b : dynamic_blocks)
        b = {nullptr, 0, 0};
}

int32_t dynmem_free_all(void)
{
    int32_t freed = 0;
    for (struct dynamic_block& b : dynamic_blocks) {
        if (b.allocation) {
            dynamic_block_release(b.allocation);
            ++freed;
        }
        b = {nullptr, 0, 0};
    }
    return freed;
}

uint32_t dynamic_block_bytes(int32_t n)
{
    int64_t bytes = 4 * (int64_t)n + 8;
    if (n < 1 || bytes > (int64_t)UINT32_MAX)
        return 0;
    return (uint32_t)bytes;
}

bool dynamic_block_span(int64_t address_delta, int32_t n, int32_t* first, int32_t* last)
{
    // Round up to a whole int (the arithmetic shift floors, also below the
    // base), then make it odd like every other handle scripts hold. The heap
    // and data memory are both int-aligned, so the rounding is exact and the
    // two extra ints of the allocation cover the odd step and the int at last.
    int64_t offset = (address_delta + 3) >> 2;
    if ((offset & 1) == 0)
        ++offset;
    int64_t end = offset + n;
    if (offset < INT32_MIN || end > INT32_MAX)
        return false;
    *first = (int32_t)offset;
    *last = (int32_t)end;
    return true;
}

void script_malloc(struct host_context* hc)
{
    int32_t n = script_pop(hc);
    if (n < 1) {
        script_fail(hc, ERR_BAD_BLOCK_SIZE, "MALLOC", 1, n);
        return;
    }
    struct dynamic_block* slot = nullptr;
    for (struct dynamic_block& b : dynamic_blocks) {
        if (!b.allocation) {
            slot = &b;
            break;
        }
    }
    if (!slot) {
        script_fail(hc, ERR_BLOCK_TABLE_FULL, "MALLOC", 0, 0);
        return;
    }
    // A size whose bytes or whose last offset do not fit is refused like a
    // failed allocation: a wrapped size would open far more memory to every
    // pointer check than the block really holds. So is a block that cannot
    // be placed within int32 offsets of data memory.
    const uint64_t wanted = (uint64_t)dynamic_block_bytes(n) + BLOCK_REDZONE_BYTES;
    const size_t bytes = dynamic_block_bytes(n) && wanted == (size_t)wanted ? (size_t)wanted : 0;
    size_t data_bytes = 4 * ((size_t)(hc->data_size > 0 ? hc->data_size : 0) + 1);
    void* memory = bytes ? dynamic_block_alloc(hc->mem, data_bytes, bytes) : nullptr;
    int32_t first = 0, last = 0;
    int64_t delta = (int64_t)(uintptr_t)memory - (int64_t)(uintptr_t)hc->mem;
    if (!memory || !dynamic_block_span(delta, n, &first, &last)) {
        if (memory)
            dynamic_block_release(memory);
        script_fail(hc, ERR_NO_MEMORY, "MALLOC", 0, 0);
        return;
    }
    // Nothing after the int at last is the script's: in the sanitizer build
    // an overrun into the rest of the allocation is reported.
    const uint8_t* after_last = (const uint8_t*)memory + (4 * ((int64_t)last + 1) - delta);
    poison_block_bytes(after_last, (size_t)((const uint8_t*)memory + bytes - after_last));
    *slot = {memory, first, last};
    script_push(hc, first);
}

void script_free(struct host_context* hc)
{
    int32_t block = script_pop(hc);
    if (block == 0) { // all_free
        script_push(hc, dynmem_free_all());
        return;
    }
    for (struct dynamic_block& b : dynamic_blocks) {
        if (b.allocation && b.first == block) {
            dynamic_block_release(b.allocation);
            b = {nullptr, 0, 0};
            script_push(hc, 1);
            return;
        }
    }
    script_fail(hc, ERR_FREE_NOT_A_BLOCK, "FREE", 1, block);
}
