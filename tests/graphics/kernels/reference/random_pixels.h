// Seeded pixel values for the sweeps: plain random words mixed with the
// values where kernels go wrong (0, 1, max-1, max, the whole-word key, the
// channel masks, and 32-bit words with telling alpha bytes).
#pragma once

#include <stdint.h>

#include <random>

#include "kernel_harness.h"

namespace harness {

struct pixel_source {
    std::mt19937 rng;
    explicit pixel_source(uint32_t seed) : rng(seed) {}

    uint32_t pixel(int32_t depth);
    int32_t below(int32_t n) { return (int32_t)(rng() % (uint32_t)n); }
    void fill(test_graphic* g)
    {
        for (int32_t y = 0; y < g->g.height; ++y)
            for (int32_t x = 0; x < g->g.width; ++x)
                g->set(x, y, pixel(g->g.depth));
    }
    // Gives about two 32-bit pixels in three an alpha byte from the list,
    // keeping their color: the alpha rules turn on these values.
    template <size_t n>
    void force_alpha(test_graphic* g, const uint32_t (&alphas)[n])
    {
        for (int32_t y = 0; y < g->g.height; ++y)
            for (int32_t x = 0; x < g->g.width; ++x)
                if (rng() % 3 != 0)
                    g->set(x, y, (g->get(x, y) & 0x00FFFFFFu) | alphas[rng() % n] << 24);
    }
};

} // namespace harness
