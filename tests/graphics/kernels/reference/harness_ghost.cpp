// Points the graphics module's ghost table at the table a test chose. The
// 8-bit ghost kernels read it; the palette code normally owns it.
#include <stdint.h>

#include "graphics/color/palette.h"

namespace harness {

// Returns the table it replaces, for the caller to put back.
const uint8_t* install_ghost_table(const uint8_t* table)
{
    const uint8_t* previous = ghost_table;
    ghost_table = const_cast<uint8_t*>(table); // the kernels only read it
    return previous;
}

} // namespace harness
