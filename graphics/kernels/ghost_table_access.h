// The 8-bit ghost table as the kernels and the kernel choice see it. The
// palette code owns the table; it exists only while the screen is 8-bit.
#pragma once

#include <stdint.h>

#include "graphics/color/palette.h"

inline const uint8_t* kernel_ghost_table() { return ghost_table; }

// Refills the table from the active palette when a palette change left it
// stale; nothing when there is no table.
inline void refresh_ghost_table_if_pending() {
    if (ghost_table != nullptr && palette_flags.ghost_rebuild_pending) rebuild_ghost_table();
}
