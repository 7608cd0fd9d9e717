// The small pseudo-random byte source of the standard library modules: a
// 127-byte pool and an index byte. One table look-up, two additions and a
// mask per byte. Each module that uses it owns one state.
#pragma once

#include <stdint.h>

struct byte_generator {
    uint8_t state[128]; // 0..126 the pool, 127 the current index
};

// Next output byte, advancing the state.
uint8_t byte_generator_step(struct byte_generator* g);

// Fills all 32 words of the state with value (little-endian), XORs the first
// bytes with key (up to its NUL, at most 127 bytes; key may be null), masks
// the index and discards 2048 steps.
void seed_byte_generator(struct byte_generator* g, int32_t value, const char* key);

// XORs each byte of data with the next output: applying it twice with the
// same seed and key restores the data.
void byte_generator_xor(struct byte_generator* g, uint8_t* data, uint32_t length);
