// Blocks are handed out in whole pages, and a block's own allocation may hold
// an int after the last one scripts reach, so the address sanitizer would not
// see an overrun that stays inside a block's pages. In the sanitizer build the
// bytes past a block are poisoned while it lives and unpoisoned when its pages
// are given back; in every other build these do nothing.
#pragma once

#include <stddef.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TRV_ADDRESS_SANITIZER)
#define TRV_ADDRESS_SANITIZER 1
#endif

#if TRV_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>

// Bytes left after each block, so that even a block that would end on a page
// boundary has poison right after it (one granule of the sanitizer's shadow).
constexpr size_t BLOCK_REDZONE_BYTES = 8;

inline void poison_block_bytes(const void* at, size_t bytes)
{
    if (bytes > 0)
        __asan_poison_memory_region(at, bytes);
}
inline void unpoison_block_bytes(const void* at, size_t bytes)
{
    if (bytes > 0)
        __asan_unpoison_memory_region(at, bytes);
}
#else
constexpr size_t BLOCK_REDZONE_BYTES = 0;

inline void poison_block_bytes(const void*, size_t) {}
inline void unpoison_block_bytes(const void*, size_t) {}
#endif
