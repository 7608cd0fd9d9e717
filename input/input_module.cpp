// The input module: keyboard, mouse with its drawn pointer and up to eight
// joysticks through DirectInput 8. Registers the key codes, the input
// globals and the `mouse` and `joy` structures, and publishes
// input_callbacks for the host and the graphics module.
#include <stdio.h>

#include <initializer_list>

#include "input_devices.h"
#include "input_state.h"
#include "joysticks.h"
#include "keyboard.h"
#include "mouse.h"
#include "script_memory.h"
#include "trv/registration_tables.h"
#include "win32_input.h"

input_state input;

// A resolved offset is 0 before input_init runs and when the variable was not found, and hc is
// null after input_exit. Both cases give null, so every caller tests the pointer before writing.
int32_t* input_cells(int32_t offset, int32_t count)
{
    return offset > 0 && input.hc ? script_ints(input.hc, offset, count) : nullptr;
}

bool input_fullscreen(void)
{
    // The flag is read through a pointer into the host's services, so the answer follows the
    // host's current state. With no services it is false.
    return input.fullscreen && *input.fullscreen != 0;
}

namespace {

// The layout is read when the module file is loaded, before registration.
__attribute__((constructor)) void read_keyboard_layout(void)
{
    // The layout is stored in the global record, and input_init carries it across when it rebuilds
    // that record.
    input.layout = platform_get_keyboard_layout(0);
}

int32_t resolve_global(host_context* hc, const char* name)
{
    // Non-positive results from the host are folded to 0, the value input_cells treats as unknown.
    int32_t offset = hc->find_variable(VARIABLE_GLOBAL, name);
    return offset > 0 ? offset : 0;
}

void input_init(host_context* hc)
{
    // Resetting the whole record would drop the layout that the load-time constructor stored, so
    // it is saved here and put back.
    void* layout = input.layout;
    input = input_state();
    input.layout = layout;
    input.hc = hc;
    input.services = hc->services;
    // These are pointers into the host's structures, not copies, so the full-screen flag and the
    // video size are read live at each use.
    input.fullscreen = hc->services ? &hc->services->fullscreen : nullptr;
    input.graphics = hc->graphics;
    if (hc->graphics && hc->graphics->video_info) {
        input.video_width = &hc->graphics->video_info->width;
        input.video_height = &hc->graphics->video_info->height;
    }
    // The members are initialised by position, so their order must match input_callbacks.
    // hc->input points at this table inside input until input_exit.
    input.callbacks = input_callbacks{
        reset_input_cooperation, acquire_keyboard, keyboard_message,  unacquire_keyboard,  acquire_mouse,
        place_os_cursor,         unacquire_mouse,  acquire_joysticks, unacquire_joysticks,
    };
    hc->input = &input.callbacks;
    // The kept values equal the globals' registered defaults, joy_filter 10 and joy_status 1, and
    // 10000 / 10 gives the range 1000. The first frame therefore sees no change and reapplies no
    // range.
    input.kept_joy_filter = 10;
    input.kept_joy_status = 1;
    input.axis_range = 1000;
    input.applied_range = 1000;
    input.range_changed = false;

    // A failed creation still lets the rest of init run, so the shift value, pointer and variables
    // are still set up. The general failure text follows any step-specific text already reported.
    const bool created = create_input_devices();
    input.shift_value = keyboard_toggle_bits();
    input.mouse_present = platform_get_system_metrics(SM_MOUSEPRESENT) != 0;
    centre_pointer();
    if (!created)
        input_fatal("Error to init the Input System");

    input.ascii = resolve_global(hc, "ascii");
    input.scan_code = resolve_global(hc, "scan_code");
    input.shift_status = resolve_global(hc, "shift_status");
    input.mouse_status = resolve_global(hc, "mouse_status");
    // mouse.x and joy.left are the first members, so their offsets are the base of each whole
    // structure that input_cells indexes.
    input.mouse_struct = resolve_global(hc, "mouse.x");
    input.joy_filter = resolve_global(hc, "joy_filter");
    input.joy_status = resolve_global(hc, "joy_status");
    input.joy = resolve_global(hc, "joy.left");

    // mouse.cursor starts at 1 when the system reports no mouse, and at 0 otherwise.
    if (int32_t* mouse = input_cells(input.mouse_struct, MOUSE_MEMBERS))
        mouse[MOUSE_CURSOR] = input.mouse_present ? 0 : 1;
}

void input_frame(void)
{
    // Nothing runs between input_exit and the next init.
    if (input.hc == nullptr)
        return;
    // A script's own change of shift_status lasts one frame.
    if (int32_t* shift = input_cells(input.shift_status, 1))
        *shift = input.shift_value;
    // The mouse step runs before the joystick step, and both read the offsets resolved in
    // input_init.
    mouse_frame();
    joystick_frame();
}

void input_exit(void)
{
    // The host's input table is cleared only if it still points at this module's table.
    release_input_devices();
    if (input.hc && input.hc->input == &input.callbacks)
        input.hc->input = nullptr;
    input.hc = nullptr;
}

// Names and values are registered exactly as listed. Several names share a value, for example
// _enter and _c_enter are both 28, so a script cannot tell those keys apart by code.
const named_value input_constants[] = {
    // clang-format off
    {"_esc", 1}, {"_f1", 59}, {"_f2", 60}, {"_f3", 61}, {"_f4", 62}, {"_f5", 63}, {"_f6", 64}, {"_f7", 65},
    {"_f8", 66}, {"_f9", 67}, {"_f10", 68}, {"_f11", 87}, {"_f12", 88}, {"_prn_scr", 55}, {"_scroll_lock", 70},
    {"_wave", 41}, {"_1", 2}, {"_2", 3}, {"_3", 4}, {"_4", 5}, {"_5", 6}, {"_6", 7}, {"_7", 8}, {"_8", 9},
    {"_9", 10}, {"_0", 11}, {"_minus", 12}, {"_plus", 13}, {"_backspace", 14}, {"_tab", 15}, {"_q", 16},
    {"_w", 17}, {"_e", 18}, {"_r", 19}, {"_t", 20}, {"_y", 21}, {"_u", 22}, {"_i", 23}, {"_o", 24}, {"_p", 25},
    {"_l_brachet", 26}, {"_r_brachet", 27}, {"_enter", 28}, {"_caps_lock", 58}, {"_a", 30}, {"_s", 31},
    {"_d", 32}, {"_f", 33}, {"_g", 34}, {"_h", 35}, {"_j", 36}, {"_k", 37}, {"_l", 38}, {"_semicolon", 39},
    {"_apostrophe", 40}, {"_backslash", 43}, {"_l_shift", 42}, {"_z", 44}, {"_x", 45}, {"_c", 46}, {"_v", 47},
    {"_b", 48}, {"_n", 49}, {"_m", 50}, {"_comma", 51}, {"_point", 52}, {"_slash", 53}, {"_r_shift", 54},
    {"_control", 29}, {"_l_control", 192}, {"_alt", 56}, {"_l_alt", 193}, {"_space", 57}, {"_r_alt", 184},
    {"_r_control", 157}, {"_ins", 82}, {"_home", 71}, {"_pgup", 73}, {"_del", 83}, {"_end", 79}, {"_pgdn", 81},
    {"_up", 72}, {"_down", 80}, {"_left", 75}, {"_right", 77}, {"_num_lock", 69}, {"_c_backslash", 53},
    {"_c_asterisk", 55}, {"_c_minus", 74}, {"_c_home", 71}, {"_c_up", 72}, {"_c_pgup", 73}, {"_c_left", 75},
    {"_c_center", 76}, {"_c_right", 77}, {"_c_end", 79}, {"_c_down", 80}, {"_c_pgdn", 81}, {"_c_ins", 82},
    {"_c_del", 83}, {"_c_plus", 78}, {"_c_enter", 28}, {"_shift", 190}, {"_oem_102", 86},
    {"joy_button1", 0}, {"joy_button2", 1}, {"joy_button3", 2}, {"joy_button4", 3}, {"joy_button5", 4},
    {"joy_button6", 5}, {"joy_button7", 6}, {"joy_button8", 7}, {"joy_button9", 8}, {"joy_button10", 9},
    {"joy_button11", 10}, {"joy_button12", 11}, {"joy_button13", 12}, {"joy_button14", 13},
    {"joy_button15", 14}, {"joy_button16", 15}, {"joy_button17", 16}, {"joy_button18", 17},
    {"joy_button19", 18}, {"joy_button20", 19}, {"joy_button21", 20}, {"joy_button22", 21},
    {"joy_button23", 22}, {"joy_button24", 23}, {"joy_button25", 24}, {"joy_button26", 25},
    {"joy_button27", 26}, {"joy_button28", 27}, {"joy_button29", 28}, {"joy_button30", 29},
    {"joy_button31", 30}, {"joy_button32", 31},
    {"joy_axis_x", 0}, {"joy_axis_y", 1}, {"joy_axis_z", 2}, {"joy_axis_r", 3}, {"joy_axis_rx", 4},
    {"joy_axis_ry", 5}, {"joy_axis_rz", 3}, {"joy_axis_u", 6}, {"joy_axis_v", 7},
    {"joy_hat1", 0}, {"joy_hat2", 1}, {"joy_hat3", 2}, {"joy_hat4", 3},
    {"joy_model", 0}, {"joy_name", 1}, {"joy_axes", 2}, {"joy_buttons", 3}, {"joy_hats", 4},
    {"joy_force_feedback", 5},
    {"mouse_status_off", 0}, {"mouse_status_on", 1}, {"joy_status_off", 0}, {"joy_status_on", 1},
    {"joy_status_forced", 2}, {"inlib_mouse_present", 1}, {"inlib_joys_connected", 2},
    // clang-format on
};

// These are the initial values of the script globals. joy_filter and joy_status must match the
// kept copies set in input_init, or the first frame treats them as changed.
const named_value input_globals[] = {
    {"ascii", 0}, {"scan_code", 0}, {"shift_status", 0}, {"mouse_status", 1}, {"joy_filter", 10}, {"joy_status", 1},
};

// In member order; the pointer's color member carries four trailing blanks.
const named_value mouse_members[MOUSE_MEMBERS] = {
    // clang-format off
    {"x", 0}, {"y", 0}, {"graph", 0}, {"file", 0}, {"z", -512}, {"angle", 0}, {"size", 100}, {"flags", 0},
    {"region", 0}, {"left", 0}, {"middle", 0}, {"right", 0}, {"cursor", 0}, {"speed", 2}, {"wheelup", 0},
    {"wheeldown", 0}, {"wheelroll", 0}, {"fxmode", 0}, {"fxcolor    ", 0}, {"fxintensity", 0}, {"alpha", 255},
    // clang-format on
};

// A name listed twice is picked by its argument count. The one-argument joystick forms go through
// pop_joystick_and, which then uses joystick 0. key and keydown share one handler.
const function_registration input_functions[] = {
    {"key", "0", 1, 0, script_key},
    {"keydown", "0", 1, 0, script_key},
    {"get_joy_button", "0", 1, 0, script_get_joy_button},
    {"get_joy_button", "00", 2, 0, script_get_joy_button},
    {"get_joy_position", "0", 1, 0, script_get_joy_position},
    {"get_joy_position", "00", 2, 0, script_get_joy_position},
    {"get_joy_hat", "00", 2, 0, script_get_joy_hat},
    {"joy_axis_exists", "00", 2, 0, script_joy_axis_exists},
    {"joy_info", "00", 2, 0, script_joy_info},
    {"inputlib_info", "0", 1, 0, script_inputlib_info},
};

static_assert(TRV_COUNT_OF(input_constants) == 162, "104 key codes and 58 other constants");

} // namespace

