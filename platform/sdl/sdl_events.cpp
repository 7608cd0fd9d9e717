// The SDL backend's event pump: keys into the DirectInput key state, the
// Win32 virtual-key state and the host's key messages; mouse motion, buttons
// and wheel into one DirectInput mouse read per pump, less the pointer's
// moves to where the program warped it; game controllers as DirectInput
// joysticks; window events into the minimised state and lost surfaces.
#include <SDL.h>

#include <map>
#include <vector>

#include "platform/display/ddraw_control.h"
#include "platform/input/dinput_control.h"
#include "platform/input/dinput_internal.h"
#include "platform/backend/sdl_control.h"
#include "platform/sdl/sdl_internal.h"

namespace {
struct pump_state {
    platform_key_sink sink = nullptr;
    bool quit = false;
    bool toggles_read = false;
    uint8_t toggled[256] = {}; // low bit of the toggle keys' state bytes
    uint32_t buttons = 0;      // DirectInput order: left, right, middle, 4, 5
    // Mouse motion and wheel since the last device read, in frame pixels
    // and wheel units (120 a notch).
    int32_t dx = 0, dy = 0, wheel = 0;
    bool mouse_changed = false;
    // Keys pressed during the pump under way, and keys released in the same
    // pump they were pressed in: a tap shorter than a frame still reads as
    // held for one frame, released at the next pump.
    bool pressed_now[256] = {};
    std::vector<int32_t> late_releases;
    std::map<SDL_JoystickID, int32_t> controllers; // SDL instance -> stand-in index
};
pump_state pump;

bool is_toggle(int32_t vk)
{
    return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL || vk == VK_INSERT;
}

// The generic virtual key Windows reports in key messages for a sided one.
int32_t generic_key(int32_t vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

void read_toggles()
{
    if (pump.toggles_read)
        return;
    pump.toggles_read = true;
    const SDL_Keymod mod = SDL_GetModState();
    pump.toggled[VK_CAPITAL] = (mod & KMOD_CAPS) ? 1 : 0;
    pump.toggled[VK_NUMLOCK] = (mod & KMOD_NUM) ? 1 : 0;
    pump.toggled[VK_SCROLL] = (mod & KMOD_SCROLL) ? 1 : 0;
    for (int32_t vk : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL})
        platform_set_virtual_key(vk, pump.toggled[vk]);
}

void key_event(const SDL_KeyboardEvent& e)
{
    const bool down = e.type == SDL_KEYDOWN;
    const int32_t index = sdl_key_index(e.keysym.scancode);
    const int32_t vk = sdl_virtual_key(e.keysym.scancode);
    if (index != 0 && down)
        pump.pressed_now[index] = true;
    if (index != 0 && !down && pump.pressed_now[index])
        pump.late_releases.push_back(index);
    else if (index != 0)
        platform_dinput_set_key(index, down ? 1 : 0);
    if (vk == 0)
        return;
    read_toggles();
    if (down && !e.repeat && is_toggle(vk))
        pump.toggled[vk] ^= 1;
    const uint8_t held = down ? 0x80 : 0;
    platform_set_virtual_key(vk, (uint8_t)(held | pump.toggled[vk]));
    const int32_t message_key = generic_key(vk);
    if (message_key != vk) {
        // The generic byte is held while either side is.
        uint8_t state[256];
        platform_get_keyboard_state(state);
        const int32_t left = message_key == VK_SHIFT ? VK_LSHIFT : (message_key == VK_CONTROL ? VK_LCONTROL : VK_LMENU);
        platform_set_virtual_key(message_key, (uint8_t)((state[left] | state[left + 1]) & 0x80));
    }
    if (!pump.sink)
        return;
    uint32_t data = 1u | (uint32_t)(index & 0x7F) << 16;
    if (index & 0x80)
        data |= 1u << 24;
    if (!down)
        data |= 0xC0000000u;
    else if (e.repeat)
        data |= 1u << 30;
    pump.sink(message_key, (int32_t)data);
}

uint32_t button_bit(uint8_t sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1u;
    case SDL_BUTTON_RIGHT: return 2u;
    case SDL_BUTTON_MIDDLE: return 4u;
    case SDL_BUTTON_X1: return 8u;
    case SDL_BUTTON_X2: return 16u;
    default: return 0u;
    }
}

// Hundredths of a degree clockwise from up; -1 centred.
int32_t hat_angle(uint8_t hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return -1;
    }
}

// SDL's -32768..32767 to the raw 0..65535 the joystick stand-in maps
// through each axis's range.
int32_t raw_axis(int16_t value)
{
    return (int32_t)value + 32768;
}

const int32_t MAX_AXES = 8, MAX_HATS = 4, MAX_BUTTONS = 128;

