// Filling the graphics_device_table at start-up.
#pragma once

#include <stdint.h>

// Stores every slot, creates the graphic registry and the render-list set.
// 0 when either of those cannot be made.
int32_t fill_device_table(void);

int32_t get_spare_flag(void);
int32_t get_filter_scale_flag(void);
