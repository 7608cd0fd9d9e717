#include "timers_clock.h"

#include <stdlib.h>
#include <time.h>

// The pinned value of a clock, when its variable is set to a number.
static bool pinned_clock(const char* variable, int64_t* value)
{
    const char* text = getenv(variable);
    if (text == nullptr || *text == '\0')
        return false;
    char* end = nullptr;
    long long v = strtoll(text, &end, 10);
    if (*end != '\0')
        return false;
    *value = v;
    return true;
}

// A clock in units_per_second (1000 or 1), or its pinned value.
static int64_t read_clock(const char* variable, clockid_t id, int64_t units_per_second)
{
    int64_t pinned;
    if (pinned_clock(variable, &pinned))
        return pinned;
    struct timespec now;
    clock_gettime(id, &now);
    return (int64_t)now.tv_sec * units_per_second + now.tv_nsec / (1000000000 / units_per_second);
}

int64_t monotonic_milliseconds()
{
    return read_clock("TRV_TIMERS_FAKE_MS", CLOCK_MONOTONIC, 1000);
}

int64_t wall_clock_seconds()
{
    return read_clock("TRV_TIMERS_FAKE_TIME", CLOCK_REALTIME, 1);
}
