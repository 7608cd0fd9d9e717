// The clocks the timers module reads. Both can be pinned by the environment
// so that tests are deterministic:
//   TRV_TIMERS_FAKE_MS    the monotonic clock, in milliseconds
//   TRV_TIMERS_FAKE_TIME  the wall clock, in seconds since 1970
// Each is read at every call, so a test can move time between frames.
#pragma once

#include <stdint.h>

// Milliseconds of a monotonic clock: it keeps counting while the game sleeps
// and never steps back when the wall clock is set.
int64_t monotonic_milliseconds();

// Seconds since 1970 of the wall clock.
int64_t wall_clock_seconds();
