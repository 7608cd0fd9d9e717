// The render-mode-2 clear and restore kernels, by screen depth; each gives
// exactly the pixels of its plain twin (screen/screen_kernels.h).
#pragma once

#include <stdint.h>

void clear8_mmx(int32_t whole);
void clear8_color_mmx(int32_t whole);
void clear16_mmx(int32_t whole);
void clear16_color_mmx(int32_t whole);
void clear32_mmx(int32_t whole);
void clear32_color_mmx(int32_t whole);
void restore8_mmx(int32_t whole);
void restore16_mmx(int32_t whole);
void restore32_mmx(int32_t whole);
