// The Win32 keyboard and cursor stand-in: the virtual-key state, the US
// layout's character translation, the cursor position and shape, client
// coordinates and the screen metrics the input module reads.
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "platform/display/ddraw_internal.h"
#include "platform/input/dinput_internal.h"
#include "platform/backend/backend.h"
#include "platform/input/win32_input.h"

// All of the Win32 side's state in one value, so that reset_win32_input can bring back every
// default by assigning a fresh one: no key down, a mouse present, the cursor at 0,0 and shown, and
// the client origin at 0,0.
struct win32_input_state {
    // Indexed by virtual key. Bit 0x80 is set while the key is held and bit 1 while its toggle is
    // on; only platform_set_virtual_key writes it.
    uint8_t keys[256] = {};
    bool mouse_present = true;
    platform_point cursor = {0, 0};
    bool cursor_hidden = false;
    platform_point client_origin = {0, 0};
};

static win32_input_state win32;
// The value is never read. Only its address matters, and platform_to_ascii_ex rejects any layout
// handle other than this one.
static int us_layout; // its address is the layout handle

static void log_win32(const char* format, int32_t a, int32_t b)
{
    char line[96];
    // snprintf cuts a longer line off at 95 characters.
    snprintf(line, sizeof line, format, a, b);
    platform_log_call(line);
}

int32_t platform_get_keyboard_state(uint8_t state[256])
{
    platform_log_call("win32 GetKeyboardState");
    if (state == nullptr)
        return 0;
    // The caller gets a copy, so later key changes do not reach an earlier snapshot.
    memcpy(state, win32.keys, 256);
    return 1;
}

void* platform_get_keyboard_layout(uint32_t)
{
    // The thread argument is ignored, so every thread gets the same handle.
    return &us_layout;
}

// The unshifted and shifted characters of the US layout's punctuation keys.
struct punctuation_key {
    uint8_t virtual_key;
    char plain, shifted;
};

static const punctuation_key punctuation[] = {
    // clang-format off
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'}, {0xE2, '\\', '|'},
    // clang-format on
};

static const char shifted_digits[] = ")!@#$%^&*(";

// The character of a key, or -1 for none.
static int32_t translate(uint32_t vk, const uint8_t* state)
{
    // Either the generic byte or a sided byte counts, through its held bit.
    const bool shift = (state[VK_SHIFT] | state[VK_LSHIFT] | state[VK_RSHIFT]) & 0x80;
    const bool control = (state[VK_CONTROL] | state[VK_LCONTROL] | state[VK_RCONTROL]) & 0x80;
    const bool alt = (state[VK_MENU] | state[VK_LMENU] | state[VK_RMENU]) & 0x80;
    // Caps lock and num lock are read from the toggle bit, not from whether the key is held.
    const bool caps = state[VK_CAPITAL] & 1;
    const bool num_lock = state[VK_NUMLOCK] & 1;
    // Alt alone gives no character. Alt with control falls through and counts as control.
    if (alt && !control)
        return -1;
    if (vk >= 'A' && vk <= 'Z') {
        // A control letter gives its position in the alphabet; for example 'C' (0x43) gives 3.
        if (control)
            return (int32_t)(vk - 'A' + 1);
        // Shift and caps lock cancel each other out. Caps lock alone turns 'A' into 'A', and caps
        // lock with shift turns it into 'a'.
        return (shift != caps) ? (int32_t)vk : tolower((int)vk);
    }
    if (control)
        return -1;
    if (vk >= '0' && vk <= '9')
        return shift ? shifted_digits[vk - '0'] : (int32_t)vk;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    // The keypad's operators give characters whatever num lock is. Only its decimal key depends on
    // num lock.
    case 0x6A: return '*';
    case 0x6B: return '+';
    case 0x6D: return '-';
    case VK_DIVIDE: return '/';
    case 0x6E: return num_lock ? '.' : -1;
    default: break;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return num_lock ? (int32_t)('0' + vk - VK_NUMPAD0) : -1;
    for (const punctuation_key& p : punctuation) {
        if (p.virtual_key == vk)
            return (uint8_t)(shift ? p.shifted : p.plain);
    }
    return -1;
}

