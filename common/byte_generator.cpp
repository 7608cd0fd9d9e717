// The pseudo-random byte source: a 127-byte pool walked by an index that the
// pool itself steers. Cheap enough to mix whole files byte by byte.
#include "byte_generator.h"

#include <stddef.h>

enum { INDEX_BYTE = 127, WARM_UP_STEPS = 2048, KEY_BYTES = 127 };

uint8_t byte_generator_step(struct byte_generator* g)
{
    uint8_t i = g->state[INDEX_BYTE];
    uint8_t j = (uint8_t)((g->state[i] + i) & 127);
    if (j == INDEX_BYTE)
        j = 0;
    g->state[INDEX_BYTE] = j;
    g->state[j] = (uint8_t)(g->state[j] + i + 1);
    return g->state[j];
}

void seed_byte_generator(struct byte_generator* g, int32_t value, const char* key)
{
    uint32_t bits = (uint32_t)value;
    for (int n = 0; n < 128; ++n)
        g->state[n] = (uint8_t)(bits >> (8 * (n % 4)));
    if (key != nullptr) {
        for (int n = 0; n < KEY_BYTES && key[n] != '\0'; ++n)
            g->state[n] ^= (uint8_t)key[n];
    }
    // The index byte took the value's top byte; 127 is a legal start too.
    g->state[INDEX_BYTE] &= 127;
    for (int n = 0; n < WARM_UP_STEPS; ++n)
        byte_generator_step(g);
}

void byte_generator_xor(struct byte_generator* g, uint8_t* data, uint32_t length)
{
    for (uint32_t n = 0; n < length; ++n)
        data[n] ^= byte_generator_step(g);
}
