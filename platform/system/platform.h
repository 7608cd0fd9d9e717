// TRV_platform.so: headless stand-ins for the operating-system services the
// modules call. One shared library, so every module and the host see one
// state per process. Tests steer it through the setters, the call log and
// fault injection below.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define TRV_PLATFORM_API extern "C" __attribute__((visibility("default")))
#else
#define TRV_PLATFORM_API __attribute__((visibility("default")))
#endif

// ---- Libraries loaded by name -------------------------------------------

// One exported entry of a stand-in library; a table ends with a null name.
struct platform_export {
    const char* name;
    void (*proc)(void);
};

// Loads a library by file name, ignoring case ("DDRAW.DLL", "dinput8.dll").
// Null for a name that is neither built in nor registered, or one made
// missing. Each load counts a reference and logs "load_library NAME".
TRV_PLATFORM_API void* platform_load_library(const char* name);

// Gives (or replaces) the export table of a stand-in library; the table must
// outlive its use. Registering an unknown name adds that library.
TRV_PLATFORM_API void platform_register_library(const char* name, const struct platform_export* exports);

// Makes a library missing (loads of it fail) or present again.
TRV_PLATFORM_API void platform_set_library_missing(const char* name, int missing);

// The entry called proc (exact case) of a loaded library, or null.
TRV_PLATFORM_API void (*platform_get_proc(void* handle, const char* proc))(void);

// Drops one reference; 1 when handle was a loaded library, else 0.
TRV_PLATFORM_API int32_t platform_free_library(void* handle);

// References a library holds now (0 for an unknown name).
TRV_PLATFORM_API int32_t platform_library_references(const char* name);

// ---- Message box ----------------------------------------------------------

// Writes "caption: text" and a newline to stderr and to the message log;
// returns 1, the OK button.
TRV_PLATFORM_API int32_t platform_message_box(const char* caption, const char* text);

// Every message shown since the last clear, one "caption: text" per line.
TRV_PLATFORM_API const char* platform_message_log(void);
TRV_PLATFORM_API void platform_clear_message_log(void);

// ---- Window state, clock, local time, processor -------------------------

TRV_PLATFORM_API int32_t platform_is_minimized(void);
TRV_PLATFORM_API void platform_set_minimized(int32_t minimized);

// Milliseconds since an arbitrary start, wrapping modulo 2^32. A test may
// install its own clock; null restores the real one.
TRV_PLATFORM_API uint32_t platform_tick_count(void);
TRV_PLATFORM_API void platform_set_tick_source(uint32_t (*source)(void));

struct platform_time {
    int32_t year;    // e.g. 2024
    int32_t month;   // 1..12
    int32_t weekday; // 0 Sunday .. 6 Saturday
    int32_t day;     // 1..31
    int32_t hour;    // 0..23
    int32_t minute;
    int32_t second;
    int32_t millisecond;
};

// The local date and time. A test may install its own source; null restores
// the real clock.
TRV_PLATFORM_API void platform_local_time(struct platform_time* out);
TRV_PLATFORM_API void platform_set_local_time_source(void (*source)(struct platform_time* out));

// 1 when the processor has MMX (identification leaf 1, bit 23 of EDX).
// An override of 0 or 1 replaces the answer; -1 asks the processor again.
TRV_PLATFORM_API int32_t platform_cpu_has_mmx(void);
TRV_PLATFORM_API void platform_override_cpu_mmx(int32_t value);

// The process heap: zeroed blocks, null when the heap refuses (tests make it
// refuse with platform_fail_call("HeapAlloc", 0, nth)).
TRV_PLATFORM_API void* platform_heap_alloc(size_t bytes);
TRV_PLATFORM_API void platform_heap_free(void* block);

// ---- Call log and fault injection ----------------------------------------

// Stand-ins note each call here, one line each. The log keeps the most recent
// lines when it grows large.
TRV_PLATFORM_API void platform_log_call(const char* what);
// The lines logged since the last clear. The pointer is valid until the next
// log or clear.
TRV_PLATFORM_API const char* platform_call_log(void);
TRV_PLATFORM_API void platform_clear_call_log(void);

// Makes the call called name fail with result: every call when nth is 0,
// else only the nth call from now (once). A later rule for the same name
// replaces the earlier one.
TRV_PLATFORM_API void platform_fail_call(const char* name, int32_t result, int32_t nth);

// Asked by a stand-in at each call of name: 1 with *result set when that call
// is to fail, else 0.
TRV_PLATFORM_API int32_t platform_injected_result(const char* name, int32_t* result);

TRV_PLATFORM_API void platform_clear_failures(void);

// Back to the start state: logs and failures cleared, every library present,
// not minimised, real clock, time and processor. Registered tables stay.
TRV_PLATFORM_API void platform_reset(void);
