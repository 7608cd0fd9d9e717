// Window state, message boxes, the clock, the local time, the processor and
// the heap, headless: nothing here needs a display.
#include <cpuid.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <mutex>
#include <string>

#include "platform/system/platform.h"
#include "platform/system/platform_internal.h"

// Kept as 0 or 1 by platform_set_minimized.
static int32_t minimized;
// Null means the monotonic clock is read.
static uint32_t (*tick_source)(void);
static void (*time_source)(struct platform_time*);
// -1 means the processor is asked; only 0 and 1 override the answer.
static int32_t mmx_override = -1;

static std::mutex message_lock;
static std::string message_log;

// The stderr write happens outside the lock, and only the log append is guarded. The answer is 1
// whatever was shown.
int32_t platform_message_box(const char* caption, const char* text)
{
    std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "") + "\n";
    fputs(line.c_str(), stderr);
    std::lock_guard<std::mutex> hold(message_lock);
    message_log += line;
    return 1;
}

// The pointer points into message_log, so the next message or clear can move or empty it.
const char* platform_message_log(void)
{
    std::lock_guard<std::mutex> hold(message_lock);
    return message_log.c_str();
}

void platform_clear_message_log(void)
{
    std::lock_guard<std::mutex> hold(message_lock);
    message_log.clear();
}

int32_t platform_is_minimized(void)
{
    return minimized;
}

void platform_set_minimized(int32_t value)
{
    minimized = value != 0;
}

// Whole seconds times 1000 wrap in 32 bits, as promised. For example, tv_sec 5 with tv_nsec
// 250000000 gives 5250.
uint32_t platform_tick_count(void)
{
    if (tick_source != nullptr)
        return tick_source();
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)ts.tv_sec * 1000u + (uint32_t)(ts.tv_nsec / 1000000);
}

void platform_set_tick_source(uint32_t (*source)(void))
{
    tick_source = source;
}

// A null out is ignored; an installed source fills the whole record by itself.
void platform_local_time(struct platform_time* out)
{
    if (out == nullptr)
        return;
    if (time_source != nullptr) {
        time_source(out);
        return;
    }
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm t;
    localtime_r(&ts.tv_sec, &t);
    // struct tm counts years from 1900 and months from 0, hence the offsets.
    out->year = t.tm_year + 1900;
    out->month = t.tm_mon + 1;
    out->weekday = t.tm_wday;
    out->day = t.tm_mday;
    out->hour = t.tm_hour;
    out->minute = t.tm_min;
    out->second = t.tm_sec;
    out->millisecond = (int32_t)(ts.tv_nsec / 1000000);
}

void platform_set_local_time_source(void (*source)(struct platform_time* out))
{
    time_source = source;
}

int32_t platform_cpu_has_mmx(void)
{
    if (mmx_override == 0 || mmx_override == 1)
        return mmx_override;
    unsigned a, b, c, d;
    // A processor without identification leaf 1 reports no MMX.
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return 0;
    return (int32_t)((d >> 23) & 1u);
}

// Any injected HeapAlloc failure refuses, whatever its result. A zero-byte request gets one zeroed
// byte, so success still returns a block.
void* platform_heap_alloc(size_t bytes)
{
    int32_t refused = 0;
    if (platform_injected_result("HeapAlloc", &refused))
        return nullptr;
    return calloc(bytes > 0 ? bytes : 1, 1);
}

void platform_heap_free(void* block)
{
    free(block);
}

void platform_override_cpu_mmx(int32_t value)
{
    mmx_override = (value == 0 || value == 1) ? value : -1;
}

// Clears the window flag, both sources, the MMX override and the message log; blocks already
// allocated are untouched.
void reset_system_state(void)
{
    minimized = 0;
    tick_source = nullptr;
    time_source = nullptr;
    mmx_override = -1;
    std::lock_guard<std::mutex> hold(message_lock);
    message_log.clear();
}