// Members are registered in the order their indices are used. For mouse that is the mouse_member
// enum. Each joy element is four directions then 32 buttons, the JOY_ELEMENT_MEMBERS layout that
// status_step writes.
TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_constants(row, input_constants, TRV_COUNT_OF(input_constants));
    for (const named_value& g : input_globals)
        row->global(g.name, g.value);
    row->begin_global_struct("mouse", 0);
    for (const named_value& m : mouse_members)
        row->int_member(m.name, m.value);
    row->end_struct();
    row->begin_global_struct("joy", MAX_JOYSTICKS - 1);
    for (const char* direction : {"left", "right", "up", "down"})
        row->int_member(direction, 0);
    for (int32_t b = 1; b <= JOY_BUTTONS; ++b) {
        // Static storage keeps the built names valid after this function returns. The longest,
        // button32 plus its end, fits easily in 12 bytes.
        static char names[JOY_BUTTONS][12];
        snprintf(names[b - 1], sizeof names[b - 1], "button%d", b);
        row->int_member(names[b - 1], 0);
    }
    row->end_struct();
    register_functions(row, input_functions, TRV_COUNT_OF(input_functions));
    // Only the init hook receives the host context. The frame and exit hooks work from the copy it
    // stored in input.
    row->context_hook(HOOK_INIT, input_init);
    row->hook(HOOK_FRAME, input_frame);
    row->hook(HOOK_EXIT, input_exit);
    row->module_flags(0x4000);
    return 1;
}
