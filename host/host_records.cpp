// What the modules report to the host, recorded instead of acted on: errors,
// termination, raised hooks. The records outlive host_stop so a test can
// read what exit hooks reported.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host_state.h"

// Everything reported since the last records_clear, kept in the order it arrived.
struct host_records {
    std::vector<host_error> errors;
    std::vector<std::string> fatal_errors;
    std::vector<int32_t> raised_hooks;
    std::vector<int32_t> windowless;
    bool terminated = false;
    int32_t terminate_code = 0;
    bool exited = false;
    int32_t exit_code = 0;
    bool frame_rate_set = false;
    int32_t fps = 0, jump = 0;
};

static host_records records;

// The message goes to stderr with a newline, then abort ends the process with no return and no
// unwinding.
void host_abort(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputc('\n', stderr);
    abort();
}

void records_clear()
{
    // Assigning a fresh record empties every vector and resets every flag and code at once.
    records = host_records();
}

static void on_runtime_error(int32_t code, const char* function, int32_t position, int32_t value)
{
    // Value errors are stored with 0 in the third field and the value in the fifth; file errors
    // store 1 there and a file name instead. A null function name is stored as the empty string.
    records.errors.push_back({code, function ? function : "", 0, position, value, ""});
}

static void on_runtime_file_error(int32_t code, const char* function, int32_t position, const char* name)
{
    records.errors.push_back({code, function ? function : "", 1, position, 0, name ? name : ""});
}

static void on_fatal_error(int32_t code, const char* text)
{
    (void)code;
    records.fatal_errors.push_back(text ? text : "");
}

// The id is recorded before every hook registered under it runs, in registration order.
static void on_raise_hook(int32_t id)
{
    records.raised_hooks.push_back(id);
    run_hooks(id, false);
}

// A global name yields its data offset and a local name its index within a process block; unknown
// names and any other kind yield -1.
static int32_t on_find_variable(int32_t kind, const char* name)
{
    if (kind == VARIABLE_GLOBAL)
        return host_global_offset(name);
    if (kind == VARIABLE_LOCAL)
        return host_local_index(name);
    return -1;
}

static void on_terminate(int32_t code)
{
    records.terminated = true;
    records.terminate_code = code;
}

static void on_windowless(int32_t id)
{
    records.windowless.push_back(id);
}

static void on_exit_program(int32_t code)
{
    records.exited = true;
    records.exit_code = code;
}

static void on_set_frame_rate(int32_t fps, int32_t jump)
{
    records.frame_rate_set = true;
    records.fps = fps;
    records.jump = jump;
    // The rate is also copied into the services, so later reads of current_fps see it at once.
    host.services.current_fps = fps;
}

// The desktop starts at fixed defaults of 1920 by 1080 at depth 32; window_services_init replaces
// the width and height with the real desktop size when SDL is active.
void records_init_callbacks()
{
    host_context& c = host.context;
    c.raise_hook = on_raise_hook;
    c.runtime_error = on_runtime_error;
    c.runtime_file_error = on_runtime_file_error;
    c.fatal_error = on_fatal_error;
    c.find_variable = on_find_variable;
    c.terminate_program = on_terminate;
    c.report_windowless_process = on_windowless;
    host_services& s = host.services;
    s.desktop_width = 1920;
    s.desktop_height = 1080;
    s.desktop_depth = 32;
    s.window = &host.window;
    s.set_frame_rate = on_set_frame_rate;
    s.exit_program = on_exit_program;
}

std::vector<host_error>& host_errors()
{
    return records.errors;
}
std::vector<std::string>& host_fatal_errors()
{
    return records.fatal_errors;
}
std::vector<int32_t>& host_raised_hooks()
{
    return records.raised_hooks;
}
std::vector<int32_t>& host_windowless_reports()
{
    return records.windowless;
}

bool host_terminated(int32_t* code)
{
    // The code is written only when termination was reported and a pointer was given; otherwise
    // *code is left untouched.
    if (records.terminated && code)
        *code = records.terminate_code;
    return records.terminated;
}

bool host_exited(int32_t* code)
{
    if (records.exited && code)
        *code = records.exit_code;
    return records.exited;
}

// Each output pointer is optional and is filled only after a frame rate has been set.
bool host_frame_rate(int32_t* fps, int32_t* jump)
{
    if (records.frame_rate_set) {
        if (fps)
            *fps = records.fps;
        if (jump)
            *jump = records.jump;
    }
    return records.frame_rate_set;
}
