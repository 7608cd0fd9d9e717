// The keyboard translation of the SDL backend: each SDL scancode below 256
// to the DirectInput key index (PC set-1 scan code, extended keys + 0x80)
// and the virtual-key code the host's key messages carry.
#include <SDL.h>

#include "platform/sdl/sdl_internal.h"
#include "platform/input/win32_input.h"

namespace {
// One row of the translation table, filled into the lookup tables by build_tables.
struct key_row {
    SDL_Scancode scancode;
    // The DirectInput key index; extended keys carry 0x80 on top of their set-1 code, so right
    // Ctrl is 0x1D + 0x80 = 0x9D and keypad Enter is 0x1C + 0x80 = 0x9C.
    uint8_t key_index;
    // The virtual-key code; Return and keypad Enter both give VK_RETURN and differ only in their
    // key index.
    uint8_t virtual_key;
};

// clang-format off
const key_row key_rows[] = {
    {SDL_SCANCODE_A, 0x1E, 'A'}, {SDL_SCANCODE_B, 0x30, 'B'}, {SDL_SCANCODE_C, 0x2E, 'C'}, {SDL_SCANCODE_D, 0x20, 'D'},
    {SDL_SCANCODE_E, 0x12, 'E'}, {SDL_SCANCODE_F, 0x21, 'F'}, {SDL_SCANCODE_G, 0x22, 'G'}, {SDL_SCANCODE_H, 0x23, 'H'},
    {SDL_SCANCODE_I, 0x17, 'I'}, {SDL_SCANCODE_J, 0x24, 'J'}, {SDL_SCANCODE_K, 0x25, 'K'}, {SDL_SCANCODE_L, 0x26, 'L'},
    {SDL_SCANCODE_M, 0x32, 'M'}, {SDL_SCANCODE_N, 0x31, 'N'}, {SDL_SCANCODE_O, 0x18, 'O'}, {SDL_SCANCODE_P, 0x19, 'P'},
    {SDL_SCANCODE_Q, 0x10, 'Q'}, {SDL_SCANCODE_R, 0x13, 'R'}, {SDL_SCANCODE_S, 0x1F, 'S'}, {SDL_SCANCODE_T, 0x14, 'T'},
    {SDL_SCANCODE_U, 0x16, 'U'}, {SDL_SCANCODE_V, 0x2F, 'V'}, {SDL_SCANCODE_W, 0x11, 'W'}, {SDL_SCANCODE_X, 0x2D, 'X'},
    {SDL_SCANCODE_Y, 0x15, 'Y'}, {SDL_SCANCODE_Z, 0x2C, 'Z'},
    {SDL_SCANCODE_1, 0x02, '1'}, {SDL_SCANCODE_2, 0x03, '2'}, {SDL_SCANCODE_3, 0x04, '3'}, {SDL_SCANCODE_4, 0x05, '4'},
    {SDL_SCANCODE_5, 0x06, '5'}, {SDL_SCANCODE_6, 0x07, '6'}, {SDL_SCANCODE_7, 0x08, '7'}, {SDL_SCANCODE_8, 0x09, '8'},
    {SDL_SCANCODE_9, 0x0A, '9'}, {SDL_SCANCODE_0, 0x0B, '0'},
    {SDL_SCANCODE_RETURN, 0x1C, VK_RETURN}, {SDL_SCANCODE_ESCAPE, 0x01, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, 0x0E, VK_BACK}, {SDL_SCANCODE_TAB, 0x0F, VK_TAB}, {SDL_SCANCODE_SPACE, 0x39, VK_SPACE},
    {SDL_SCANCODE_MINUS, 0x0C, 0xBD}, {SDL_SCANCODE_EQUALS, 0x0D, 0xBB}, {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0xDD}, {SDL_SCANCODE_BACKSLASH, 0x2B, 0xDC}, {SDL_SCANCODE_NONUSHASH, 0x2B, 0xDC},
    {SDL_SCANCODE_SEMICOLON, 0x27, 0xBA}, {SDL_SCANCODE_APOSTROPHE, 0x28, 0xDE}, {SDL_SCANCODE_GRAVE, 0x29, 0xC0},
    {SDL_SCANCODE_COMMA, 0x33, 0xBC}, {SDL_SCANCODE_PERIOD, 0x34, 0xBE}, {SDL_SCANCODE_SLASH, 0x35, 0xBF},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, VK_CAPITAL},
    {SDL_SCANCODE_F1, 0x3B, 0x70}, {SDL_SCANCODE_F2, 0x3C, 0x71}, {SDL_SCANCODE_F3, 0x3D, 0x72}, {SDL_SCANCODE_F4, 0x3E, 0x73},
    {SDL_SCANCODE_F5, 0x3F, 0x74}, {SDL_SCANCODE_F6, 0x40, 0x75}, {SDL_SCANCODE_F7, 0x41, 0x76}, {SDL_SCANCODE_F8, 0x42, 0x77},
    {SDL_SCANCODE_F9, 0x43, 0x78}, {SDL_SCANCODE_F10, 0x44, 0x79}, {SDL_SCANCODE_F11, 0x57, 0x7A}, {SDL_SCANCODE_F12, 0x58, 0x7B},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7, 0x2C}, {SDL_SCANCODE_SCROLLLOCK, 0x46, VK_SCROLL}, {SDL_SCANCODE_PAUSE, 0xC5, 0x13},
    {SDL_SCANCODE_INSERT, 0xD2, VK_INSERT}, {SDL_SCANCODE_HOME, 0xC7, 0x24}, {SDL_SCANCODE_PAGEUP, 0xC9, 0x21},
    {SDL_SCANCODE_DELETE, 0xD3, 0x2E}, {SDL_SCANCODE_END, 0xCF, 0x23}, {SDL_SCANCODE_PAGEDOWN, 0xD1, 0x22},
    {SDL_SCANCODE_RIGHT, 0xCD, 0x27}, {SDL_SCANCODE_LEFT, 0xCB, 0x25}, {SDL_SCANCODE_DOWN, 0xD0, 0x28},
    {SDL_SCANCODE_UP, 0xC8, 0x26}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5, VK_DIVIDE}, {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0x6A}, {SDL_SCANCODE_KP_MINUS, 0x4A, 0x6D},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0x6B}, {SDL_SCANCODE_KP_ENTER, 0x9C, VK_RETURN}, {SDL_SCANCODE_KP_PERIOD, 0x53, 0x6E},
    {SDL_SCANCODE_KP_1, 0x4F, 0x61}, {SDL_SCANCODE_KP_2, 0x50, 0x62}, {SDL_SCANCODE_KP_3, 0x51, 0x63},
    {SDL_SCANCODE_KP_4, 0x4B, 0x64}, {SDL_SCANCODE_KP_5, 0x4C, 0x65}, {SDL_SCANCODE_KP_6, 0x4D, 0x66},
    {SDL_SCANCODE_KP_7, 0x47, 0x67}, {SDL_SCANCODE_KP_8, 0x48, 0x68}, {SDL_SCANCODE_KP_9, 0x49, 0x69},
    {SDL_SCANCODE_KP_0, 0x52, VK_NUMPAD0}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0xE2},
    {SDL_SCANCODE_APPLICATION, 0xDD, 0x5D},
    {SDL_SCANCODE_LCTRL, 0x1D, VK_LCONTROL}, {SDL_SCANCODE_LSHIFT, 0x2A, VK_LSHIFT}, {SDL_SCANCODE_LALT, 0x38, VK_LMENU},
    {SDL_SCANCODE_LGUI, 0xDB, 0x5B}, {SDL_SCANCODE_RCTRL, 0x9D, VK_RCONTROL}, {SDL_SCANCODE_RSHIFT, 0x36, VK_RSHIFT},
    {SDL_SCANCODE_RALT, 0xB8, VK_RMENU}, {SDL_SCANCODE_RGUI, 0xDC, 0x5C},
};
// clang-format on

