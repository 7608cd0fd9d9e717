// The level of the level span rows, from the processor at load.
#include "span/span_row_level.h"

int32_t span_row_level_supported(void)
{
#if defined(__x86_64__)
    static const int32_t level = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            return span_rows_permute;
        return __builtin_cpu_supports("ssse3") ? span_rows_shuffle : span_rows_gather;
    }();
    return level;
#else
    return span_rows_gather;
#endif
}

int32_t span_row_level = span_row_level_supported();
