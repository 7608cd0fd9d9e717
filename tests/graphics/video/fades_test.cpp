// The fade machine and the brightness passes on the module's own code.
#include <string.h>

#include "graphics/core/frame_state.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "graphics/video/fades.h"
#include "graphics/core/graphic_object.h"
#include "graphics/color/palette.h"
#include "tests/graphics/core_fixture.h"
#include "trv/script_stack.h"

namespace {

// Gives script handlers a 16-slot integer stack and a top index to push onto and pop from.
class Fades : public GraphicsCore {
protected:
    int32_t stack[16] = {};
    int32_t stack_top = 0;

    // Calls a script handler with integer arguments and returns its result.
    int32_t call(void (*handler)(host_context*), std::initializer_list<int32_t> args)
    {
        // The stack is reset before each call, and exactly one result must remain afterwards. It
        // is read from stack[1], so the top index counts from 1 and slot 0 is not used.
        hc.stack = stack;
        hc.stack_index = &stack_top;
        stack_top = 0;
        for (int32_t a : args)
            script_push(&hc, a);
        hc.arg_count = (int32_t)args.size();
        handler(&hc);
        EXPECT_EQ(stack_top, 1);
        return stack[1];
    }

    // ASSERT_TRUE inside this void helper only leaves the helper; the calling test carries on.
    static void use_depth(int32_t bpp)
    {
        device_table.video_info->bpp = bpp;
        ASSERT_TRUE(device_table.apply_video_mode());
    }

    static void set_brightness(int32_t r, int32_t g, int32_t b)
    {
        screen_brightness[0] = r;
        screen_brightness[1] = g;
        screen_brightness[2] = b;
    }

