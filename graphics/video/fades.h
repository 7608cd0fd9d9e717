// Screen brightness and fades. Each channel's brightness runs 0..200: 100 is
// normal, 0 black, 200 white. A fade moves it from where it is to a target
// in 64ths, one step per frame. At 8 bits the brightness is applied to the
// palette; at 16 and 32 bits to the back buffer before it is presented.
#pragma once

#include <stdint.h>

#include "trv/host.h"

// Palette entries first .. first + count - 1.
struct palette_range {
    int32_t first, count;
};

struct fade_state {
    int32_t start[3];           // brightness when the fade began
    int32_t target[3];          // brightness it ends at
    int32_t position;           // 0..64
    int32_t speed;              // added to position every step
    struct palette_range range; // entries the 8-bit pass recomputes
    uint8_t by_module;          // the module started it around a palette or mode change
    uint8_t running;
};
extern struct fade_state fade;

// Starts a fade to target at speed: fading becomes 1 and the frames are
// presented whole while it runs.
void start_fade(const int32_t target[3], int32_t speed);
// One step; the frame pipeline calls it while a fade runs.
void fade_step(void);
// A whole fade to black within the call, before a palette is replaced or the
// mode changes; and the fade back in that follows, stepped by the frames.
void fade_to_black_now(void);
void start_fade_in(void);

// The brightness passes. The 8-bit one recomputes the output palette's
// entries in range (null: all 256) from the active palette and uploads it;
// the others rewrite the whole back buffer and ignore the range.
void brightness_palette8(const struct palette_range* range);
void brightness_screen16(const struct palette_range* range);
void brightness_screen32(const struct palette_range* range);
// The pass of the screen depth.
void brightness_pass(const struct palette_range* range);
// The palette upload's pass over the whole palette while no fade runs.
void apply_palette_brightness(void);

void script_fade(struct host_context* hc);
void script_fade_off(struct host_context* hc);
void script_fade_on(struct host_context* hc);
