// Pixel rules of the 8-bit put kernels and the opaque fx_solid put kernels at
// 16 and 32 bits (put/put_families.h makes the kernels). The ghost rules
// serve every ghost blit at their depth, whatever the blend mode and alpha.
#pragma once

#include <stdint.h>

#include "put/put_walk.h"

// Copies: the key rule leaves the destination alone under a source 0 (index
// 0, the word 0x0000, the dword 0); the no-key rule draws every pixel. Both
// OR in set_bits, which makes every pixel drawn onto a 32-bit destination
// with an alpha channel opaque.
template <typename Pixel, uint32_t SetBits = 0>
struct rule_keyed_copy {
    using pixel = Pixel;
    static constexpr uint32_t set_bits = SetBits;
    void operator()(pixel s, pixel* d) const
    {
        if (s != 0)
            *d = static_cast<pixel>(s | SetBits);
    }
};

template <typename Pixel, uint32_t SetBits = 0>
struct rule_copy {
    using pixel = Pixel;
    void operator()(pixel s, pixel* d) const { *d = static_cast<pixel>(s | SetBits); }
};

template <typename Pixel>
inline constexpr bool rule_is_block_copy<rule_copy<Pixel, 0>> = true;
template <typename Pixel, uint32_t SetBits>
inline constexpr bool rule_is_keyed_copy<rule_keyed_copy<Pixel, SetBits>> = true;

using rule8_key = rule_keyed_copy<uint8_t>;
using rule8_nokey = rule_copy<uint8_t>;
using rule16_key = rule_keyed_copy<uint16_t>;
using rule16_nokey = rule_copy<uint16_t>;
template <bool DstAlpha>
using rule32_key = rule_keyed_copy<uint32_t, DstAlpha ? 0xFF000000u : 0u>;
template <bool DstAlpha>
using rule32_nokey = rule_copy<uint32_t, DstAlpha ? 0xFF000000u : 0u>;

// 8-bit ghost: the palette index the ghost table gives for the pair.
struct rule8_ghost {
    using pixel = uint8_t;
    const uint8_t* table = ghost_table; // 256 x 256: [source * 256 + destination]
    void operator()(pixel s, pixel* d) const
    {
        if (s != 0)
            *d = table[s * 256 + *d];
    }
};

// 16-bit ghost, half of each: the low bit of every channel is dropped before
// the sum so no channel carries into its neighbour.
struct rule16_ghost {
    using pixel = uint16_t;
    void operator()(pixel s, pixel* d) const
    {
        if (s != 0)
            *d = static_cast<pixel>(((s & 0xF7DEu) + (*d & 0xF7DEu)) >> 1);
    }
};

// Without a destination alpha channel: the channel average, alpha byte 0.
// With one: the source laid at half opacity over the destination, whose
// alpha a weights its own channels; the composed alpha is a + (255 - a) / 2.
template <bool DstAlpha>
struct rule32_ghost {
    using pixel = uint32_t;
    void operator()(pixel s, pixel* d) const
    {
        if (s == 0)
            return;
        const uint32_t dv = *d;
        if constexpr (!DstAlpha) {
            *d = ((s & 0xFEFEFEu) + (dv & 0xFEFEFEu)) >> 1;
        } else {
            const uint32_t a = dv >> 24;
            if (a == 0) {
                *d = s | 0x80000000u;
                return;
            }
            const uint32_t composed = ((255 - a) >> 1) + a; // 128..255
            uint32_t out = composed << 24;
            for (int shift = 16; shift >= 0; shift -= 8) {
                const uint32_t dc = (dv >> shift) & 0xFF;
                const uint32_t sc = (s >> shift) & 0xFF;
                const uint32_t c = ((((dc + 1) * a) >> 9) + (sc >> 1)) * 255 / composed;
                out |= c << shift;
            }
            *d = out;
        }
    }
};