void add_controller(int32_t device)
{
    SDL_Joystick* j = SDL_JoystickOpen(device);
    if (!j)
        return;
    // SDL answers -1 for a count it could not read.
    const int32_t axes = SDL_clamp(SDL_JoystickNumAxes(j), 0, MAX_AXES);
    const int32_t hats = SDL_max(SDL_JoystickNumHats(j), 0), buttons = SDL_max(SDL_JoystickNumButtons(j), 0);
    const char* name = SDL_JoystickName(j);
    const int32_t index = platform_dinput_add_joystick(name ? name : "Joystick", name ? name : "Joystick",
                                                       (1u << axes) - 1u, buttons, hats, 0);
    if (index < 0) {
        SDL_JoystickClose(j);
        return;
    }
    pump.controllers[SDL_JoystickInstanceID(j)] = index;
    for (int32_t a = 0; a < axes; ++a)
        platform_dinput_set_axis(index, a, raw_axis(SDL_JoystickGetAxis(j, a)));
    for (int32_t h = 0; h < SDL_min(hats, MAX_HATS); ++h)
        platform_dinput_set_hat(index, h, hat_angle(SDL_JoystickGetHat(j, h)));
    for (int32_t b = 0; b < SDL_min(buttons, MAX_BUTTONS); ++b)
        platform_dinput_set_button(index, b, SDL_JoystickGetButton(j, b));
}

int32_t controller_of(SDL_JoystickID id)
{
    auto it = pump.controllers.find(id);
    return it == pump.controllers.end() ? -1 : it->second;
}

void window_event(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        // What the display held is gone until the program restores it.
        platform_set_minimized(1);
        platform_ddraw_lose_surface(0);
        platform_ddraw_lose_surface(1);
        break;
    case SDL_WINDOWEVENT_RESTORED: platform_set_minimized(0); break;
    case SDL_WINDOWEVENT_CLOSE: pump.quit = true; break;
    default: break;
    }
}

// The pointer's place goes to the cursor record in screen coordinates; its
// motion counts toward the next mouse read unless the pointer only went
// where a warp put it.
void motion_event(const SDL_MouseMotionEvent& e, bool counted)
{
    if (counted) {
        pump.dx += e.xrel;
        pump.dy += e.yrel;
        pump.mouse_changed = true;
    }
    int32_t x = 0, y = 0;
    sdl_client_origin(&x, &y);
    win32_track_cursor(x + e.x, y + e.y);
}

// Reads the motion the server has reported so far, leaving other events
// queued for the pump.
void take_motion_events(bool counted)
{
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1)
        motion_event(e.motion, counted);
}
} // namespace

void sdl_move_pointer(int32_t x, int32_t y)
{
    // The user's motion so far still counts. The warp waits for the server,
    // so its motion event is queued when it returns, and is taken uncounted.
    take_motion_events(true);
    sdl_warp_pointer(x, y);
    take_motion_events(false);
}

void platform_set_key_sink(platform_key_sink sink)
{
    pump.sink = sink;
}

int32_t platform_quit_requested(void)
{
    return pump.quit ? 1 : 0;
}

void sdl_pump_events(void)
{
    for (int32_t index : pump.late_releases)
        platform_dinput_set_key(index, 0);
    pump.late_releases.clear();
    for (bool& pressed : pump.pressed_now)
        pressed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: pump.quit = true; break;
        case SDL_WINDOWEVENT: window_event(e.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key_event(e.key); break;
        case SDL_MOUSEMOTION: motion_event(e.motion, true); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.state == SDL_PRESSED)
                pump.buttons |= button_bit(e.button.button);
            else
                pump.buttons &= ~button_bit(e.button.button);
            pump.mouse_changed = true;
            break;
        case SDL_MOUSEWHEEL:
            pump.wheel += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * 120;
            pump.mouse_changed = true;
            break;
        case SDL_JOYDEVICEADDED: add_controller(e.jdevice.which); break;
        case SDL_JOYAXISMOTION:
            if (e.jaxis.axis < MAX_AXES)
                platform_dinput_set_axis(controller_of(e.jaxis.which), e.jaxis.axis, raw_axis(e.jaxis.value));
            break;
        case SDL_JOYHATMOTION:
            platform_dinput_set_hat(controller_of(e.jhat.which), e.jhat.hat, hat_angle(e.jhat.value));
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            platform_dinput_set_button(controller_of(e.jbutton.which), e.jbutton.button,
                                       e.jbutton.state == SDL_PRESSED);
            break;
        default: break;
        }
    }
    // One device read carries everything since the last pump.
    if (pump.mouse_changed)
        platform_dinput_queue_mouse(pump.dx, pump.dy, pump.wheel, pump.buttons);
    pump.dx = pump.dy = pump.wheel = 0;
    pump.mouse_changed = false;
}
