#include "timers_host.h"

#include <stdlib.h>
#include <time.h>

#include <string>

#include <gtest/gtest.h>

#include "host/host_api.h"

namespace {

// Local time in a zone with summer time, written as a POSIX rule so no zone
// database is needed; the Python model reads the same TZ.
const char* const TEST_ZONE = "CET-1CEST,M3.5.0,M10.5.0/3";

struct timers_host_environment : ::testing::Environment {
    void SetUp() override
    {
        setenv("TZ", TEST_ZONE, 1);
        tzset();
        set_monotonic_ms(LOAD_MS);
        set_wall_seconds(0);
        ASSERT_TRUE(host_start({"timers"}));
    }
    void TearDown() override { host_stop(); }
};

const auto* timers_environment = ::testing::AddGlobalTestEnvironment(new timers_host_environment);

void set_variable(const char* name, int64_t value)
{
    setenv(name, std::to_string(value).c_str(), 1);
}

} // namespace

void set_monotonic_ms(int64_t ms)
{
    set_variable("TRV_TIMERS_FAKE_MS", ms);
}

void set_wall_seconds(int64_t seconds)
{
    set_variable("TRV_TIMERS_FAKE_TIME", seconds);
}

void release_clocks()
{
    unsetenv("TRV_TIMERS_FAKE_MS");
    unsetenv("TRV_TIMERS_FAKE_TIME");
}

int32_t& timer_status()
{
    return *host_mem(host_global_offset("timer_status"));
}

int32_t& timer(int i)
{
    return *host_mem(host_global_offset("timer") + i);
}
