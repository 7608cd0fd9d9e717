// The stand-in host's one state record, shared by the files of host/. Each
// file owns one concern: loading, registration and layout, memory, calls,
// processes, records, the headless window.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "host_api.h"

// One registration of a script function (a name may have several counts).
struct host_function {
    int32_t param_count;
    int32_t stack_cells; // a "1" in the signature (a record-array reference) takes five
    script_handler handler;
};

// A hook as registered, in registration order over all modules.
struct host_hook {
    int32_t id;
    context_hook with_context; // set for context hooks
    plain_hook plain;          // set for plain hooks
};

// A member of the structure being registered, kept until end_struct lays it
// out.
struct pending_member {
    registration_kind kind; // REG_INT_MEMBER, REG_STRING_MEMBER, REG_ARRAY_MEMBER
    std::string name;
    int32_t number;      // default value, max length or last index
    size_t registration; // index into registrations
};

struct pending_struct {
    bool open = false;
    bool is_local = false;
    std::string name;
    int32_t last_index = 0;
    size_t registration = 0;
    std::vector<pending_member> members;
};

struct loaded_module {
    std::string name;
    void* handle;
};

struct host_state {
    bool started = false;
    bool hooks_ran = false;
    host_options options;
    std::string module_dirs; // options.module_dir resolved and kept

    std::vector<loaded_module> modules;
    std::string registering; // short name of the module being registered

    std::vector<host_registration> registrations;
    std::map<std::string, std::vector<host_function>> functions;
    std::map<std::string, int32_t> constants;
    std::map<std::string, int32_t> globals; // name or "struct.member" -> data offset
    std::map<std::string, int32_t> locals;  // name or "struct.member" -> local index
    std::vector<host_hook> hooks;
    pending_struct open_struct;

    // Data memory: data_size ints plus the reserved area, offset 0 unused.
    std::vector<int32_t> memory;
    int32_t global_cursor = HOST_FIRST_GLOBAL; // next free offset for globals
    std::vector<int32_t> local_defaults;       // one process block as it starts
    int32_t heap_cursor = 0;                   // next free offset of host_alloc
    int32_t arg_area = 0;                      // scratch strings of one host_call
    int32_t process_area_end = 0;              // first offset past the last possible block

    std::vector<int32_t> stack;
    int32_t stack_index = 0;
    int32_t temp_slots[TEMP_STRING_SLOTS] = {};
    int32_t temp_index = 0;

    process_table processes = {};
    host_services services = {};
    window_services window = {};
    host_context context = {};
};

extern host_state host;

constexpr int32_t HOST_STACK_INTS = 4096;
constexpr int32_t HOST_ARG_AREA_INTS = 16384;

// host_registry.cpp
void registry_fill_row(registration_row* row);
// Places the temp ring, the process blocks and the heap once every module has
// registered; false when data_size is too small for them.
bool registry_finish_layout();

// host_loader.cpp: runs every hook with this id in registration order (or
// the reverse).
void run_hooks(int32_t id, bool reverse);

// host_processes.cpp: frees the blocks of killed processes.
void processes_free_killed();

// host_memory.cpp: writes a string variable (header, text, NUL) at offset
// with at least capacity bytes; returns the ints it took.
int32_t write_string_variable(int32_t offset, const char* text, int32_t capacity);

// host_window.cpp
void window_services_init();

// host_records.cpp
void records_clear();
void records_init_callbacks();

// Stops the test process with a message: a programming error, not a script
// error.
[[noreturn]] void host_abort(const char* format, ...) __attribute__((format(printf, 1, 2)));
