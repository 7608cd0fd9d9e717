// Resets of each part of the platform library, called by platform_reset.
#pragma once

void reset_libraries(void);
void reset_system_state(void);
void reset_call_log(void);
