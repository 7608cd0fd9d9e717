// Handlers and hooks of the dynamic memory module, shared between its files.
#pragma once

#include "trv/host.h"

// The block table published in host_context; module-global so the exit hook,
// which gets no context, can still free what is held.
extern struct dynamic_block dynamic_blocks[DYNAMIC_BLOCK_COUNT];

void dynmem_clear_blocks(void);
int32_t dynmem_free_all(void);

void script_malloc(struct host_context* hc);
void script_free(struct host_context* hc);
void script_memory_free(struct host_context* hc);
void script_memory_system(struct host_context* hc);
void script_encode(struct host_context* hc);

// Script offsets of a block of n ints whose allocation starts address_delta
// bytes from the start of data memory: first is the offset of the first
// 4-byte boundary in the allocation, made odd; last is first + n. False when
// last does not fit a script value.
bool dynamic_block_span(int64_t address_delta, int32_t n, int32_t* first, int32_t* last);

// Bytes a block of n ints takes (n ints, one for the int at last and one for
// the odd adjustment); 0 when that does not fit the address space.
uint32_t dynamic_block_bytes(int32_t n);
