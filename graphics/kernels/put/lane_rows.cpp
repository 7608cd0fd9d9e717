// The level of the lane rows, from the processor's own.
#include "put/lane_rows.h"

int32_t lane_row_level = keyed_row_level_supported();
