// One reservation of address space near data memory, handed out first fit in
// whole pages. Blocks are few (at most the block table's 1024), so the used
// ranges are a small sorted array.
#include "block_region.h"

#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "block_poison.h"
#include "trv/host.h"

namespace {

struct used_range {
    uint8_t* start;
    size_t bytes;
};

struct region_state {
    uint8_t* start;
    size_t bytes;
    const uint8_t* near;
    used_range used[DYNAMIC_BLOCK_COUNT];
    int used_count;
};

region_state region;

size_t page_bytes()
{
    static const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    return page;
}

size_t round_to_pages(size_t bytes)
{
    size_t page = page_bytes();
    return bytes > SIZE_MAX - page ? 0 : (bytes + page - 1) / page * page;
}

// True when every int of [start, start + bytes) has an int32 offset from
// near, with room for the int after a block's last one.
bool reachable(const uint8_t* near, uintptr_t start, size_t bytes)
{
    int64_t first = ((int64_t)start - (int64_t)(uintptr_t)near) / 4;
    int64_t last = ((int64_t)(start + bytes) - (int64_t)(uintptr_t)near) / 4 + 2;
    return first > INT32_MIN && last < INT32_MAX;
}

// Reserves bytes exactly at address, or nothing.
uint8_t* reserve_at(uintptr_t address, size_t bytes)
{
    void* p = mmap((void*)address, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE,
                   -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    if ((uintptr_t)p != address) { // kernels before 4.17 take the flag as a hint
        munmap(p, bytes);
        return nullptr;
    }
    return (uint8_t*)p;
}

} // namespace

bool block_region_open(const void* near_memory, size_t data_bytes, size_t bytes)
{
    block_region_close();
    bytes = round_to_pages(bytes);
    if (bytes == 0 || near_memory == nullptr)
        return false;
    const uint8_t* near = (const uint8_t*)near_memory;
    // Candidates step away from data memory on both sides, leaving a gap
    // above it for the heap to grow into, until they fall out of reach.
    const uintptr_t step = (uintptr_t)1 << 28;
    uintptr_t above = ((uintptr_t)near + data_bytes + step) & ~(step - 1);
    uintptr_t below = ((uintptr_t)near & ~(step - 1));
    for (int k = 0; k < 64; ++k) {
        uintptr_t up = above + (uintptr_t)k * step;
        if (up > (uintptr_t)near && up + bytes > up && reachable(near, up, bytes))
            if ((region.start = reserve_at(up, bytes)))
                break;
        uintptr_t gap = bytes + (uintptr_t)k * step;
        if (below > gap && reachable(near, below - gap, bytes))
            if ((region.start = reserve_at(below - gap, bytes)))
                break;
    }
    if (!region.start) {
        // Let the kernel choose, and keep what it gives only if in reach.
        void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            return false;
        if (!reachable(near, (uintptr_t)p, bytes)) {
            munmap(p, bytes);
            return false;
        }
        region.start = (uint8_t*)p;
    }
    region.bytes = bytes;
    region.near = near;
    region.used_count = 0;
    return true;
}

const void* block_region_near(void)
{
    return region.start ? region.near : nullptr;
}

void* block_region_alloc(size_t bytes)
{
    const size_t pages = round_to_pages(bytes);
    if (!region.start || pages == 0 || region.used_count == DYNAMIC_BLOCK_COUNT)
        return nullptr;
    // First gap that holds the block; index is where its range goes.
    uint8_t* at = region.start;
    int index = 0;
    for (; index < region.used_count; ++index) {
        const used_range& u = region.used[index];
        if ((size_t)(u.start - at) >= pages)
            break;
        at = u.start + u.bytes;
    }
    if (index == region.used_count && (size_t)(region.start + region.bytes - at) < pages)
        return nullptr;
    if (mprotect(at, pages, PROT_READ | PROT_WRITE) != 0)
        return nullptr;
    memmove(&region.used[index + 1], &region.used[index], sizeof(used_range) * (size_t)(region.used_count - index));
    region.used[index] = {at, pages};
    ++region.used_count;
    poison_block_bytes(at + bytes, pages - bytes); // the rest of the last page
    return at;
}

bool block_region_free(void* block)
{
    for (int k = 0; k < region.used_count; ++k) {
        used_range u = region.used[k];
        if (u.start != block)
            continue;
        // Dropping the pages returns the memory and makes them read zero.
        unpoison_block_bytes(u.start, u.bytes);
        madvise(u.start, u.bytes, MADV_DONTNEED);
        mprotect(u.start, u.bytes, PROT_NONE);
        memmove(&region.used[k], &region.used[k + 1], sizeof(used_range) * (size_t)(region.used_count - k - 1));
        --region.used_count;
        return true;
    }
    return false;
}

void block_region_close(void)
{
    // Blocks still held are dropped with the reservation; their poison must
    // not outlive it at addresses the next mapping may take.
    for (int k = 0; k < region.used_count; ++k)
        unpoison_block_bytes(region.used[k].start, region.used[k].bytes);
    if (region.start)
        munmap(region.start, region.bytes);
    region.start = nullptr;
    region.bytes = 0;
    region.near = nullptr;
    region.used_count = 0;
}

void* dynamic_block_alloc(const void* hc_mem, size_t data_bytes, size_t bytes)
{
    if (region.start && region.near == hc_mem)
        return block_region_alloc(bytes);
    if (sizeof(void*) <= 4)
        return calloc(1, bytes); // the whole address space is within reach
    if (region.start && region.used_count > 0)
        return nullptr; // blocks of another data memory are still held
    if (!block_region_open(hc_mem, data_bytes, BLOCK_REGION_BYTES))
        return nullptr;
    return block_region_alloc(bytes);
}

void dynamic_block_release(void* block)
{
    if (!block_region_free(block))
        free(block);
}