    // Steps until the fade ends; the brightness after each step.
    static std::vector<int32_t> steps_of_red()
    {
        std::vector<int32_t> red;
        // Stopping after 100 steps keeps a fade that never ends from hanging the test.
        while (fade.running && red.size() < 100) {
            fade_step();
            red.push_back(screen_brightness[0]);
        }
        return red;
    }
};

// The start-up fade goes from 0 to 100 in eight equal steps of 12.5, floored: 12, 25, 37 and so
// on.
TEST_F(Fades, StartUpFadesInFromBlack)
{
    EXPECT_EQ(screen_brightness[0], 0);
    EXPECT_TRUE(fade.running);
    EXPECT_EQ(fade.by_module, 1);
    EXPECT_EQ(steps_of_red(), (std::vector<int32_t>{12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_FALSE(fade.running);
}

// Targets are clamped to 0..200, so -5 becomes 0 and 250 becomes 200. A speed of 16 sixty-fourths
// takes four steps. Red goes from 100 toward 50 as 100 - 50 * 16 / 64 = 87, then 75, 62, 50.
TEST_F(Fades, ScriptFadesClampAndStepIn64ths)
{
    steps_of_red();
    EXPECT_EQ(call(script_fade, {50, -5, 250, 16}), 1);
    EXPECT_EQ(fade.target[1], 0);
    EXPECT_EQ(fade.target[2], 200);
    EXPECT_EQ(fade.by_module, 0);
    EXPECT_EQ(force_full_dump, 1);
    EXPECT_EQ(steps_of_red(), (std::vector<int32_t>{87, 75, 62, 50}));
    EXPECT_EQ(screen_brightness[1], 0);
    EXPECT_EQ(screen_brightness[2], 200);
    EXPECT_EQ(call(script_fade, {50, 0, 200, 1}), 0); // the same target
    // Speed 0 counts as 1: 64 steps.
    EXPECT_EQ(call(script_fade, {0, 0, 0, 0}), 1);
    EXPECT_EQ(steps_of_red().size(), 64u);
    // fade_off answers 0 when the screen is already black, and fade_on answers 0 when it is
    // already on.
    EXPECT_EQ(call(script_fade_off, {}), 0);
    EXPECT_EQ(call(script_fade_on, {}), 1);
    EXPECT_EQ(call(script_fade_on, {}), 0);
    EXPECT_EQ(call(script_fade_off, {}), 1); // black within the call
    EXPECT_FALSE(fade.running);
    EXPECT_EQ(screen_brightness[0], 0);
}

TEST_F(Fades, StepsAfterTheEndStayAtTheTarget)
{
    // The frames step while the script global fading is set, and a script may
    // set it again after the fastest fade has ended.
    steps_of_red();
    // A speed of INT32_MAX jumps straight to the target. The position then stays clamped at 64 on
    // every later step.
    EXPECT_EQ(call(script_fade, {50, 50, 50, INT32_MAX}), 1);
    for (int32_t step = 0; step < 2; ++step) {
        fade_step();
        EXPECT_EQ(fade.position, 64) << step;
        EXPECT_EQ(screen_brightness[0], 50) << step;
    }
}

// Up to 100, a component is scaled by brightness / 100. Above 100 it moves toward 252 by
// (brightness - 100)%: 100 at 150 gives 100 + 152 * 50 / 100 = 176. At 200 every input, 255
// included, becomes 252.
TEST_F(Fades, PalettePass)
{
    ASSERT_NE(output_palette, nullptr);
    active_palette[0] = 255; // palettes from PCX files reach 255
    const struct {
        int32_t brightness;
        int32_t component, expected;
    } cases[] = {
        {200, 0, 252}, {200, 100, 252}, {200, 255, 252}, {0, 252, 0}, {50, 100, 50}, {150, 100, 176}, {100, 77, 77},
    };
    for (const auto& c : cases) {
        active_palette[3] = (uint8_t)c.component;
        set_brightness(c.brightness, c.brightness, c.brightness);
        brightness_pass(nullptr);
        EXPECT_EQ(output_palette[3], c.expected) << c.brightness << " " << c.component;
    }
    // A range leaves the other entries alone.
    set_brightness(0, 0, 0);
    // The range is a first entry and a count. {2, 3} covers entries 2 to 4, that is bytes 6 to 14,
    // and leaves bytes 3 and 15 untouched.
    struct palette_range range = {2, 3};
    memset(output_palette, 9, PALETTE_BYTES);
    brightness_palette8(&range);
    EXPECT_EQ(output_palette[3], 9);
    EXPECT_EQ(output_palette[6], 0);
    EXPECT_EQ(output_palette[14], 0);
    EXPECT_EQ(output_palette[15], 9);
}

// 32-bit pixels use the same rule per channel, with 255 as the top. Red 100 at 150 gives 177, and
// green 50 at 50 gives 25. Checking the last pixel shows that the pass covers the whole buffer.
TEST_F(Fades, ScreenPasses)
{
    use_depth(32);
    graphic* screen = device_table.screen_graphic;
    uint32_t* p32 = (uint32_t*)screen->pixels;
    p32[0] = 0xFF643200; // alpha is dropped
    p32[screen->pixel_count - 1] = 0x00FFFFFF;
    set_brightness(150, 50, 100);
    brightness_pass(nullptr);
    EXPECT_EQ(p32[0], (uint32_t)(177 << 16 | 25 << 8 | 0)); // 100 + 50 x 155 / 100, 50 x 50 / 100
    EXPECT_EQ(p32[screen->pixel_count - 1], 0x00FF7FFFu);   // the last pixel too

    use_depth(16);
    screen = device_table.screen_graphic;
    uint16_t* p16 = (uint16_t*)screen->pixels;
    const struct {
        int32_t brightness;
        uint16_t pixel, expected;
    } cases[] = {
        {100, 0xFFFF, 0xFFFF},
        {0, 0xFFFF, 0x0000},
        {50, 0xF81F, (uint16_t)(((31 * 8 + 7) * 50 / 800) << 11 | ((31 * 8 + 7) * 50 / 800))},
        {200, 0x0000, (uint16_t)(31 << 11 | 63 << 5 | 31)},
        // Red and blue 0 stand for 7: (7 + 50 x 248 / 100) >> 3 = 16; green 1
        // stands for 7: (7 + 50 x (252 - 4) / 100) >> 2 = 32.
        {150, 0x0020, (uint16_t)(16 << 11 | 32 << 5 | 16)},
    };
    // Each case is written at both ends of the screen. Brightness 100 leaves white unchanged, 0
    // turns it black, and 200 lifts black to full white.
    for (const auto& c : cases) {
        p16[0] = c.pixel;
        p16[screen->pixel_count - 1] = c.pixel;
        set_brightness(c.brightness, c.brightness, c.brightness);
        brightness_pass(nullptr);
        EXPECT_EQ(p16[0], c.expected) << c.brightness;
        EXPECT_EQ(p16[screen->pixel_count - 1], c.expected) << c.brightness;
    }
}

} // namespace
