// The host interface every module shares: the context record the host passes
// to handlers and init hooks, the registration row given to MainLibraryExports,
// hook ids, the process table and the host's own service records.
//
// Everything here is laid out for i386: script values are int32 and the
// records hold pointer-sized slots, so a data offset and an address are the
// same width.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct host_context;
struct graphics_device_table; // published by the graphics module
struct input_callbacks;       // published by the input module
struct sound_pause_hook;      // published by the sound module

// The result a handler pushes after it has reported a run-time error.
#define MIN_INT ((int32_t)0x80000000)

// Hook ids.
enum {
    HOOK_FRAME = 19,       // once per frame, no argument
    HOOK_INIT = 22,        // after every module has registered, receives host_context
    HOOK_EXIT = 23,        // at the end, in reverse registration order, no argument
    HOOK_MODE_CHANGED = 24 // raised by the graphics module after a video mode is applied
};

// Past data_size the host keeps data memory the file module lists directory
// names into: name i at data_size + DIRECTORY_NAMES_START + i *
// DIRECTORY_NAME_SLOT_INTS, for DIRECTORY_NAME_SLOTS names.
#define DIRECTORY_NAMES_START 1024
#define DIRECTORY_NAME_SLOT_INTS 65
#define DIRECTORY_NAME_SLOTS 1025
#define DIRECTORY_NAME_AREA_END (DIRECTORY_NAMES_START + DIRECTORY_NAME_SLOT_INTS * DIRECTORY_NAME_SLOTS)

// A script function handler pops its arguments from the script stack (last
// argument first) and pushes exactly one integer result.
typedef void (*script_handler)(struct host_context* hc);
typedef void (*context_hook)(struct host_context* hc);
typedef void (*plain_hook)(void);

// Walk bounds of the process blocks. A process id is the odd data offset of
// its locals block; local 0 holds the id while the process lives.
struct process_table {
    int32_t first_id;      // first block of a get_id scan
    int32_t scan_first_id; // first block of every other walk
    int32_t last_id;       // last block, inclusive
    int32_t current_id;    // the process whose code is running
    int32_t id_step;       // length of one locals block
};

// A dynamic memory block: script offsets first..last (inclusive) of the ints
// it holds, all three zero in a free entry.
struct dynamic_block {
    void* allocation;
    int32_t first;
    int32_t last;
};
#define DYNAMIC_BLOCK_COUNT 1024

struct screen_rect {
    int32_t left, top, right, bottom;
};

// The host's window operations. The first group serves the graphics and
// input modules during a mode change; the fifteen after it are the window
// module's script functions, in that module's registration order.
struct window_services {
    void* (*get_instance)(void);
    void* (*get_window_handle)(void);
    void (*begin_mode_change)(void);
    void (*windowed_mode_ready)(void);
    void (*set_window_visible)(int32_t visible);
    struct screen_rect* (*get_client_rect)(void);
    struct screen_rect* (*get_blit_dest_rect)(void);
    struct screen_rect* (*get_blit_source_rect)(void);

    int32_t (*close_window)(void);
    int32_t (*get_window_pos)(int32_t* x, int32_t* y);
    int32_t (*get_window_size)(int32_t* w, int32_t* h);
    int32_t (*hide_window)(void);
    int32_t (*hide_window_frame)(void);
    int32_t (*is_frameless_window)(void);
    int32_t (*is_minimized_window)(void);
    int32_t (*is_visible_window)(void);
    int32_t (*minimize_window)(void);
    int32_t (*move_window)(int32_t x, int32_t y);
    int32_t (*restore_window)(void);
    int32_t (*show_window)(void);
    int32_t (*show_window_frame)(void);
    int32_t (*set_title)(const char* text);
    int32_t (*get_desktop_size)(int32_t* w, int32_t* h);
};

#define EXIT_MESSAGE_SIZE 260

struct host_services {
    int32_t desktop_width;
    int32_t desktop_height;
    int32_t desktop_depth;
    uint8_t fullscreen; // the full-screen request; the graphics module updates it
    int32_t current_fps;
    uint8_t skip_drawing; // set by the host on frames it will not show
    char exit_message[EXIT_MESSAGE_SIZE];
    struct window_services* window;
    void (*set_frame_rate)(int32_t fps, int32_t jump);
    void (*exit_program)(int32_t code);
};

