// The two-plane select of one row, for each pixel width: every pixel of out
// gets plane 1's pixel where it is not 0, else plane 2's. The rows run in the
// widest registers the processor has (chosen once, at load), with the same
// pixels at every width.
#pragma once

#include <stdint.h>

void select_plane_row(uint8_t* out, const uint8_t* front, const uint8_t* back, int32_t width);
void select_plane_row(uint16_t* out, const uint16_t* front, const uint16_t* back, int32_t width);
void select_plane_row(uint32_t* out, const uint32_t* front, const uint32_t* back, int32_t width);
