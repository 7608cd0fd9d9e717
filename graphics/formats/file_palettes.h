// What the palette block of an 8-bit graphic file does to the palette: the
// first such file sets the palette for the ones after it, and under a
// forced palette files drawn in another palette are remapped to it.
#pragma once

#include <stdint.h>

// Checksum (6-bit rule) of the palette last forced or loaded explicitly.
extern uint32_t forced_palette_checksum;

// Replaces the active palette (components 0..255): the screen fades to
// black at once, takes the palette and fades back in.
void adopt_palette(const uint8_t* rgb);

// The palette block of an 8-bit file being loaded (768 bytes as stored;
// six_bit: components 0..63, else 0..255). On an 8-bit screen it applies
// the adoption rules and returns true when the file's pixels must be
// remapped to the forced palette (remap_table is then ready). On a deeper
// screen it fills local with the colors in 0..255 for the conversion up and
// returns false.
bool take_file_palette(const uint8_t* raw, bool six_bit, uint8_t* local);
