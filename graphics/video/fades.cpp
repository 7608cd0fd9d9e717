/*
 * Runs brightness fades and the passes that apply brightness to the output. start_fade records the
 * current brightness and a target. Each fade_step then adds speed to position, blends
 * screen_brightness between start and target in 64ths, and runs the pass for the screen depth.
 * That pass rewrites the palette at 8 bits, or rewrites every back-buffer pixel through lookup
 * tables at 16 and 32 bits. The running flag is copied into the script variable fading, and fades
 * started by the module are marked by_module so that a script's fade to the same target is not
 * skipped as a repeat.
 */
#include "graphics/video/fades.h"

#include <algorithm>

#include "graphics/core/graphics_state.h"
#include "graphics/core/frame_state.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "graphics/color/palette.h"
#include "trv/script_stack.h"
#include "graphics/video/video_device.h"

struct fade_state fade;

#define MODULE_FADE_SPEED 8
#define FADE_END 64

static const int32_t black[3] = {0, 0, 0};
static const int32_t normal[3] = {100, 100, 100};

static bool same_brightness(const int32_t* a, const int32_t* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Keeps the script global fading in step with the machine.
static void set_running(uint8_t running)
{
    fade.running = running;
    if (int32_t* fading = script_variable(script_vars.fading))
        *fading = running;
}

void start_fade(const int32_t target[3], int32_t speed)
{
    for (int32_t c = 0; c < 3; ++c) {
        fade.start[c] = screen_brightness[c];
        fade.target[c] = target[c];
    }
    // A range of the whole palette makes the 8-bit pass recompute all 256 entries on every step.
    fade.range = {0, 256};
    fade.position = 0;
    fade.speed = speed;
    set_running(1);
    force_full_dump = 1;
}

void fade_step(void)
{
    // In 64 bits: a script may set fading again after a fade of the largest
    // speed has ended, and the frames then step from position 64.
    int64_t p = (int64_t)fade.position + fade.speed;
    // Reaching either end stops the fade, but the brightness of this final step is still applied
    // below.
    if (p <= 0) {
        p = 0;
        set_running(0);
    } else if (p >= FADE_END) {
        p = FADE_END;
        set_running(0);
    }
    fade.position = (int32_t)p;
    // This is a linear blend divided by 64 through the shift. Example: start 100, target 0 and
    // position 16 give (0 + 100 * 48) >> 6 = 75.
    for (int32_t c = 0; c < 3; ++c)
        screen_brightness[c] = (fade.position * fade.target[c] + fade.start[c] * (FADE_END - fade.position)) >> 6;
    brightness_pass(&fade.range);
}

// Runs the current fade to its end within the call.
static void finish_fade(void)
{
    // fade_step clears running once the position reaches 64; at speed 8 from position 0 that takes
    // 8 steps.
    while (fade.running)
        fade_step();
}

void fade_to_black_now(void)
{
    start_fade(black, MODULE_FADE_SPEED);
    // by_module is set after start_fade, and script_fade and script_fade_off read it to decide
    // whether a matching target counts as a repeat.
    fade.by_module = 1;
    finish_fade();
}

void start_fade_in(void)
{
    start_fade(normal, MODULE_FADE_SPEED);
    fade.by_module = 1;
}

// A component v (0..255) at brightness b. Above 100 the palette pass brightens
// towards 252, the top of the 6-bit palette range.
static int32_t palette_component(int32_t v, int32_t b)
{
    // Example: v = 200 at b = 150 gives 200 + 52 * 50 / 100 = 226, and at b = 50 gives 100.
    return b <= 100 ? v * b / 100 : v + (252 - v) * (b - 100) / 100;
}

void brightness_palette8(const struct palette_range* range)
{
    if (!active_palette || !output_palette)
        return;
    // A null range means all 256 entries, and a negative first is raised to 0.
    int32_t first = range ? range->first : 0, count = range ? range->count : 256;
    if (first < 0)
        first = 0;
    // The count is cut so that last never passes 256. Example: first 250 with count 10 gives last
    // 256.
    int32_t last = count > 256 - first ? 256 : first + count;
    for (int32_t i = first; i < last; ++i) {
        for (int32_t c = 0; c < 3; ++c)
            output_palette[i * 3 + c] = (uint8_t)palette_component(active_palette[i * 3 + c], screen_brightness[c]);
    }
    upload_palette(output_palette);
}

static int32_t screen_component(int32_t v, int32_t b)
{
    return b <= 100 ? v * b / 100 : v + (b - 100) * (255 - v) / 100;
}

// The back buffer when it is there and has the depth of the pass.
static struct graphic* screen_of_depth(int32_t depth)
{
    struct graphic* screen = device_table.screen_graphic;
    return screen && screen->pixels && screen->depth == depth ? screen : nullptr;
}

void brightness_screen16(const struct palette_range*)
{
    struct graphic* screen = screen_of_depth(16);
    if (!screen)
        return;
    // There is one lookup table per packed channel. Each index is scaled at the top of its 8-bit
    // span (8i + 7, or 4i + 3 for green) and shifted back, so each pixel costs three lookups.
    uint16_t red[32], green[64], blue[32];
    for (int32_t i = 0; i < 32; ++i) {
        int32_t v = 8 * i + 7;
        red[i] = (uint16_t)(screen_component(v, screen_brightness[0]) >> 3);
        blue[i] = (uint16_t)(screen_component(v, screen_brightness[2]) >> 3);
    }
    for (int32_t i = 0; i < 64; ++i) {
        int32_t v = 4 * i + 3, b = screen_brightness[1];
        // Green brightens towards 255 before its shift. Example: at b = 200 every entry becomes
        // (4i + 3 + 252 - 4i) >> 2 = 63.
        green[i] = (uint16_t)((b <= 100 ? v * b / 100 : v + (b - 100) * (252 - 4 * i) / 100) >> 2);
    }
    uint16_t* p = (uint16_t*)screen->pixels;
    for (int32_t i = 0; i < screen->pixel_count; ++i) {
        uint32_t v = p[i];
        // The pixel layout is red in bits 11 to 15, green in bits 5 to 10 and blue in bits 0 to 4.
        p[i] = (uint16_t)(red[v >> 11] << 11 | green[(v >> 5) & 63] << 5 | blue[v & 31]);
    }
}

void brightness_screen32(const struct palette_range*)
{
    struct graphic* screen = screen_of_depth(32);
    if (!screen)
        return;
    uint32_t red[256], green[256], blue[256];
    for (int32_t i = 0; i < 256; ++i) {
        red[i] = (uint32_t)screen_component(i, screen_brightness[0]) << 16;
        green[i] = (uint32_t)screen_component(i, screen_brightness[1]) << 8;
        blue[i] = (uint32_t)screen_component(i, screen_brightness[2]);
    }
    uint32_t* p = (uint32_t*)screen->pixels;
    for (int32_t i = 0; i < screen->pixel_count; ++i) {
        uint32_t v = p[i];
        // The result holds only the three channels, so bits 24 to 31 of every pixel come out as 0.
        p[i] = red[(v >> 16) & 255] | green[(v >> 8) & 255] | blue[v & 255];
    }
}

void brightness_pass(const struct palette_range* range)
{
    switch (screen_depth()) {
    case 8: brightness_palette8(range); break;
    case 16: brightness_screen16(range); break;
    case 32: brightness_screen32(range); break;
    default: break;
    }
}

void apply_palette_brightness(void)
{
    brightness_palette8(nullptr);
}

void script_fade(struct host_context* hc)
{
    int32_t args[4];
    script_pop_args(hc, args, 4);
    int32_t target[3];
    for (int32_t c = 0; c < 3; ++c)
        target[c] = std::clamp(args[c], 0, 200);
    int32_t speed = args[3] < 1 ? 1 : args[3];
    // A script fade to the target already set is skipped and returns 0, unless that target came
    // from a fade the module started.
    if (!fade.by_module && same_brightness(target, fade.target))
        return script_push(hc, 0);
    start_fade(target, speed);
    fade.by_module = 0;
    script_push(hc, 1);
}

void script_fade_off(struct host_context* hc)
{
    // When a script fade to black is already set, the running fade is stopped where it stands and
    // 0 is returned.
    if (!fade.by_module && same_brightness(fade.target, black)) {
        set_running(0);
        return script_push(hc, 0);
    }
    start_fade(black, MODULE_FADE_SPEED);
    fade.by_module = 0;
    // The fade to black runs to its end and is presented within this call.
    finish_fade();
    present_frame();
    script_push(hc, 1);
}

void script_fade_on(struct host_context* hc)
{
    // Unlike fade and fade_off, this check ignores by_module, and by_module is left as it was.
    if (same_brightness(fade.target, normal))
        return script_push(hc, 0);
    start_fade(normal, MODULE_FADE_SPEED);
    script_push(hc, 1);
}