struct key_tables {
    // Indexed directly by SDL scancode; every slot no row names stays 0, which the lookups report
    // as "no key".
    uint8_t key_index[256];
    uint8_t virtual_key[256];
};

// Starts from a zeroed table and writes each row into its scancode's slot, so a scancode listed
// twice would keep its last row. Backslash and the non-US hash key are two scancodes that share
// one result (0x2B, 0xDC). The rows are not range-checked here; SDL numbers all the keys listed
// below 256.
key_tables build_tables()
{
    key_tables t = {};
    for (const key_row& r : key_rows) {
        t.key_index[r.scancode] = r.key_index;
        t.virtual_key[r.scancode] = r.virtual_key;
    }
    return t;
}

// Built once during static initialisation; the lookups only read it afterwards.
const key_tables tables = build_tables();
} // namespace

// Negative or out-of-table scancodes give 0 instead of reading past the table. For example,
// SDL_SCANCODE_A gives 0x1E, and a key without a row gives 0.
int32_t sdl_key_index(int32_t scancode)
{
    return scancode >= 0 && scancode < 256 ? tables.key_index[scancode] : 0;
}

// Same bounds rule as sdl_key_index; SDL_SCANCODE_F1 gives 0x70, while an unlisted key gives 0.
int32_t sdl_virtual_key(int32_t scancode)
{
    return scancode >= 0 && scancode < 256 ? tables.virtual_key[scancode] : 0;
}