// The string header stands in the int before the first character of a
// writable string variable: 0xDAD in the top 12 bits, capacity - 1 below.
#define STRING_HEADER_TAG 0xDADu
#define STRING_HEADER_TAG_OF(h) (((uint32_t)(h)) >> 20)
#define STRING_HEADER_LENGTH_OF(h) (((uint32_t)(h)) & 0xFFFFFu)
#define STRING_HEADER_MAKE(capacity) ((int32_t)((STRING_HEADER_TAG << 20) | (((uint32_t)(capacity)-1u) & 0xFFFFFu)))

// Temporary strings lent by the host: 16 slots of 1024 bytes each.
#define TEMP_STRING_SLOTS 16
#define TEMP_STRING_SLOT_BYTES 1024

// find_variable kinds.
enum { VARIABLE_GLOBAL = 0, VARIABLE_LOCAL = 2 };

struct host_context {
    int32_t* stack;       // the script stack
    int32_t* stack_index; // index of the top cell of the stack
    int32_t* mem;         // data memory as ints
    uint8_t* mem_bytes;   // the same memory as bytes
    int32_t arg_count;    // parameters of the current call
    struct process_table* processes;

    void (*raise_hook)(int32_t id);
    // code, upper-case function name, 1-based argument position, value.
    void (*runtime_error)(int32_t code, const char* function, int32_t position, int32_t value);
    // The same for an error whose value is a file name: the text itself
    // (null when the name could not be read), never an int holding its
    // address, so it survives any pointer size.
    void (*runtime_file_error)(int32_t code, const char* function, int32_t position, const char* name);
    // Set-up failures; the host may return and the module goes on.
    void (*fatal_error)(int32_t code, const char* text);
    // Kind 0: a global, or "struct.member" (element 0's member) -> data
    // offset; kind 2: a local -> local index; unknown -> -1.
    int32_t (*find_variable)(int32_t kind, const char* name);
    void (*terminate_program)(int32_t code);
    void (*report_windowless_process)(int32_t id);

    int32_t data_size; // ints of script data; offsets 1..data_size are valid

    int32_t* temp_string_slots; // TEMP_STRING_SLOTS data offsets
    int32_t* temp_string_index; // the current slot

    struct dynamic_block* dynamic_blocks; // DYNAMIC_BLOCK_COUNT entries, or null

    int32_t* ignored_error_list; // published by the process-control module
    int32_t* ignored_error_count;

    struct host_services* services;
    struct graphics_device_table* graphics;
    struct input_callbacks* input;
    struct sound_pause_hook* sound_pause;
};

// The registration row, in the order MainLibraryExports receives it.
struct registration_row {
    void (*function)(const char* name, const char* signature, int32_t param_count, int32_t flag,
                     script_handler handler);
    void (*constant)(const char* name, int32_t value);
    void (*global)(const char* name, int32_t value);
    void (*global_array)(const char* name, int32_t last_index);
    void (*begin_global_struct)(const char* name, int32_t last_index);
    void (*local)(const char* name, int32_t value);
    void (*unused_6)(void);
    void (*begin_local_struct)(const char* name, int32_t last_index);
    void (*int_member)(const char* name, int32_t value);
    void (*unused_9)(void);
    void (*string_member)(const char* name, int32_t max_length);
    void (*array_member)(const char* name, int32_t last_index);
    void (*end_struct)(void);
    void (*context_hook)(int32_t id, context_hook hook);
    void (*hook)(int32_t id, plain_hook hook);
    void (*module_flags)(int32_t flags);
};

// The one export of every module. The host passes the row of sixteen
// callbacks; the module registers everything and returns 1.
typedef int32_t (*main_library_exports_fn)(const struct registration_row* row);

#ifdef __cplusplus
}
#endif

#if defined(__GNUC__)
#define TRV_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TRV_EXPORT extern "C"
#endif
