// The frame hook: timers advance by elapsed centiseconds while the status is
// on, hold while it is off without jumping afterwards, and the status is
// clamped to 0 or 1.
#include <gtest/gtest.h>

#include "host/host_api.h"
#include "timers/timers_host.h"

namespace {

class TimersFrame : public ::testing::Test {
protected:
    int64_t now = LOAD_MS;

    // Starts each test from a settled clock with every timer at zero.
    void SetUp() override
    {
        now += 1000000;
        set_monotonic_ms(now);
        timer_status() = 1;
        host_run_frames(1);
        for (int i = 0; i < 10; ++i)
            timer(i) = 0;
    }

    void advance(int64_t ms, int frames = 1)
    {
        now += ms;
        set_monotonic_ms(now);
        host_run_frames(frames);
    }
};

TEST_F(TimersFrame, AdvanceByElapsedCentiseconds)
{
    timer(3) = 500;
    advance(1000);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(timer(i), i == 3 ? 600 : 100) << "timer " << i;
    // Sub-centisecond steps are not lost between frames.
    advance(5);
    advance(5);
    EXPECT_EQ(timer(0), 101);
    // Frames without time passing change nothing.
    advance(0, 3);
    EXPECT_EQ(timer(0), 101);
}

TEST_F(TimersFrame, PauseHoldsAndResumesWithoutJump)
{
    advance(250);
    timer_status() = 0;
    timer(1) = 12345; // scripts may set timers while paused
    for (int i = 0; i < 4; ++i)
        advance(500);
    EXPECT_EQ(timer(0), 25);
    EXPECT_EQ(timer(1), 12345);
    timer_status() = 1;
    advance(0);
    EXPECT_EQ(timer(0), 25);
    advance(100);
    EXPECT_EQ(timer(0), 35);
    EXPECT_EQ(timer(1), 12355);
}

TEST_F(TimersFrame, StatusClampedToOffOrOn)
{
    struct clamp_case {
        int32_t written;
        int32_t read;
    };
    const clamp_case cases[] = {{5, 1}, {-3, 0}, {1, 1}, {0, 0}, {MIN_INT, 0}, {2147483647, 1}};
    for (const clamp_case& c : cases) {
        timer_status() = c.written;
        int32_t before = timer(0);
        advance(100);
        EXPECT_EQ(timer_status(), c.read) << "written " << c.written;
        EXPECT_EQ(timer(0), before + (c.read == 1 ? 10 : 0)) << "written " << c.written;
    }
}

// Timer values and the centisecond clock both wrap in 32 bits.
TEST_F(TimersFrame, WrapAround)
{
    timer(0) = 2147483647;
    advance(10);
    EXPECT_EQ(timer(0), MIN_INT);

    // The clock in centiseconds passes 2^32: the difference is still 30.
    int64_t wrap_ms = (int64_t)1 << 32;
    wrap_ms *= 10;
    now = wrap_ms - 100;
    set_monotonic_ms(now);
    host_run_frames(1);
    timer(0) = 0;
    advance(300);
    EXPECT_EQ(timer(0), 30);
}

} // namespace