int32_t platform_to_ascii_ex(uint32_t virtual_key, uint32_t scan_code, const uint8_t state[256], uint16_t* buffer,
                             uint32_t, void* layout)
{
    log_win32("win32 ToAsciiEx 0x%x %d", (int32_t)virtual_key, (int32_t)scan_code);
    // The limit of 255 keeps translate's later reads within the 256-byte state.
    if (state == nullptr || buffer == nullptr || layout != &us_layout || virtual_key > 255)
        return 0;
    int32_t c = translate(virtual_key, state);
    if (c < 0)
        return 0;
    *buffer = (uint16_t)c;
    return 1;
}

// The display the cursor moves on.
static void screen_size(int32_t* width, int32_t* height)
{
    int32_t depth;
    current_display_mode(width, height, &depth);
}

int32_t platform_get_cursor_pos(platform_point* point)
{
    if (point == nullptr)
        return 0;
    *point = win32.cursor;
    return 1;
}

// Where the client area starts on the screen: with the SDL backend, where
// the real window stands now, however it got there; else the test's record.
static platform_point client_origin()
{
    platform_point origin = win32.client_origin;
    // The backend may overwrite the recorded origin with the window's real place, or leave it as
    // the test set it.
    backend().client_origin(&origin.x, &origin.y);
    return origin;
}

int32_t platform_set_cursor_pos(int32_t x, int32_t y)
{
    log_win32("win32 SetCursorPos %d %d", x, y);
    int32_t width, height;
    screen_size(&width, &height);
    // The max with 0 keeps the range valid on a zero-sized display. On a 640-wide display, x = 700
    // becomes 639 and x = -5 becomes 0.
    win32.cursor.x = std::clamp(x, 0, std::max(width - 1, 0));
    win32.cursor.y = std::clamp(y, 0, std::max(height - 1, 0));
    // The real pointer moves too (nothing while headless).
    const platform_point origin = client_origin();
    // The backend takes client coordinates, so the origin is subtracted from the clamped screen
    // position.
    backend().move_pointer(win32.cursor.x - origin.x, win32.cursor.y - origin.y);
    return 1;
}

void* platform_set_cursor(void* cursor)
{
    platform_log_call(cursor ? "win32 SetCursor shown" : "win32 SetCursor none");
    // The given pointer is not stored. Any shown shape comes back as &win32, and a hidden one as
    // null.
    void* previous = win32.cursor_hidden ? nullptr : &win32;
    win32.cursor_hidden = cursor == nullptr;
    backend().show_cursor(!win32.cursor_hidden);
    return previous;
}

int32_t platform_screen_to_client(void*, platform_point* point)
{
    if (point == nullptr)
        return 0;
    const platform_point origin = client_origin();
    point->x -= origin.x;
    point->y -= origin.y;
    return 1;
}

int32_t platform_client_to_screen(void*, platform_point* point)
{
    if (point == nullptr)
        return 0;
    const platform_point origin = client_origin();
    point->x += origin.x;
    point->y += origin.y;
    return 1;
}

int32_t platform_get_system_metrics(int32_t index)
{
    int32_t width, height;
    screen_size(&width, &height);
    // The screen size is read for every index, including SM_MOUSEPRESENT.
    switch (index) {
    case SM_CXSCREEN: return width;
    case SM_CYSCREEN: return height;
    case SM_MOUSEPRESENT: return win32.mouse_present ? 1 : 0;
    default: return 0;
    }
}

void platform_set_virtual_key(int32_t virtual_key, uint8_t state)
{
    // A key outside 0..255 is ignored without an error.
    if (virtual_key >= 0 && virtual_key < 256)
        win32.keys[virtual_key] = state;
}

void platform_set_mouse_present(int32_t present)
{
    win32.mouse_present = present != 0;
}

void platform_set_client_origin(int32_t x, int32_t y)
{
    win32.client_origin = {x, y};
}

int32_t platform_cursor_hidden(void)
{
    return win32.cursor_hidden ? 1 : 0;
}

void reset_win32_input(void)
{
    // The reset does not tell the backend, so the real pointer's visibility stays as it was.
    win32 = win32_input_state();
}

void win32_track_cursor(int32_t x, int32_t y)
{
    // Unlike platform_set_cursor_pos, this stores the position unclamped and moves no pointer.
    win32.cursor = {x, y};
}
