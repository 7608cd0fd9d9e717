// Where dynamic blocks live. Scripts address a block with an int32 offset
// from the start of data memory, so every block must lie within reach of it:
// on a 64-bit machine the heap may be anywhere, so blocks are carved from one
// reservation of address space placed near data memory, committed page by
// page as blocks are made. A 32-bit address space is reachable whole, so
// there the heap serves.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Address space the reservation takes on a 64-bit machine.
#define BLOCK_REGION_BYTES ((size_t)2 << 30)

// Reserves bytes of address space near data memory (data_bytes long at
// near), placed so that every int in it has an int32 offset from near.
// False, with nothing reserved, when no such place is free.
bool block_region_open(const void* near, size_t data_bytes, size_t bytes);

// The data memory the open region was placed for; null when none is open.
const void* block_region_near(void);

// bytes of zeroed, writable memory from the region; null when it has no room.
void* block_region_alloc(size_t bytes);

// Gives a block back; its pages read zero when handed out again. False when
// the block is not the region's.
bool block_region_free(void* block);

// Releases the whole reservation (blocks still in it included).
void block_region_close(void);

// A zeroed block whose ints data memory at hc_mem reaches by int32 offsets;
// null when it cannot be placed. A region open for hc_mem serves; otherwise
// a 32-bit machine uses the heap, and a 64-bit one opens the region (or
// re-places it when data memory moved and nothing is held) on first use.
void* dynamic_block_alloc(const void* hc_mem, size_t data_bytes, size_t bytes);
void dynamic_block_release(void* block);
