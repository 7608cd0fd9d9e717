// The A byte a 32-bit blend kernel gives a drawn pixel. Each blend mode names
// one rule for a destination without an alpha channel and one for a
// destination with it; the rule sees the source and destination words and
// returns the A byte in place (bits 31..24), the color bits clear.
#pragma once

#include <stdint.h>

inline constexpr uint32_t alpha_bits = 0xFF000000u;

struct alpha_zero {
    static constexpr uint32_t of(uint32_t, uint32_t) { return 0; }
};

// The destination keeps its own alpha.
struct alpha_kept {
    static constexpr uint32_t of(uint32_t, uint32_t d) { return d & alpha_bits; }
};

struct alpha_opaque {
    static constexpr uint32_t of(uint32_t, uint32_t) { return alpha_bits; }
};

struct alpha_and {
    static constexpr uint32_t of(uint32_t s, uint32_t d) { return s & d & alpha_bits; }
};

struct alpha_or {
    static constexpr uint32_t of(uint32_t s, uint32_t d) { return (s | d) & alpha_bits; }
};

struct alpha_xor {
    static constexpr uint32_t of(uint32_t s, uint32_t d) { return (s ^ d) & alpha_bits; }
};

// fx_invert without an alpha channel complements the whole source word.
struct alpha_complement {
    static constexpr uint32_t of(uint32_t s, uint32_t) { return ~s & alpha_bits; }
};

// The source's own alpha byte.
struct alpha_source {
    static constexpr uint32_t of(uint32_t s, uint32_t) { return s & alpha_bits; }
};
