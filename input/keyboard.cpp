// The keyboard side of the input module.
#include "keyboard.h"

#include <string.h>

#include <initializer_list>

#include "input_state.h"
#include "script_memory.h"
#include "trv/script_errors.h"
#include "win32_input.h"

// Fills the table that turns script key codes into DirectInput key indexes. Codes 1 to 88 start as
// their own index, and the later lines override single entries. Every other entry stays 0.
void build_key_map(void)
{
    int32_t* map = input.key_map;
    memset(input.key_map, 0, sizeof input.key_map);
    // Codes that are DirectInput indexes as they stand; the navigation
    // codes are overwritten below.
    for (int32_t code = 1; code <= 88; ++code)
        map[code] = code;
    // Codes 84 and 85 map to index 0.
    map[84] = map[85] = 0;
    // Entries 157 and 184 are looked up by code_down for codes 29 and 56, which share two keys
    // each.
    map[157] = 157;
    map[184] = 184;
    // The navigation block has extended indexes; the codes name it.
    map[53] = 181;
    map[71] = 199;
    map[72] = 200;
    map[73] = 201;
    map[75] = 203;
    map[77] = 205;
    map[79] = 207;
    map[80] = 208;
    map[81] = 209;
    map[82] = 210;
    map[83] = 211;
    // Entry 192 gives code 29 its first key; code_down tests it together with entry 157.
    map[192] = 29;
}

// A key is down while the high bit 0x80 of its state byte is set. Any index outside 0..255 counts
// as up.
bool key_index_down(int32_t index)
{
    return index >= 0 && index < 256 && (input.key_state[index] & 0x80) != 0;
}

// A failing read (or no keyboard) leaves every key up.
static void read_key_state(void)
{
    di_device* keyboard = input.keyboard;
    // The null test comes first, so a missing keyboard never calls the device.
    if (keyboard == nullptr || keyboard->ops->get_device_state(keyboard, 256, input.key_state) != DI_OK)
        memset(input.key_state, 0, sizeof input.key_state);
}

static bool mapped_down(int32_t code)
{
    // Masking with 255 keeps any code inside the 256-entry map.
    return key_index_down(input.key_map[code & 255]);
}

// Codes shared by two keys test both.
static bool code_down(int32_t code)
{
    // For example, code 28 is down when mapped key 28 or raw index 156 is down. Code 190 is down
    // for either mapped 42 or 54, and code 193 is mapped 56 alone.
    switch (code) {
    case 28: return mapped_down(28) || key_index_down(156);
    case 29: return mapped_down(192) || mapped_down(157);
    case 53: return mapped_down(53) || key_index_down(53);
    case 56: return mapped_down(56) || mapped_down(184);
    case 71:
    case 72:
    case 73:
    case 75:
    case 77:
    case 79:
    case 80:
    case 81:
    case 82:
    // Navigation codes accept both the extended index from the map (72 gives 200) and the raw
    // index (72).
    case 83: return mapped_down(code) || key_index_down(code);
    case 190: return mapped_down(42) || mapped_down(54);
    case 193: return mapped_down(56);
    default: return mapped_down(code);
    }
}

void script_key(host_context* hc)
{
    int32_t code = script_pop(hc);
    // Only codes 1 to 255 are valid. On failure, argument 1 is reported and nothing is pushed.
    if (code < 1 || code > 255) {
        script_fail(hc, ERR_BAD_KEY, "KEY", 1, code);
        return;
    }
    // Every call reads the device again, so key_index_down and the mouse's arrow-key steering see
    // the state from this call.
    read_key_state();
    script_push(hc, code_down(code) ? 1 : 0);
}

// Puts the low toggle bit of each key into bits 4 to 7: scroll lock 16, num lock 32, caps lock 64,
// insert 128.
static int32_t toggle_bits(const uint8_t* state)
{
    return (state[VK_SCROLL] & 1) << 4 | (state[VK_NUMLOCK] & 1) << 5 | (state[VK_CAPITAL] & 1) << 6 |
           (state[VK_INSERT] & 1) << 7;
}

int32_t keyboard_toggle_bits(void)
{
    uint8_t state[256] = {};
    platform_get_keyboard_state(state);
    return toggle_bits(state);
}

// A negative key_data clears the translation and leaves the scan code at 0. Otherwise the held
// modifiers are added: left shift 1, right shift 2, VK_CONTROL 4, VK_MENU 8.
int32_t keyboard_message(int32_t virtual_key, int32_t key_data)
{
    uint8_t state[256] = {};
    platform_get_keyboard_state(state);
    int32_t shift = toggle_bits(state);
    int32_t scan_code = 0;
    if (key_data < 0) {
        input.translation = 0;
    } else {
        shift |= (state[VK_LSHIFT] >> 7) | (state[VK_RSHIFT] >> 7) << 1 | (state[VK_CONTROL] >> 7) << 2 |
                 (state[VK_MENU] >> 7) << 3;
        // The buffer is not cleared first: a key without a character keeps
        // the previous one.
        platform_to_ascii_ex((uint32_t)virtual_key, 0, state, &input.translation, 0, input.layout);
        // The scan code is bits 16 to 23 of key_data; for example, 0x001E0001 gives 30.
        scan_code = (int32_t)(((uint32_t)key_data >> 16) & 0xFFu);
    }
    input.shift_value = shift;
    // Each script cell is written only when input_cells returns it.
    if (int32_t* cell = input_cells(input.ascii, 1))
        *cell = input.translation;
    if (int32_t* cell = input_cells(input.scan_code, 1))
        *cell = scan_code;
    if (int32_t* cell = input_cells(input.shift_status, 1))
        *cell = shift;
    return shift;
}
