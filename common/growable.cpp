/*
 * Zeroed allocation and growth for the modules' arrays, in layers: alloc_zeroed checks the byte
 * count before calloc, grown_copy builds a larger zeroed copy, grow_zeroed_array swaps that copy
 * in and frees the old array, and grow_list caps each step and reports a failed allocation to the
 * host.
 */
#include "growable.h"

#include <stdlib.h>
#include <string.h>

void* alloc_zeroed(int64_t count, size_t element_size)
{
    if (count < 0 || element_size == 0)
        return nullptr;
    if ((uint64_t)count > (uint64_t)SIZE_MAX / element_size)
        return nullptr;
    // A count of 0 asks for one element, so success never gives the null that callers read as
    // failure.
    return calloc(count == 0 ? 1 : (size_t)count, element_size);
}

void* grown_copy(const void* old, int32_t old_count, int64_t new_count, size_t element_size)
{
    if (new_count < old_count)
        return nullptr;
    void* grown = alloc_zeroed(new_count, element_size);
    if (grown && old && old_count > 0)
        memcpy(grown, old, (size_t)old_count * element_size);
    return grown;
}

bool grow_zeroed_array(void** array, int32_t old_count, int64_t new_count, size_t element_size)
{
    void* grown = grown_copy(*array, old_count, new_count, element_size);
    if (!grown)
        return false;
    free(*array);
    *array = grown;
    return true;
}

int32_t grow_list(void** array, int32_t* capacity, int32_t step, int32_t max, size_t element_size,
                  struct host_context* hc, const char* fatal_text)
{
    if (*capacity >= max)
        return 0;
    // Summed in 64 bits so capacity plus step cannot overflow; capacity 90, step 20, max 100 gives
    // 100.
    int64_t grown = (int64_t)*capacity + step;
    if (grown > max)
        grown = max;
    if (!grow_zeroed_array(array, *capacity, grown, element_size)) {
        if (hc && hc->fatal_error)
            hc->fatal_error(2, fatal_text);
        return 0;
    }
    *capacity = (int32_t)grown;
    return 1;
}
