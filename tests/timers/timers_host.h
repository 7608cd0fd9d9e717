// The timers module in the stand-in host with both clocks pinned, and the
// script variables it drives.
#pragma once

#include <stdint.h>

// Pins the monotonic clock (milliseconds) and the wall clock (seconds).
void set_monotonic_ms(int64_t ms);
void set_wall_seconds(int64_t seconds);
void release_clocks();

// The monotonic clock when the module was loaded.
constexpr int64_t LOAD_MS = 5000000;

int32_t& timer_status();
int32_t& timer(int i);
