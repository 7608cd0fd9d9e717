// The sanitizers' settings every fuzz target runs with, in the fuzz build and
// in the sanitizer builds' replays alike (ASAN_OPTIONS and LSAN_OPTIONS come
// on top of them).
#define SANITIZER_HOOK extern "C" __attribute__((visibility("default"))) const char*

// Some formats let a short input ask for a large allocation (an FPG entry
// may be cut short and still load, a font's map is as wide as its glyph
// headers say): past 64 MB an allocation answers null, as it may on a
// machine without the memory, so the loaders' no-memory paths are fuzzed too
// instead of the sanitizers spending seconds filling memory.
SANITIZER_HOOK __asan_default_options(void)
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

// libsndfile loses the Vorbis decoder's set-up record when an Ogg file is
// refused part way through its headers (a few KB each time); nothing the
// engine holds can free it.
SANITIZER_HOOK __lsan_default_suppressions(void)
{
    return "leak:vorbis_info_init\n";
}
