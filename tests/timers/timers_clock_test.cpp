// clock counts milliseconds since the module was loaded; get_secs and
// get_millisecs read the system tick count.
#include <string.h>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "timers/timers_host.h"

namespace {

TEST(TimersClock, MillisecondsSinceLoad)
{
    set_monotonic_ms(LOAD_MS);
    EXPECT_EQ(host_call("clock"), 0);
    set_monotonic_ms(LOAD_MS + 1234);
    EXPECT_EQ(host_call("clock"), 1234);
    set_monotonic_ms(LOAD_MS + 3000000000LL);
    EXPECT_EQ(host_call("clock"), (int32_t)3000000000u);
}

TEST(TimersClock, TickCount)
{
    struct tick_case {
        int64_t ms;
        int32_t secs;
        int32_t millisecs;
    };
    const tick_case cases[] = {
        // clang-format off
        {0, 0, 0},
        {999, 0, 999},
        {86400123, 86400, 86400123},
        {4000000123LL, 4000000, (int32_t)4000000123u},   // above 2^31: secs unsigned
        {((int64_t)1 << 32) + 5, 0, 5},                  // the tick count wraps at 2^32
        // clang-format on
    };
    for (const tick_case& c : cases) {
        set_monotonic_ms(c.ms);
        EXPECT_EQ(host_call("get_secs"), c.secs) << c.ms;
        EXPECT_EQ(host_call("get_millisecs"), c.millisecs) << c.ms;
    }
}

// Unpinned, the real monotonic clock is read and never steps back.
TEST(TimersClock, RealClockDoesNotStepBack)
{
    release_clocks();
    int32_t first = host_call("clock");
    int32_t second = host_call("clock");
    EXPECT_GE(second, first);
    const char* text = host_text(host_call("get_time"));
    EXPECT_EQ(strlen(text), 8u);
    EXPECT_EQ(text[2], ':');
    EXPECT_EQ(text[5], ':');
    set_monotonic_ms(LOAD_MS);
    set_wall_seconds(0);
}

} // namespace
