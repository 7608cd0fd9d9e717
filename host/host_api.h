// The stand-in host: loads module shared objects through MainLibraryExports,
// keeps data memory, the script stack, processes and string variables, and
// lets a test, the demo or a benchmark call script functions by name.
//
// One host per process (the modules keep module globals). host_start loads
// the modules, lays out their variables and runs their init hooks;
// host_stop runs the exit hooks, unloads them and frees everything.
//
// Data memory: offsets 1..data_size hold the globals in registration order,
// then the 16 temporary string slots, the process blocks and the strings and
// cells the API hands out; a reserved area of HOST_RESERVED_INTS follows
// data_size. Process type codes are values >= data_size.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "trv/host.h"

// Ints past data_size that stay addressable: the file module writes
// directory names from data_size + 1024 on, 1025 slots of 65 ints.
constexpr int32_t HOST_RESERVED_INTS = DIRECTORY_NAME_AREA_END;

// The first global's offset. Offsets below 256 stay empty: a script value
// 0..255 passed as a string reads as a character code.
constexpr int32_t HOST_FIRST_GLOBAL = 256;

struct host_options {
    int32_t data_size = 1 << 20; // ints of script data memory
    int32_t max_processes = 256;
    bool allow_system = false; // the runtime's `system` runs nothing unless set
    // Folders to load modules from, separated by ':' (the first that holds
    // the file wins). Default: $TRV_MODULE_DIR, else the build's module folder.
    const char* module_dir = nullptr;
    bool run_hooks = true; // false: register only (no init, frame or exit hooks)
};

// One argument of a script call: an integer, or a text that the host copies
// into a fresh string in data memory and passes by offset.
struct host_arg {
    bool is_text;
    int32_t value;
    const char* text;
    host_arg(int32_t v) : is_text(false), value(v), text(nullptr) {}
    host_arg(const char* t) : is_text(true), value(0), text(t) {}
};

// What the host recorded instead of acting on it.
struct host_error {
    int32_t code;
    std::string function;
    int32_t is_file_name;
    int32_t position;
    int32_t value;         // 0 for a file-name error
    std::string file_name; // the name's text when is_file_name is set
};

enum registration_kind {
    REG_FUNCTION,
    REG_CONSTANT,
    REG_GLOBAL,
    REG_GLOBAL_ARRAY,
    REG_GLOBAL_STRUCT,
    REG_LOCAL,
    REG_LOCAL_STRUCT,
    REG_INT_MEMBER,
    REG_STRING_MEMBER,
    REG_ARRAY_MEMBER,
    REG_END_STRUCT,
    REG_CONTEXT_HOOK,
    REG_HOOK,
    REG_MODULE_FLAGS
};

// One registration as received, in order.
struct host_registration {
    std::string module; // e.g. "stdmain"
    registration_kind kind;
    std::string name;      // kept exactly, trailing blanks included
    std::string signature; // functions
    int32_t numbers[3];    // function: count, flag; constant/global/local: value; arrays: last index; ...
    int32_t placement;     // globals: data offset; locals: local index; else -1
};

const char* registration_kind_name(registration_kind kind);
// One tab-separated line: module, kind, "name", the numbers, the placement.
std::string format_registration(const host_registration& r);

// Short names of the TRV_win32mod_*.so files in the module folders, in the
// order the host loads them: stdmain, graphics2D, then alphabetical.
std::vector<std::string> host_available_modules(const char* module_dir = nullptr);

// Modules are short names: "stdmain", "graphics2D", "strings", ... (the part
// after TRV_win32mod_). stdmain is loaded first and graphics2D next, the
// others in the order given. Returns false and prints why when one fails to
// load (nothing stays loaded then).
bool host_start(std::initializer_list<const char*> modules, const host_options& options = host_options());
bool host_start_list(const std::vector<std::string>& modules, const host_options& options = host_options());
void host_stop();

host_context* host_ctx();
const std::vector<host_registration>& host_registrations();

// Calls the script function by name with these arguments (the host picks the
// registration whose parameters take this many stack cells: a record-array
// parameter, "1" in the signature, takes five) as the current process, and
// returns the pushed result. Fails the test process loudly for an unknown
// name or count.
int32_t host_call(const char* name, std::initializer_list<host_arg> args = {});
// The same with an argument list built at run time.
int32_t host_call_args(const char* name, const std::vector<host_arg>& args);
bool host_has_function(const char* name, int32_t param_count);

// Constants and variables by name; -1 / false when unknown.
bool host_constant(const char* name, int32_t* value);
int32_t host_global_offset(const char* name); // globals and "struct.member"
int32_t host_local_index(const char* name);

// Data memory.
int32_t* host_mem(int32_t offset);
int32_t host_alloc(int32_t ints);                                  // zeroed cells, offset returned
int32_t host_new_string(const char* text, int32_t capacity = 256); // string variable with header
const char* host_text(int32_t offset);                             // the bytes at that offset

// Processes. Creates a live process (status 2) of the given type, with the
// registered local defaults; returns its id, 0 when every block is taken.
// The first process made while none is current becomes the current one.
int32_t host_new_process(int32_t type);
void host_set_current(int32_t id);
int32_t host_local(int32_t id, const char* name);
void host_set_local(int32_t id, const char* name, int32_t value);

// Frames: runs the frame hooks n times; after each frame the blocks of
// killed processes (status 1) are freed, as the script machine would.
void host_run_frames(int n);

// Records.
std::vector<host_error>& host_errors();
std::vector<std::string>& host_fatal_errors();
bool host_terminated(int32_t* code);
bool host_exited(int32_t* code); // exit_program was called
std::vector<int32_t>& host_raised_hooks();
std::vector<std::string>& host_window_log(); // what was asked of window_services
std::vector<int32_t>& host_windowless_reports();
bool host_frame_rate(int32_t* fps, int32_t* jump); // the last set_frame_rate, if any

// The headless window behind window_services.
struct host_window_state {
    int32_t x, y, width, height;
    bool visible, frameless, minimized, closed;
    std::string title;
    screen_rect client, blit_dest, blit_source; // what the rect operations hand out
};
host_window_state& host_window();
void host_set_window_size(int32_t width, int32_t height);
