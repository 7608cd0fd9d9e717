// How the persistent drawings mix their color into what is under it: per
// channel by a level of 0..255 at 16 and 32 bits, through the ghost table
// at 8 bits.
#include "graphics/color/palette.h"
#include "graphics/draw/rasteriser.h"

namespace {

// The mixes of one 8-bit level after the first, mix(d, q): each makes the
// next candidate from two values before it, 0 standing for the color the
// level leans to and k for the k-th candidate. Levels 8 to 14 lean to the
// drawing color by the chains of levels 6 to 0, which lean to the
// background; level 7 is the first mix alone.
struct mix_chain {
    int32_t count;
    uint8_t steps[3][2];
};

constexpr mix_chain mix_chains[7] = {
    // clang-format off
    {3, {{0, 1}, {0, 2}, {0, 3}}}, // level 0, 14
    {2, {{0, 1}, {0, 2}}}, // level 1, 13
    {3, {{0, 1}, {0, 2}, {3, 2}}}, // level 2, 12
    {1, {{0, 1}}}, // level 3, 11
    {3, {{0, 1}, {2, 1}, {3, 2}}}, // level 4, 10
    {2, {{0, 1}, {2, 1}}}, // level 5, 9
    {3, {{0, 1}, {2, 1}, {3, 1}}}, // level 6, 8
    // clang-format on
};

int32_t ghost_mix(int32_t m, int32_t n)
{
    return ghost_table[(m & 255) * 256 + (n & 255)];
}

} // namespace

int32_t blend16(int32_t d, int32_t q, int32_t level)
{
    int32_t out = 0;
    static const int32_t shifts[3] = {11, 5, 0}, masks[3] = {31, 63, 31};
    for (int c = 0; c < 3; ++c) {
        const int32_t dc = (d >> shifts[c]) & masks[c], qc = (q >> shifts[c]) & masks[c];
        out |= ((dc + (((qc - dc) * level) >> 8)) & masks[c]) << shifts[c];
    }
    return out;
}

int32_t blend32(int32_t d, int32_t q, int32_t level)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int64_t dc = ((uint32_t)d >> shift) & 255, qc = ((uint32_t)q >> shift) & 255;
        out |= (uint32_t)((dc + (((qc - dc) * level) >> 8)) & 255) << shift;
    }
    return (int32_t)out;
}

int32_t blend8(int32_t d, int32_t q, int32_t level)
{
    if (level < 0 || level > 15)
        return d;
    if (level == 15 || !ghost_table)
        return q;
    d &= 255;
    q &= 255;
    // s[0] is the color the level leans to, s[1..] the candidates in the
    // order they are made.
    int32_t s[5];
    s[1] = ghost_mix(d, q);
    int32_t n = 1;
    if (level != 7) {
        const mix_chain& chain = mix_chains[level < 7 ? level : 14 - level];
        s[0] = level < 7 ? d : q;
        for (int32_t k = 0; k < chain.count; ++k)
            s[k + 2] = ghost_mix(s[chain.steps[k][0]], s[chain.steps[k][1]]);
        n = chain.count + 1;
    }
    // The candidates are tried from the last made to the first; a mix that
    // cannot move the background gives way to the color itself, so a
    // drawing never vanishes.
    for (int32_t i = n; i >= 1; --i)
        if (s[i] != d)
            return s[i];
    return q;
}
