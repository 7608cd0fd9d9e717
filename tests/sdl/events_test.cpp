// Events of the real window that Xvfb cannot make on its own: a game
// controller (SDL's virtual joystick, its moves as SDL's events) read
// through the joystick functions,
// and the window minimised and restored (the surfaces lost, then restored
// by the graphics module's next present).
#include <SDL.h>
#include <string.h>

#include "ddraw_control.h"
#include "host/host_fixture.h"
#include "platform.h"
#include "sdl_control.h"
#include "sdl/x_display.h"

namespace {

// A missing constant fails the expectation but still yields 0, so the test goes on and reports the
// name.
int32_t constant(const char* name)
{
    int32_t value = 0;
    EXPECT_TRUE(host_constant(name, &value)) << name;
    return value;
}

TEST(SdlEvents, VirtualControllerReadsAsAJoystick)
{
    REQUIRE_X_DISPLAY();
    // SDL's virtual joystick with 3 axes, 4 buttons and 1 hat, matching the counts checked below.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 1);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    // The events are pumped before host_start so the pad is already counted as connected when the
    // input module starts.
    platform_pump_events(); // the controller arrives before the game starts
    ASSERT_TRUE(host_start({"stdmain", "graphics2D", "input"}));
    EXPECT_EQ(host_call("inputlib_info", {constant("inlib_joys_connected")}), 1);
    EXPECT_STREQ(host_text(host_call("joy_info", {0, constant("joy_model")})), SDL_JoystickName(pad));
    EXPECT_EQ(host_call("joy_info", {0, constant("joy_axes")}), 3);
    EXPECT_EQ(host_call("joy_info", {0, constant("joy_buttons")}), 4);

    struct row {
        int16_t x, y;
        uint8_t hat;
        int32_t button;
        // Axes read on a scale of -1000 to 1000: 32767 gives 1000, -32768 gives -1000, and 16384,
        // half of 32768, gives 500. A button of -1 means that no button is pressed.
        int32_t position_x, position_y, hat_value;
    } rows[] = {
        {32767, -32768, SDL_HAT_RIGHT, 2, 1000, -1000, 90000},
        {0, 16384, SDL_HAT_LEFTUP, 0, 0, 500, 315000},
        {-32768, 0, SDL_HAT_CENTERED, -1, -1000, 0, 65536},
    };
    for (const row& r : rows) {
        // The controller's own events, as SDL reports moves of a real one.
        const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
        SDL_Event e = {};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.which = id;
        e.jaxis.axis = 0, e.jaxis.value = r.x;
        SDL_PushEvent(&e);
        e.jaxis.axis = 1, e.jaxis.value = r.y;
        SDL_PushEvent(&e);
        // The union is cleared before the hat event so no axis fields are left in it.
        e = {};
        e.type = SDL_JOYHATMOTION;
        e.jhat.which = id;
        e.jhat.value = r.hat;
        SDL_PushEvent(&e);
        // Every button gets an event, released unless it is the row's button, so the button
        // pressed in the previous row is let go.
        for (int32_t b = 0; b < 4; ++b) {
            e = {};
            e.type = b == r.button ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
            e.jbutton.which = id;
            e.jbutton.button = (uint8_t)b;
            e.jbutton.state = b == r.button ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
        // One frame lets the host take in all the queued events before the reads.
        host_run_frames(1);
        EXPECT_EQ(host_call("get_joy_position", {0, constant("joy_axis_x")}), r.position_x) << r.x;
        EXPECT_EQ(host_call("get_joy_position", {0, constant("joy_axis_y")}), r.position_y) << r.y;
        EXPECT_EQ(host_call("get_joy_hat", {0, 0}), r.hat_value) << (int)r.hat;
        for (int32_t b = 0; b < 4; ++b)
            EXPECT_EQ(host_call("get_joy_button", {0, b}), b == r.button ? 1 : 0) << "button " << b;
    }
    // The host is stopped before the pad is closed and detached, so the pad is never read after it
    // is gone.
    host_stop();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
}

void push_window_event(uint8_t what)
{
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    // The event carries no window ID; the host's handling of it is all that the test checks.
    SDL_PushEvent(&e);
}

TEST(SdlEvents, MinimisedWindowLosesItsSurfacesUntilRestored)
{
    REQUIRE_X_DISPLAY();
    ASSERT_TRUE(host_start({"stdmain", "graphics2D"}));
    host_set_window_size(320, 240);
    ASSERT_EQ(host_call("set_mode", {320, 240, 16, constant("mode_window")}), 1);
    // Two frames leave a presented screen behind, and the log is then cleared so only calls made
    // after minimising count.
    host_run_frames(2);
    platform_clear_call_log();
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    host_run_frames(1);
    EXPECT_EQ(platform_is_minimized(), 1);
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    // Several frames give the graphics module time to restore the primary surface and present
    // again.
    host_run_frames(3);
    EXPECT_EQ(platform_is_minimized(), 0);
    const std::string log = platform_call_log();
    const size_t restored = log.find("ddraw Restore primary");
    ASSERT_NE(restored, std::string::npos) << "the lost primary was never restored";
    // The search starts at the restore, so the present has to come after it, not before.
    EXPECT_NE(log.find("ddraw Blt back->primary", restored), std::string::npos) << "no present after the restore";
    host_stop();
}

} // namespace
