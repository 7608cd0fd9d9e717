// The sanitizers' settings every fuzz target runs with, in the fuzz build and
// in the sanitizer builds' replays alike (ASAN_OPTIONS and LSAN_OPTIONS come
// on top of them).
#define SANITIZER_HOOK extern "C" __attribute__((visibility("default"))) const char*

// Past 64 MB an allocation answers null, as it may on a machine without the
// memory, so a short input that asks for a large allocation reaches the
// no-memory paths instead of having the sanitizers fill memory for seconds.
// Freed memory waits in a quarantine of 16 MB rather than 256 before it is
// used again: far more than one input frees, and the default keeps handing
// out fresh pages, which made page faults most of a run's time.
SANITIZER_HOOK __asan_default_options(void)
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64:quarantine_size_mb=16";
}
