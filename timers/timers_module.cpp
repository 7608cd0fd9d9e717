// The timers module: ten centisecond timers that advance every frame while
// timer_status is on, the program and system clocks, and the local time and
// date as temporary strings.
#include <time.h>

#include "script_memory.h"
#include "timers_clock.h"
#include "timers_dates.h"
#include "trv/registration_tables.h"
#include "trv/script_stack.h"

namespace {

constexpr int TIMER_COUNT = 10;

host_context* timers_host;
int32_t timer_status_offset; // 0 when the variable could not be resolved
int32_t timer_offset;
uint32_t last_timer_update; // centiseconds, wraps; only differences count
int64_t clock_start_ms;     // the monotonic clock when the module loaded

// The timers' clock in centiseconds, modulo 2^32.
uint32_t centisecond_clock()
{
    return (uint32_t)(uint64_t)(monotonic_milliseconds() / 10);
}

// A global's data offset; 0 when the host does not know it (find_variable's
// -1 could otherwise name a cell of a dynamic block).
int32_t resolve_global(host_context* hc, const char* name)
{
    int32_t offset = hc->find_variable(VARIABLE_GLOBAL, name);
    return offset > 0 ? offset : 0;
}

void timers_init(host_context* hc)
{
    timers_host = hc;
    last_timer_update = centisecond_clock();
    timer_status_offset = resolve_global(hc, "timer_status");
    timer_offset = resolve_global(hc, "timer");
}

// Status is clamped to 0 or 1. While it is 0 the clock reading still moves on,
// so switching back on does not add the paused time.
void timers_frame()
{
    if (timers_host == nullptr)
        return;
    int32_t* status = script_ints(timers_host, timer_status_offset, 1);
    int32_t* timers = script_ints(timers_host, timer_offset, TIMER_COUNT);
    if (status == nullptr || timers == nullptr)
        return;
    if (*status < 0)
        *status = 0;
    if (*status > 1)
        *status = 1;

    uint32_t now = centisecond_clock();
    if (*status == 1) {
        uint32_t elapsed = now - last_timer_update;
        for (int i = 0; i < TIMER_COUNT; ++i)
            timers[i] = (int32_t)((uint32_t)timers[i] + elapsed);
    }
    last_timer_update = now;
}

// Milliseconds since the module was loaded.
void script_clock(host_context* hc)
{
    script_push(hc, (int32_t)(uint32_t)(uint64_t)(monotonic_milliseconds() - clock_start_ms));
}

// The system tick count: milliseconds of the monotonic clock, modulo 2^32.
uint32_t tick_count()
{
    return (uint32_t)(uint64_t)monotonic_milliseconds();
}

void script_get_secs(host_context* hc)
{
    script_push(hc, (int32_t)(tick_count() / 1000u));
}

void script_get_millisecs(host_context* hc)
{
    script_push(hc, (int32_t)tick_count());
}

// Formats the local time by picture, cut to room characters, into the next
// temporary string.
void push_local_time_text(host_context* hc, const char* picture, size_t room)
{
    time_t now = (time_t)wall_clock_seconds();
    struct tm local;
    char text[128];
    size_t length = 0;
    if (localtime_r(&now, &local) != nullptr)
        length = format_picture(picture, &local, text, room);
    script_push(hc, write_temp_string(hc, text, length));
}

void script_get_time(host_context* hc)
{
    push_local_time_text(hc, "hh':'mm':'ss", 8);
}

struct date_kind {
    const char* picture;
    size_t room;
};

const date_kind date_kinds[7] = {
    // clang-format off
    {"dd'/'MM'/'yy", 8},         {"dd'/'MM'/'yyyy", 10},    {"dd MMM yyyy", 11},
    {"dd MMMM yyyy", 100},       {"ddd dd MMM yyyy", 100},  {"ddd dd MMMM yyyy", 100},
    {"dddd dd MMMM yyyy", 100},
    // clang-format on
};

// Kinds 1..7; any other kind gives 0 and leaves the string ring alone.
void script_get_date(host_context* hc)
{
    int32_t kind = script_pop(hc);
    if (kind < 1 || kind > 7) {
        script_push(hc, 0);
        return;
    }
    push_local_time_text(hc, date_kinds[kind - 1].picture, date_kinds[kind - 1].room);
}

const named_value timers_constants[] = {
    // clang-format off
    {"timer_status_off", 0},          {"timer_status_on", 1},
    {"clocks_sec", 1000},             {"date_digit", 1},
    {"date_fulldigit", 2},            {"date_monthname", 3},
    {"date_fullmonthname", 4},        {"date_weekdaymonthname", 5},
    {"date_weekdayfullmonthname", 6}, {"date_fullweekdaymonthname", 7},
    // clang-format on
};

const function_registration timers_functions[] = {
    {"clock", "", 0, 0, script_clock},
    {"get_secs", "", 0, 0, script_get_secs},
    {"get_millisecs", "", 0, 0, script_get_millisecs},
    {"get_time", "", 0, 0, script_get_time},
    {"get_date", "0", 1, 0, script_get_date},
};

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    clock_start_ms = monotonic_milliseconds();
    register_constants(row, timers_constants, TRV_COUNT_OF(timers_constants));
    row->global("timer_status", 1);
    row->global_array("timer", TIMER_COUNT - 1);
    register_functions(row, timers_functions, TRV_COUNT_OF(timers_functions));
    row->context_hook(HOOK_INIT, timers_init);
    row->hook(HOOK_FRAME, timers_frame);
    row->module_flags(0x100);
    return 1;
}
