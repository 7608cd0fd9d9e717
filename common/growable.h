// Allocation helpers for the modules' growable arrays. Sizes are computed in
// 64 bits: a request that does not fit the address space fails like a
// failed allocation.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "trv/host.h"

// count zeroed elements of element_size bytes, or null.
void* alloc_zeroed(int64_t count, size_t element_size);

// A zeroed array of new_count elements holding the old_count elements of
// old (which may be null); old is left as it is. Null on failure.
void* grown_copy(const void* old, int32_t old_count, int64_t new_count, size_t element_size);

// Replaces *array (old_count elements) by a zeroed array of new_count
// elements holding the old ones. false, with *array untouched, on failure.
bool grow_zeroed_array(void** array, int32_t old_count, int64_t new_count, size_t element_size);

// One step of a capped list growth: *array of *capacity elements grows by
// step (to at most max). 1 when grown; 0 at the maximum, or after reporting
// fatal_text to the host as fatal error 2 when the allocation fails (the list
// is then unchanged).
int32_t grow_list(void** array, int32_t* capacity, int32_t step, int32_t max, size_t element_size,
                  struct host_context* hc, const char* fatal_text);
