// The window module: fifteen script functions that move, size, show, hide,
// frame, title and query the program's window. It owns no window and no
// state: each function calls the host's window_services operation of the
// same name and pushes one result. It reports no run-time errors; a bad
// out-variable offset or title gives min_int.
#include "script_memory.h"
#include "trv/registration_tables.h"
#include "trv/script_stack.h"

namespace {

window_services* services_of(host_context* hc)
{
    return hc->services ? hc->services->window : nullptr;
}

// Calls an operation without arguments; min_int when the host has none.
void call_plain(host_context* hc, int32_t (*window_services::*operation)(void))
{
    window_services* ws = services_of(hc);
    script_push(hc, ws && ws->*operation ? (ws->*operation)() : MIN_INT);
}

// Out-argument functions: two offsets of integer variables, 0 for a value
// not wanted. Every non-zero offset is checked before the host is asked.
void call_with_outputs(host_context* hc, int32_t (*window_services::*operation)(int32_t*, int32_t*))
{
    int32_t offsets[2];
    script_pop_args(hc, offsets, 2);
    if (offsets[0] == 0 && offsets[1] == 0) {
        script_push(hc, 0);
        return;
    }
    int32_t* cells[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
        if (offsets[k] != 0 && (cells[k] = script_ints(hc, offsets[k], 1)) == nullptr) {
            script_push(hc, MIN_INT);
            return;
        }
    }
    window_services* ws = services_of(hc);
    if (ws == nullptr || ws->*operation == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    int32_t values[2] = {0, 0};
    (ws->*operation)(&values[0], &values[1]);
    for (int k = 0; k < 2; ++k) {
        if (cells[k])
            *cells[k] = values[k];
    }
    script_push(hc, 1);
}

void script_close_window(host_context* hc)
{
    call_plain(hc, &window_services::close_window);
}
void script_hide_window(host_context* hc)
{
    call_plain(hc, &window_services::hide_window);
}
void script_hide_window_frame(host_context* hc)
{
    call_plain(hc, &window_services::hide_window_frame);
}
void script_is_frameless_window(host_context* hc)
{
    call_plain(hc, &window_services::is_frameless_window);
}
void script_is_minimized_window(host_context* hc)
{
    call_plain(hc, &window_services::is_minimized_window);
}
void script_is_visible_window(host_context* hc)
{
    call_plain(hc, &window_services::is_visible_window);
}
void script_minimize_window(host_context* hc)
{
    call_plain(hc, &window_services::minimize_window);
}
void script_restore_window(host_context* hc)
{
    call_plain(hc, &window_services::restore_window);
}
void script_show_window(host_context* hc)
{
    call_plain(hc, &window_services::show_window);
}
void script_show_window_frame(host_context* hc)
{
    call_plain(hc, &window_services::show_window_frame);
}

void script_get_window_pos(host_context* hc)
{
    call_with_outputs(hc, &window_services::get_window_pos);
}
void script_get_window_size(host_context* hc)
{
    call_with_outputs(hc, &window_services::get_window_size);
}
void script_get_desktop_size(host_context* hc)
{
    call_with_outputs(hc, &window_services::get_desktop_size);
}

void script_move_window(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    window_services* ws = services_of(hc);
    script_push(hc, ws && ws->move_window ? ws->move_window(args[0], args[1]) : MIN_INT);
}

// A character code (0..255) or a text that does not end inside script
// memory is refused.
void script_set_title(host_context* hc)
{
    int32_t value = script_pop(hc);
    char unused[2];
    const char* text = (uint32_t)value > 255u ? script_string(hc, value, 0, unused) : nullptr;
    window_services* ws = services_of(hc);
    script_push(hc, text && ws && ws->set_title ? ws->set_title(text) : MIN_INT);
}

const function_registration wm_functions[] = {
    {"close_window", "", 0, 0, script_close_window},
    {"get_window_pos", "00", 2, 0, script_get_window_pos},
    {"get_window_size", "00", 2, 0, script_get_window_size},
    {"hide_window", "", 0, 0, script_hide_window},
    {"hide_window_frame", "", 0, 0, script_hide_window_frame},
    {"is_frameless_window", "", 0, 0, script_is_frameless_window},
    {"is_minimized_window", "", 0, 0, script_is_minimized_window},
    {"is_visible_window", "", 0, 0, script_is_visible_window},
    {"minimize_window", "", 0, 0, script_minimize_window},
    {"move_window", "00", 2, 0, script_move_window},
    {"restore_window", "", 0, 0, script_restore_window},
    {"show_window", "", 0, 0, script_show_window},
    {"show_window_frame", "", 0, 0, script_show_window_frame},
    {"set_title", "0", 1, 0, script_set_title},
    {"get_desktop_size", "00", 2, 0, script_get_desktop_size},
};

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_functions(row, wm_functions, TRV_COUNT_OF(wm_functions));
    return 1;
}
