// Stand-ins for the primitive rasterisers published in the device table,
// until they exist; they draw nothing and read 0.
#pragma once

#include "trv/graphics_device.h"

// Stores the eleven primitive slots.
void fill_primitive_slots(struct graphics_device_table* t);
